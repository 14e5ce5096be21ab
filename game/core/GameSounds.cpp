#include "game/core/GameSounds.h"

#include <cstdint>
#include <string>

#include "engine/data/AssetRegistry.h"
#include "engine/data/SoundSynth.h"

namespace strike {
namespace {

// Building blocks. Times in seconds, pitches in Hz.
Tone Noise(float start, float length, float lowPass, float decay, float volume = 1.0f) {
    Tone t;
    t.wave = Wave::Noise;
    t.start = start;
    t.length = length;
    t.lowPass = lowPass;
    t.volume = volume;
    t.envelope = {0.001f, decay, 0.0f, 0.02f};
    return t;
}

Tone Pitched(Wave wave, float start, float length, float pitch, float pitchEnd, float decay,
             float volume = 1.0f) {
    Tone t;
    t.wave = wave;
    t.start = start;
    t.length = length;
    t.pitch = pitch;
    t.pitchEnd = pitchEnd;
    t.volume = volume;
    t.envelope = {0.002f, decay, 0.0f, 0.02f};
    return t;
}

// A held note for jingles and music: soft attack, sustained, gentle release.
Tone Note(Wave wave, float start, float length, int midi, float volume, float lowPass = 0.0f) {
    Tone t;
    t.wave = wave;
    t.start = start;
    t.length = length;
    t.pitch = NoteHz(midi);
    t.volume = volume;
    t.lowPass = lowPass;
    t.envelope = {0.01f, 0.3f, 0.6f, 0.08f};
    return t;
}

// A gunshot: a bright crack, a filtered body of noise and a falling thump.
std::shared_ptr<AudioClip> Shot(const char* name, float seconds, std::uint32_t seed, float crack,
                                float body, float tail, float thump) {
    return SoundSynth(name, seconds, seed)
        .Add(Noise(0.0f, 0.01f, crack, 0.01f, 0.8f))
        .Add(Noise(0.0f, seconds * 0.6f, body, tail))
        .Add(Pitched(Wave::Sine, 0.0f, 0.15f, thump, thump * 0.35f, 0.06f, 0.9f))
        .Finish();
}

// A footstep: a soft thud of filtered noise plus a surface-specific colour.
SoundSynth Step(const char* name, float seconds, std::uint32_t seed, float lowPass, float decay) {
    SoundSynth s(name, seconds, seed);
    s.Add(Noise(0.0f, seconds * 0.5f, lowPass, decay));
    return s;
}

// Steps on the hard surfaces: the footfall plus the surface's own ring. Each surface has two
// takes with other noise and pitch, so a walk does not sound like one clip looped.
std::shared_ptr<AudioClip> WoodStep(const char* name, std::uint32_t seed, float lowPass,
                                    float knock) {
    return Step(name, 0.25f, seed, lowPass, 0.03f)
        .Add(Pitched(Wave::Triangle, 0.0f, 0.06f, knock, knock * 0.79f, 0.04f, 0.8f))
        .Finish(0.5f);
}

std::shared_ptr<AudioClip> MetalStep(const char* name, std::uint32_t seed, float lowPass,
                                     float partial, float upperPartial) {
    // Two inharmonic partials ring on after the footfall.
    return Step(name, 0.35f, seed, lowPass, 0.02f)
        .Add(Pitched(Wave::Sine, 0.0f, 0.3f, partial, 0.0f, 0.09f, 0.4f))
        .Add(Pitched(Wave::Sine, 0.0f, 0.3f, upperPartial, 0.0f, 0.07f, 0.3f))
        .Finish(0.5f);
}

std::shared_ptr<AudioClip> StoneStep(const char* name, std::uint32_t seed, float lowPass,
                                     float click) {
    return Step(name, 0.2f, seed, lowPass, 0.025f)
        .Add(Pitched(Wave::Sine, 0.0f, 0.04f, click, click * 0.63f, 0.02f, 0.5f))
        .Finish(0.5f);
}

std::shared_ptr<AudioClip> Click(const char* name, float seconds, float pitch, float volume) {
    return SoundSynth(name, seconds, 7)
        .Add(Pitched(Wave::Square, 0.0f, 0.004f, pitch, 0.0f, 0.003f, volume))
        .Add(Noise(0.0f, 0.01f, 6000.0f, 0.004f, volume * 0.5f))
        .Finish(0.6f);
}

std::shared_ptr<AudioClip> Beep(const char* name, float pitch) {
    Tone t = Pitched(Wave::Sine, 0.0f, 0.15f, pitch, 0.0f, 1.0f);
    t.envelope = {0.005f, 1.0f, 0.8f, 0.04f};
    return SoundSynth(name, 0.2f, 3).Add(t).Finish(0.5f);
}

std::shared_ptr<AudioClip> Reload() {
    SoundSynth s("Reload", 1.2f, 11);
    // Magazine out, magazine in, then the slide racked back and forward.
    s.Add(Noise(0.0f, 0.04f, 3000.0f, 0.015f, 0.7f))
        .Add(Pitched(Wave::Square, 0.0f, 0.01f, 1800.0f, 0.0f, 0.006f, 0.4f))
        .Add(Pitched(Wave::Triangle, 0.5f, 0.05f, 260.0f, 180.0f, 0.03f))
        .Add(Noise(0.5f, 0.03f, 4500.0f, 0.01f, 0.8f))
        .Add(Noise(0.9f, 0.08f, 2500.0f, 0.04f, 0.6f))
        .Add(Pitched(Wave::Square, 0.98f, 0.01f, 2200.0f, 0.0f, 0.006f, 0.5f));
    return s.Finish();
}

// A gun's own report: each family has its voice (the MP5's snap, the AK47's bark, the M4's
// crack, the XM1014's boom, the sniper rifle's long roll) and each better series of it hits
// lower and rings longer.
struct GunVoice {
    const char* family;
    float seconds, crack, body, tail, thump;
};
constexpr GunVoice kGunVoices[] = {
    {"MP5", 0.35f, 9500.0f, 4200.0f, 0.06f, 150.0f},
    {"AK47", 0.55f, 8000.0f, 3600.0f, 0.12f, 105.0f},
    {"M4", 0.5f, 10500.0f, 5200.0f, 0.09f, 125.0f},
    {"XM1014", 0.85f, 6500.0f, 2000.0f, 0.24f, 80.0f},
    {"SniperRifle", 1.3f, 12000.0f, 3800.0f, 0.4f, 90.0f},
};
constexpr const char* kGunSeries[] = {"", "Pro", "Ultra", "Golden"};

std::shared_ptr<AudioClip> GunShot(const std::string& name, const GunVoice& v, int series,
                                   std::uint32_t seed) {
    const float heavier = 1.0f + 0.12f * float(series);
    return Shot(name.c_str(), v.seconds * (1.0f + 0.08f * float(series)), seed, v.crack,
                v.body / heavier, v.tail * heavier, v.thump / heavier);
}

// Magazine out, a new one slapped in; `bolt` adds a bolt worked back and forward after it.
std::shared_ptr<AudioClip> MagazineChange(const char* name, float seconds, float magIn, bool bolt) {
    SoundSynth s(name, seconds, 12);
    s.Add(Noise(0.0f, 0.04f, 3000.0f, 0.015f, 0.7f))
        .Add(Pitched(Wave::Square, 0.0f, 0.01f, 1700.0f, 0.0f, 0.006f, 0.4f))
        .Add(Noise(magIn - 0.15f, 0.12f, 900.0f, 0.05f, 0.3f))  // the new one slides along
        .Add(Pitched(Wave::Triangle, magIn, 0.05f, 240.0f, 170.0f, 0.03f))
        .Add(Noise(magIn, 0.03f, 4500.0f, 0.01f, 0.8f));
    if (bolt) {
        const float back = seconds - 0.6f;
        s.Add(Noise(back, 0.1f, 2200.0f, 0.04f, 0.6f))
            .Add(Pitched(Wave::Square, back + 0.08f, 0.01f, 1900.0f, 0.0f, 0.006f, 0.5f))
            .Add(Noise(back + 0.3f, 0.08f, 2600.0f, 0.03f, 0.7f))
            .Add(Pitched(Wave::Square, back + 0.36f, 0.01f, 2300.0f, 0.0f, 0.006f, 0.6f));
    }
    return s.Finish();
}

// A pump worked back and forward: two hard slides, the second ending on a lock-up clack.
std::shared_ptr<AudioClip> ShotgunPump() {
    return SoundSynth("ShotgunPump", 0.6f, 14)
        .Add(Noise(0.0f, 0.09f, 1800.0f, 0.035f, 0.8f))
        .Add(Pitched(Wave::Square, 0.07f, 0.012f, 1300.0f, 0.0f, 0.008f, 0.5f))
        .Add(Noise(0.25f, 0.08f, 2200.0f, 0.03f, 0.8f))
        .Add(Pitched(Wave::Triangle, 0.32f, 0.04f, 320.0f, 200.0f, 0.025f, 0.9f))
        .Add(Noise(0.32f, 0.02f, 5000.0f, 0.008f, 0.7f))
        .Finish();
}

// One shell pushed into the tube: a short scrape and a soft snap.
std::shared_ptr<AudioClip> ShellInsert() {
    return SoundSynth("ShellInsert", 0.3f, 15)
        .Add(Noise(0.0f, 0.07f, 1500.0f, 0.03f, 0.5f))
        .Add(Pitched(Wave::Triangle, 0.07f, 0.03f, 520.0f, 380.0f, 0.015f, 0.7f))
        .Add(Noise(0.07f, 0.015f, 4000.0f, 0.006f, 0.6f))
        .Finish(0.7f);
}

// A weapon brought up: a cloth rustle and the grip taken with a click.
std::shared_ptr<AudioClip> WeaponReady() {
    return SoundSynth("WeaponReady", 0.4f, 16)
        .Add(Noise(0.0f, 0.2f, 1200.0f, 0.08f, 0.4f))
        .Add(Pitched(Wave::Square, 0.22f, 0.01f, 1500.0f, 0.0f, 0.006f, 0.6f))
        .Add(Noise(0.22f, 0.02f, 5000.0f, 0.008f, 0.5f))
        .Finish(0.7f);
}

// A blade drawn out of its sheath: a bright rising ring over scraping noise.
std::shared_ptr<AudioClip> KnifeReady() {
    Tone ring = Pitched(Wave::Sine, 0.05f, 0.35f, 2600.0f, 3400.0f, 0.15f, 0.5f);
    ring.envelope = {0.05f, 0.2f, 0.0f, 0.1f};
    Tone scrape = Noise(0.0f, 0.25f, 7000.0f, 0.12f, 0.5f);
    scrape.envelope.attack = 0.04f;
    return SoundSynth("KnifeReady", 0.5f, 17).Add(scrape).Add(ring).Finish(0.7f);
}

// A fast swing through the air.
std::shared_ptr<AudioClip> KnifeSwing() {
    Tone whoosh = Noise(0.0f, 0.2f, 1800.0f, 0.12f);
    whoosh.envelope = {0.06f, 0.08f, 0.0f, 0.05f};
    return SoundSynth("KnifeSwing", 0.3f, 18).Add(whoosh).Finish(0.6f);
}

// Cloth and a light rattle as the sights come up to the eye, or go down.
std::shared_ptr<AudioClip> Sights(const char* name, float pitch) {
    Tone cloth = Noise(0.0f, 0.12f, 1400.0f, 0.05f, 0.6f);
    cloth.envelope.attack = 0.03f;
    return SoundSynth(name, 0.2f, 19)
        .Add(cloth)
        .Add(Pitched(Wave::Square, 0.1f, 0.008f, pitch, 0.0f, 0.005f, 0.3f))
        .Finish(0.45f);
}

// Changing weapons: a quick shuffle of cloth and metal.
std::shared_ptr<AudioClip> WeaponChange() {
    return SoundSynth("WeaponChange", 0.35f, 20)
        .Add(Noise(0.0f, 0.15f, 1600.0f, 0.06f, 0.5f))
        .Add(Pitched(Wave::Triangle, 0.12f, 0.04f, 700.0f, 450.0f, 0.02f, 0.5f))
        .Add(Noise(0.12f, 0.02f, 4500.0f, 0.008f, 0.4f))
        .Finish(0.6f);
}

std::shared_ptr<AudioClip> Blast() {
    return SoundSynth("Blast", 2.0f, 13)
        .Add(Noise(0.0f, 0.05f, 8000.0f, 0.03f, 0.7f))
        .Add(Noise(0.0f, 1.2f, 700.0f, 0.45f))
        .Add(Noise(0.05f, 1.6f, 180.0f, 0.7f, 0.8f))
        .Add(Pitched(Wave::Sine, 0.0f, 0.8f, 70.0f, 25.0f, 0.35f))
        .Finish();
}

std::shared_ptr<AudioClip> Pickup() {
    return SoundSynth("Pickup", 0.35f, 5)
        .Add(Pitched(Wave::Square, 0.0f, 0.1f, 600.0f, 1200.0f, 0.2f, 0.4f))
        .Add(Pitched(Wave::Square, 0.1f, 0.15f, 900.0f, 1800.0f, 0.2f, 0.4f))
        .Finish(0.6f);
}

std::shared_ptr<AudioClip> Coin() {
    Tone a = Note(Wave::Square, 0.0f, 0.08f, 83, 0.4f, 5000.0f);  // B5
    Tone b = Note(Wave::Square, 0.08f, 0.3f, 88, 0.4f, 5000.0f);  // E6
    b.envelope = {0.002f, 0.15f, 0.0f, 0.08f};
    return SoundSynth("Coin", 0.5f, 5).Add(a).Add(b).Finish(0.6f);
}

std::shared_ptr<AudioClip> Hurt() {
    // A short voiced grunt: a falling buzzy tone through a muffling filter, with breath.
    Tone voice = Pitched(Wave::Saw, 0.0f, 0.25f, 210.0f, 120.0f, 0.2f);
    voice.lowPass = 900.0f;
    voice.envelope = {0.02f, 0.2f, 0.3f, 0.1f};
    return SoundSynth("Hurt", 0.4f, 17)
        .Add(voice)
        .Add(Noise(0.0f, 0.2f, 1500.0f, 0.08f, 0.25f))
        .Finish(0.8f);
}

std::shared_ptr<AudioClip> Win() {
    SoundSynth s("Win", 1.6f, 19);
    const int melody[] = {72, 76, 79, 84};  // C E G C, rising
    for (int i = 0; i < 4; ++i)
        s.Add(Note(Wave::Square, 0.15f * float(i), 0.14f, melody[i], 0.35f, 4000.0f));
    for (int note : {72, 76, 79, 84}) s.Add(Note(Wave::Triangle, 0.6f, 0.8f, note, 0.3f));
    return s.Finish(0.7f);
}

// A head-shot reward: a quick bright arpeggio, three variants.
std::shared_ptr<AudioClip> Reward(const char* name, std::uint32_t seed, int root) {
    SoundSynth s(name, 0.6f, seed);
    const int steps[] = {0, 7, 12};
    for (int i = 0; i < 3; ++i)
        s.Add(Note(Wave::Square, 0.07f * float(i), 0.12f, root + steps[i], 0.3f, 6000.0f));
    s.Add(Note(Wave::Triangle, 0.21f, 0.3f, root + 19, 0.3f));
    return s.Finish(0.7f);
}

std::shared_ptr<AudioClip> Lose() {
    SoundSynth s("Lose", 2.0f, 23);
    const int melody[] = {67, 66, 65, 64};  // G F# F E, falling
    for (int i = 0; i < 4; ++i)
        s.Add(Note(Wave::Saw, 0.35f * float(i), 0.3f, melody[i], 0.3f, 1800.0f));
    s.Add(Note(Wave::Saw, 1.4f, 0.5f, 52, 0.3f, 900.0f));
    return s.Finish(0.7f);
}

// Calm: 120 bpm, four bars of A minor, F, C and G; bass on the beat and an arpeggio above.
std::shared_ptr<AudioClip> MusicMenu() {
    constexpr float kBeat = 0.5f;
    SoundSynth s("MusicMenu", 16 * kBeat, 29, /*looping=*/true);
    const int roots[] = {57, 53, 48, 55};  // A3 F3 C3 G3
    const int minor[] = {0, 3, 7, 12}, major[] = {0, 4, 7, 12};
    for (int bar = 0; bar < 4; ++bar) {
        const int* chord = bar == 0 ? minor : major;
        for (int beat = 0; beat < 4; ++beat) {
            const float at = float(bar * 4 + beat) * kBeat;
            s.Add(Note(Wave::Triangle, at, kBeat * 0.8f, roots[bar] - 12, 0.5f));
            for (int half = 0; half < 2; ++half) {
                const int note = roots[bar] + 12 + chord[(beat * 2 + half) % 4];
                s.Add(Note(Wave::Sine, at + half * kBeat * 0.5f, kBeat * 0.4f, note, 0.25f));
            }
        }
    }
    return s.Finish(0.6f);
}

// Driving: 150 bpm in E minor; eighth-note bass, kick on the beat, hats between, a lead.
std::shared_ptr<AudioClip> MusicBattle() {
    constexpr float kBeat = 0.4f;
    SoundSynth s("MusicBattle", 16 * kBeat, 31, /*looping=*/true);
    const int roots[] = {40, 36, 38, 35};  // E2 C2 D2 B1
    const int lead[] = {76, 74, 72, 71, 72, 74, 76, 79};
    for (int bar = 0; bar < 4; ++bar) {
        for (int beat = 0; beat < 4; ++beat) {
            const float at = float(bar * 4 + beat) * kBeat;
            s.Add(Pitched(Wave::Sine, at, 0.12f, 140.0f, 45.0f, 0.08f, 0.9f));
            s.Add(Noise(at + kBeat * 0.5f, 0.03f, 9000.0f, 0.015f, 0.25f));
            for (int half = 0; half < 2; ++half)
                s.Add(Note(Wave::Square, at + half * kBeat * 0.5f, kBeat * 0.4f, roots[bar], 0.3f,
                           600.0f));
        }
        for (int i = 0; i < 2; ++i)
            s.Add(Note(Wave::Saw, float(bar * 4 + i * 2) * kBeat, kBeat * 1.8f,
                       lead[(bar * 2 + i) % 8], 0.18f, 2500.0f));
    }
    return s.Finish(0.6f);
}

// A voiced sound of the player: a buzzy tone through a muffling filter, held and released.
Tone Voice(float start, float length, float pitch, float pitchEnd, float lowPass, float volume,
           Envelope envelope) {
    Tone t;
    t.wave = Wave::Saw;
    t.start = start;
    t.length = length;
    t.pitch = pitch;
    t.pitchEnd = pitchEnd;
    t.lowPass = lowPass;
    t.volume = volume;
    t.envelope = envelope;
    return t;
}

// Breath: filtered noise that swells in and dies away.
Tone Breath(float start, float length, float lowPass, float attack, float volume) {
    Tone t = Noise(start, length, lowPass, length, volume);
    t.envelope = {attack, length * 0.6f, 0.4f, length * 0.5f};
    return t;
}

// A landing: the weight of the body on the ground, plus the surface's own colour.
SoundSynth Landing(const char* name, float seconds, std::uint32_t seed, float lowPass) {
    SoundSynth s(name, seconds, seed);
    s.Add(Noise(0.0f, seconds * 0.5f, lowPass, 0.09f))
        .Add(Pitched(Wave::Sine, 0.0f, 0.12f, 95.0f, 45.0f, 0.07f));
    return s;
}

// Water: a splash of noise and bubbles rising in pitch.
SoundSynth Splash(const char* name, float seconds, std::uint32_t seed, float size) {
    SoundSynth s(name, seconds, seed);
    s.Add(Noise(0.0f, seconds * 0.6f, 1400.0f * size, 0.12f * size));
    for (int i = 0; i < 4; ++i) {
        const float at = 0.03f + 0.06f * float(i) * size;
        s.Add(Pitched(Wave::Sine, at, 0.05f, 300.0f + 90.0f * float(i), 900.0f + 120.0f * float(i),
                      0.03f, 0.4f));
    }
    return s;
}

std::shared_ptr<AudioClip> PainLittle() {
    return SoundSynth("PainLittle", 0.35f, 401)
        .Add(Voice(0.0f, 0.14f, 240.0f, 170.0f, 1100.0f, 1.0f, {0.01f, 0.12f, 0.4f, 0.08f}))
        .Add(Breath(0.0f, 0.15f, 1800.0f, 0.01f, 0.3f))
        .Finish(0.8f);
}

// A cry of two slightly detuned voices, rough and strained, falling from `pitch`, with the
// breath that goes with it.
std::shared_ptr<AudioClip> Cry(const char* name, float seconds, std::uint32_t seed, float length,
                               float pitch, float pitchEnd, float lowPass, Envelope envelope,
                               Tone breath) {
    return SoundSynth(name, seconds, seed)
        .Add(Voice(0.0f, length, pitch, pitchEnd, lowPass, 1.0f, envelope))
        .Add(Voice(0.0f, length, pitch * 1.02f, pitchEnd * 0.975f, lowPass, 0.65f, envelope))
        .Add(breath)
        .Finish(0.9f);
}

// Bubbles rising from a drowning player, one every `spacing` seconds.
void AddBubbles(SoundSynth& s, int count, float start, float spacing) {
    for (int i = 0; i < count; ++i)
        s.Add(Pitched(Wave::Sine, start + spacing * float(i), 0.045f, 300.0f + 50.0f * float(i % 4),
                      750.0f + 90.0f * float(i % 3), 0.028f, 0.5f));
}

std::shared_ptr<AudioClip> PainBig() {
    return Cry("PainBig", 0.7f, 402, 0.4f, 300.0f, 150.0f, 1400.0f, {0.015f, 0.3f, 0.5f, 0.15f},
               Breath(0.0f, 0.3f, 2200.0f, 0.01f, 0.35f));
}

std::shared_ptr<AudioClip> PainDrown() {
    SoundSynth s("PainDrown", 0.6f, 403);
    s.Add(Voice(0.0f, 0.3f, 200.0f, 140.0f, 500.0f, 0.8f, {0.02f, 0.2f, 0.4f, 0.1f}));
    AddBubbles(s, 5, 0.05f, 0.09f);
    return s.Finish(0.8f);
}

std::shared_ptr<AudioClip> Die() {
    // A long falling groan that runs out of breath.
    return Cry("Die", 1.3f, 404, 0.9f, 260.0f, 75.0f, 900.0f, {0.03f, 0.5f, 0.5f, 0.3f},
               Breath(0.7f, 0.5f, 1500.0f, 0.05f, 0.4f));
}

std::shared_ptr<AudioClip> DieDrown() {
    SoundSynth s("DieDrown", 1.4f, 405);
    s.Add(Voice(0.0f, 0.8f, 210.0f, 70.0f, 450.0f, 0.9f, {0.03f, 0.4f, 0.5f, 0.3f}));
    AddBubbles(s, 8, 0.1f, 0.13f);
    return s.Finish(0.85f);
}

std::shared_ptr<AudioClip> Gasp() {
    // A sharp inhale after surfacing, then a shaky breath out.
    return SoundSynth("Gasp", 0.9f, 406)
        .Add(Breath(0.0f, 0.35f, 3000.0f, 0.15f, 1.0f))
        .Add(Voice(0.05f, 0.25f, 420.0f, 520.0f, 2500.0f, 0.15f, {0.1f, 0.2f, 0.3f, 0.1f}))
        .Add(Breath(0.45f, 0.35f, 2500.0f, 0.03f, 0.6f))
        .Finish(0.8f);
}

std::shared_ptr<AudioClip> CatchBreath() {
    // Three quick pants of an exhausted runner.
    SoundSynth s("CatchBreath", 1.2f, 407);
    for (int i = 0; i < 3; ++i) {
        const float at = 0.38f * float(i);
        s.Add(Breath(at, 0.18f, 2000.0f, 0.04f, 1.0f))
            .Add(Breath(at + 0.19f, 0.14f, 1400.0f, 0.03f, 0.7f));
    }
    return s.Finish(0.7f);
}

std::shared_ptr<AudioClip> Jump() {
    // A short effort as the player pushes off.
    return SoundSynth("Jump", 0.3f, 408)
        .Add(Voice(0.0f, 0.1f, 230.0f, 280.0f, 1200.0f, 0.8f, {0.01f, 0.08f, 0.3f, 0.05f}))
        .Add(Breath(0.0f, 0.12f, 2500.0f, 0.01f, 0.5f))
        .Finish(0.7f);
}

// Time slowing down or speeding up: a sweep with a rush of air.
std::shared_ptr<AudioClip> TimeShift(const char* name, std::uint32_t seed, float from, float to) {
    Tone sweep = Pitched(Wave::Sine, 0.0f, 0.7f, from, to, 1.0f, 0.9f);
    sweep.envelope = {0.05f, 0.5f, 0.6f, 0.15f};
    Tone rush = Noise(0.0f, 0.7f, 1500.0f, 0.5f, 0.5f);
    rush.envelope = {0.15f, 0.4f, 0.3f, 0.15f};
    return SoundSynth(name, 0.9f, seed).Add(sweep).Add(rush).Finish(0.7f);
}

struct SoundRecipe {
    const char* name;
    std::shared_ptr<AudioClip> (*make)();
};

}  // namespace

void AddGameSounds(AssetRegistry& assets) {
    static const SoundRecipe recipes[] = {
        {"ShotPistol",
         [] { return Shot("ShotPistol", 0.4f, 101, 9000.0f, 3500.0f, 0.07f, 160.0f); }},
        {"ShotRifle", [] { return Shot("ShotRifle", 0.5f, 102, 10000.0f, 5000.0f, 0.1f, 120.0f); }},
        {"ShotShotgun",
         [] { return Shot("ShotShotgun", 0.8f, 103, 7000.0f, 2200.0f, 0.22f, 90.0f); }},
        {"ShotSniper",
         [] { return Shot("ShotSniper", 1.2f, 104, 12000.0f, 4000.0f, 0.35f, 100.0f); }},
        {"ShotEnemy", [] { return Shot("ShotEnemy", 0.5f, 105, 7000.0f, 3000.0f, 0.1f, 130.0f); }},
        {"ShotSilenced",
         [] {
             // A muffled puff and the action's click, far quieter than an open shot.
             return SoundSynth("ShotSilenced", 0.25f, 106)
                 .Add(Noise(0.0f, 0.08f, 1200.0f, 0.035f))
                 .Add(Pitched(Wave::Square, 0.0f, 0.006f, 1500.0f, 0.0f, 0.004f, 0.5f))
                 .Finish(0.45f);
         }},
        {"StepDirt", [] { return Step("StepDirt", 0.25f, 201, 600.0f, 0.05f).Finish(0.5f); }},
        {"StepWood", [] { return WoodStep("StepWood", 202, 1500.0f, 190.0f); }},
        {"StepMetal", [] { return MetalStep("StepMetal", 203, 3000.0f, 820.0f, 1310.0f); }},
        {"StepStone", [] { return StoneStep("StepStone", 204, 2500.0f, 320.0f); }},
        {"StepWater",
         [] {
             // A splash of noise and a rising bloop.
             return Step("StepWater", 0.35f, 205, 1200.0f, 0.09f)
                 .Add(Pitched(Wave::Sine, 0.02f, 0.12f, 350.0f, 900.0f, 0.06f, 0.5f))
                 .Finish(0.5f);
         }},
        {"StepDirt2", [] { return Step("StepDirt2", 0.25f, 211, 700.0f, 0.045f).Finish(0.5f); }},
        {"StepWood2", [] { return WoodStep("StepWood2", 212, 1700.0f, 220.0f); }},
        {"StepMetal2", [] { return MetalStep("StepMetal2", 213, 3200.0f, 930.0f, 1460.0f); }},
        {"StepStone2", [] { return StoneStep("StepStone2", 214, 2800.0f, 360.0f); }},
        {"StepWater2", [] { return Splash("StepWater2", 0.35f, 215, 0.8f).Finish(0.5f); }},
        {"StepProne",
         [] {
             // Cloth and gravel dragged along the ground.
             Tone drag = Noise(0.0f, 0.3f, 2500.0f, 0.2f);
             drag.envelope = {0.08f, 0.15f, 0.4f, 0.1f};
             return SoundSynth("StepProne", 0.45f, 216).Add(drag).Finish(0.35f);
         }},
        {"StepClimb",
         [] {
             // A hand and a boot on a metal rung.
             return SoundSynth("StepClimb", 0.3f, 217)
                 .Add(Noise(0.0f, 0.03f, 3500.0f, 0.015f, 0.6f))
                 .Add(Pitched(Wave::Square, 0.0f, 0.12f, 640.0f, 600.0f, 0.05f, 0.3f))
                 .Add(Pitched(Wave::Sine, 0.0f, 0.2f, 1240.0f, 0.0f, 0.06f, 0.3f))
                 .Finish(0.5f);
         }},
        {"LandDirt", [] { return Landing("LandDirt", 0.35f, 221, 500.0f).Finish(0.7f); }},
        {"LandWood",
         [] {
             return Landing("LandWood", 0.35f, 222, 1200.0f)
                 .Add(Pitched(Wave::Triangle, 0.0f, 0.1f, 160.0f, 120.0f, 0.06f, 0.9f))
                 .Finish(0.7f);
         }},
        {"LandMetal",
         [] {
             return Landing("LandMetal", 0.6f, 223, 2500.0f)
                 .Add(Pitched(Wave::Sine, 0.0f, 0.5f, 610.0f, 0.0f, 0.18f, 0.45f))
                 .Add(Pitched(Wave::Sine, 0.0f, 0.5f, 1030.0f, 0.0f, 0.14f, 0.35f))
                 .Finish(0.7f);
         }},
        {"LandStone",
         [] {
             return Landing("LandStone", 0.35f, 224, 2000.0f)
                 .Add(Noise(0.0f, 0.06f, 5000.0f, 0.02f, 0.5f))
                 .Finish(0.7f);
         }},
        {"LandWater", [] { return Splash("LandWater", 0.7f, 225, 1.6f).Finish(0.7f); }},
        {"PainLittle", PainLittle},
        {"PainBig", PainBig},
        {"PainDrown", PainDrown},
        {"Die", Die},
        {"DieDrown", DieDrown},
        {"Gasp", Gasp},
        {"CatchBreath", CatchBreath},
        {"Jump", Jump},
        {"BulletTimeEnter", [] { return TimeShift("BulletTimeEnter", 409, 900.0f, 110.0f); }},
        {"BulletTimeExit", [] { return TimeShift("BulletTimeExit", 410, 110.0f, 900.0f); }},
        {"Land",
         [] {
             return Step("Land", 0.3f, 206, 450.0f, 0.08f)
                 .Add(Pitched(Wave::Sine, 0.0f, 0.1f, 110.0f, 50.0f, 0.06f))
                 .Finish(0.6f);
         }},
        {"Click", [] { return Click("Click", 0.05f, 2000.0f, 1.0f); }},
        {"EmptyClick", [] { return Click("EmptyClick", 0.1f, 1100.0f, 0.8f); }},
        {"Beep", [] { return Beep("Beep", 880.0f); }},
        {"BeepHigh", [] { return Beep("BeepHigh", 1320.0f); }},
        {"Reload", Reload},
        {"Impact",
         [] {
             return SoundSynth("Impact", 0.2f, 301)
                 .Add(Noise(0.0f, 0.05f, 2500.0f, 0.03f))
                 .Add(Pitched(Wave::Triangle, 0.0f, 0.05f, 400.0f, 150.0f, 0.03f, 0.5f))
                 .Finish(0.6f);
         }},
        {"Blast", Blast},
        {"Pickup", Pickup},
        {"Coin", Coin},
        {"Hurt", Hurt},
        {"Win", Win},
        {"Reward1", [] { return Reward("Reward1", 31, 76); }},
        {"Reward2", [] { return Reward("Reward2", 32, 79); }},
        {"Reward3", [] { return Reward("Reward3", 33, 72); }},
        {"Lose", Lose},
        {"MusicMenu", MusicMenu},
        {"MusicBattle", MusicBattle},
    };
    for (const SoundRecipe& recipe : recipes) assets.Add<AudioClip>(recipe.name, recipe.make);

    static const SoundRecipe weaponRecipes[] = {
        {"ReloadRifle", [] { return MagazineChange("ReloadRifle", 1.4f, 0.7f, false); }},
        {"ReloadPistol", [] { return MagazineChange("ReloadPistol", 1.0f, 0.5f, false); }},
        {"ReloadSniper", [] { return MagazineChange("ReloadSniper", 2.2f, 0.8f, true); }},
        {"ShellInsert", ShellInsert},
        {"ShotgunPump", ShotgunPump},
        {"WeaponReady", WeaponReady},
        {"KnifeReady", KnifeReady},
        {"KnifeSwing", KnifeSwing},
        {"SightsUp", [] { return Sights("SightsUp", 1900.0f); }},
        {"SightsDown", [] { return Sights("SightsDown", 1400.0f); }},
        {"WeaponChange", WeaponChange},
    };
    for (const SoundRecipe& recipe : weaponRecipes) assets.Add<AudioClip>(recipe.name, recipe.make);

    std::uint32_t seed = 400;
    for (const GunVoice& voice : kGunVoices)
        for (int series = 0; series < 4; ++series) {
            std::string name = std::string("Shot") + voice.family + kGunSeries[series];
            assets.Add<AudioClip>(
                name, [name, &voice, series, seed] { return GunShot(name, voice, series, seed); });
            ++seed;
        }
}

}  // namespace strike
