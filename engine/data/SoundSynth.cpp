/*
 * Sums tones into a zero-filled mono buffer and then scales the whole mix to a chosen peak. The
 * constructor allocates the buffer, Add mixes one tone into it, and Finish normalises it and moves
 * the clip out, so Finish must be the last call on a synth. The noise state runs on from one Add
 * to the next, so the order of noise tones changes their samples.
 */
#include "engine/data/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace strike {
namespace {

// Phase counts cycles in [0, 1). The triangle goes from -1 at phase 0 to 1 at 0.5 and back. Add
// draws noise elsewhere, so that case yields 0 here.
float Oscillator(Wave wave, float phase) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0f * Mathf::PI * phase);
        case Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2.0f * phase - 1.0f;
        case Wave::Triangle:
            return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        case Wave::Noise:
            break;
    }
    return 0.0f;
}

float EnvelopeLevel(const Envelope& e, float length, float t) {
    auto held = [&](float at) {
        if (at < e.attack) return at / e.attack;
        const float since = at - e.attack;
        // One decay time after the attack, a sustain of 0 leaves about 0.37. The floor on decay
        // prevents a division by zero.
        return e.sustain + (1.0f - e.sustain) * std::exp(-since / std::max(e.decay, 1e-4f));
    };
    if (t < length) return held(t);
    if (e.release <= 0.0f) return 0.0f;
    // The fade starts from the level reached at the end of the length, even in mid-attack, so
    // there is no jump.
    return held(length) * std::max(0.0f, 1.0f - (t - length) / e.release);
}

}  // namespace

float NoteHz(int midiNote) {
    return 440.0f * std::pow(2.0f, float(midiNote - 69) / 12.0f);
}

// A xorshift state of 0 would stay 0 for good, so seed 0 becomes 1.
SoundSynth::SoundSynth(std::string name, float seconds, std::uint32_t seed, bool looping,
                       int sampleRate)
    : clip_(std::make_shared<AudioClip>()), noiseState_(seed ? seed : 1), looping_(looping) {
    clip_->name = std::move(name);
    clip_->sampleRate = sampleRate;
    clip_->channels = 1;
    clip_->samples.assign(static_cast<std::size_t>(std::max(0.0f, seconds) * float(sampleRate)),
                          0.0f);
}

float SoundSynth::NextNoise() {
    // xorshift32: cheap, and independent of the game's generator.
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    return float(noiseState_) / 2147483648.0f - 1.0f;
}

SoundSynth& SoundSynth::Add(const Tone& tone) {
    std::vector<float>& out = clip_->samples;
    // An empty buffer would also make the modulo below divide by zero.
    if (out.empty()) return *this;
    const float rate = float(clip_->sampleRate);
    const float total = tone.length + std::max(0.0f, tone.envelope.release);
    const long first = std::max(0L, std::lround(tone.start * rate));
    const long count = std::lround(total * rate);
    const long size = static_cast<long>(out.size());
    // One-pole coefficient: 1000 Hz at a rate of 44100 gives about 0.13, while 1 passes the signal
    // unchanged.
    const float filter =
        tone.lowPass > 0.0f ? 1.0f - std::exp(-2.0f * Mathf::PI * tone.lowPass / rate) : 1.0f;
    const bool sweep = tone.pitchEnd > 0.0f && tone.pitch > 0.0f && tone.length > 0.0f;
    float phase = 0.0f, smoothed = 0.0f;
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        if (looping_)
            at %= size;
        else if (at >= size)
            break;
        const float t = float(i) / rate;
        float hz = tone.pitch;
        // The sweep is even in octaves: 440 to 110 Hz passes 220 halfway. The cap holds the end
        // pitch through the release.
        if (sweep) hz *= std::pow(tone.pitchEnd / tone.pitch, std::min(t / tone.length, 1.0f));
        const float raw = tone.wave == Wave::Noise ? NextNoise() : Oscillator(tone.wave, phase);
        // Adding up phase step by step keeps the wave continuous while the pitch changes.
        phase += hz / rate;
        phase -= std::floor(phase);
        smoothed += filter * (raw - smoothed);
        out[static_cast<std::size_t>(at)] +=
            smoothed * tone.volume * EnvelopeLevel(tone.envelope, tone.length, t);
    }
    return *this;
}

std::shared_ptr<AudioClip> SoundSynth::Finish(float peak) {
    float loudest = 0.0f;
    for (float s : clip_->samples) loudest = std::max(loudest, std::fabs(s));
    // A silent clip has no peak to divide by and stays as it is.
    if (loudest > 0.0f) {
        const float gain = peak / loudest;
        for (float& s : clip_->samples) s *= gain;
    }
    return std::move(clip_);
}

}  // namespace strike
