/*
 * Turns calls on a source into voices held by the AudioSystem; the source itself keeps just the id
 * of the voice Play started and a mask of warnings already logged. Play and PlayOneShot must pass
 * CanPlay before they start a voice. Pausing, stopping and isPlaying address voices by source,
 * while time and SetTime use the stored id. That id stays set when a clip ends by itself, and then
 * matches no voice, so time reads 0 and SetTime does nothing.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace strike {
namespace {

// Why a clip can't be played, or null when it can.
const char* ClipProblem(const AudioClip* c) {
    // The null test comes first because the later ones read the clip.
    if (!c) return "no clip";
    if (c->sampleRate <= 0) return "the clip has no sample rate";
    if (c->channels != 1 && c->channels != 2) return "the clip is neither mono nor stereo";
    // frames() counts whole frames, so a stereo clip with a single sample gives 1 / 2 = 0 and
    // counts as empty.
    if (c->frames() == 0) return "the clip is empty";
    return nullptr;
}

}  // namespace

void AudioSource::Reflect(TypeBuilder<AudioSource>& b) {
    b.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Method("Play", &AudioSource::Play)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::WarnOnce(Warning kind, const std::string& text) const {
    // Each kind has one bit: Settings is 2, so its bit is 4. All clip problems share a bit, so a
    // second, different bad clip on this source is not logged.
    const unsigned bit = 1u << static_cast<unsigned>(kind);
    if (warned_ & bit) return;
    warned_ |= bit;
    Log::Warning("AudioSource on " + gameObject()->name + ": " + text);
}

bool AudioSource::CanPlay(const AudioClip* c) const {
    if (!isActiveAndEnabled()) {
        WarnOnce(Warning::Disabled, "the source is disabled or inactive; nothing plays");
        return false;
    }
    if (const char* problem = ClipProblem(c)) {
        const std::string clipName = c && !c->name.empty() ? " (" + c->name + ")" : "";
        WarnOnce(Warning::Clip, std::string(problem) + clipName + "; nothing plays");
        return false;
    }
    // Bad settings only warn; the voice still starts, because AudioSystem limits the values when
    // it reads them.
    CheckSettings();
    return true;
}

void AudioSource::CheckSettings() const {
    // Gathers all the bad fields into one message, since the kind is logged once: volume 2 with
    // pitch -1 gives "volume, pitch out of range; played clamped".
    std::string bad;
    auto check = [&bad](bool ok, const char* field) {
        if (!ok) bad += bad.empty() ? field : std::string(", ") + field;
    };
    check(std::isfinite(volume) && volume >= 0 && volume <= 1, "volume");
    check(std::isfinite(pitch) && pitch >= 0, "pitch");
    check(std::isfinite(spatialBlend) && spatialBlend >= 0 && spatialBlend <= 1, "spatialBlend");
    check(std::isfinite(minDistance) && minDistance > 0, "minDistance");
    // A NaN minDistance makes this comparison false too, so both distances are then named.
    check(std::isfinite(maxDistance) && maxDistance >= minDistance, "maxDistance");
    if (!bad.empty()) WarnOnce(Warning::Settings, bad + " out of range; played clamped");
}

void AudioSource::Play() {
    // A refused clip leaves the voice from an earlier Play running.
    if (!CanPlay(clip.get())) return;
    AudioSystem& audio = engine().GetSystem<AudioSystem>();
    // Voice ids start at 1, so 0 can mean none.
    if (mainVoice_) audio.StopVoice(mainVoice_);
    mainVoice_ = audio.StartVoice(*this, clip.ptr, 1.0f, false);
}

void AudioSource::PlayOneShot(const Asset<AudioClip>& oneShot, float volumeScale) {
    if (!CanPlay(oneShot.get())) return;
    // The id is dropped on purpose: a one-shot is reached only through its source, and time and
    // SetTime keep following the main clip.
    engine().GetSystem<AudioSystem>().StartVoice(*this, oneShot.ptr, volumeScale, true);
}

void AudioSource::Pause() {
    if (AudioSystem* audio = engine().FindSystem<AudioSystem>()) audio->SetPaused(*this, true);
}

void AudioSource::UnPause() {
    if (AudioSystem* audio = engine().FindSystem<AudioSystem>()) audio->SetPaused(*this, false);
}

void AudioSource::Stop() {
    mainVoice_ = 0;
    if (AudioSystem* audio = engine().FindSystem<AudioSystem>()) audio->StopVoices(*this);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* audio = engine().FindSystem<AudioSystem>();
    return audio && audio->IsPlaying(*this);
}

float AudioSource::time() const {
    const AudioSystem* audio = engine().FindSystem<AudioSystem>();
    return audio && mainVoice_ ? static_cast<float>(audio->VoiceTime(mainVoice_)) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    // NaN compares false with both bounds, so it would get through the clamp in SeekVoice.
    if (!std::isfinite(seconds)) {
        Log::Warning("AudioSource on " + gameObject()->name + ": SetTime needs a finite time");
        return;
    }
    if (AudioSystem* audio = engine().FindSystem<AudioSystem>(); audio && mainVoice_)
        audio->SeekVoice(mainVoice_, seconds);
}

void AudioSource::PlayClipAtPoint(const Asset<AudioClip>& clip, Vector3 position, float volume) {
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = clip;
    source->volume = volume;
    source->spatialBlend = 1;
    // If the clip is refused, isPlaying is false and the object is destroyed with no delay,
    // without reading the length of a null clip. The pitch stays 1, so the clip's length is also
    // its playing time.
    source->Play();
    // Game time, like the playback model: a paused game keeps the object as it keeps the sound.
    Object::Destroy(go, source->isPlaying() ? clip->length() : 0.0f);
}

void AudioSource::OnEnable() {
    // The clip is tested here so that a source without one stays quiet instead of logging a
    // warning.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace strike
