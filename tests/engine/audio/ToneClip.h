/*
 * Fills an in-memory clip with a sine wave, so audio tests get predictable samples without loading
 * a sound file.
 */
#pragma once
// Sine-tone clips for audio tests.
#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"

namespace strike {

inline Asset<AudioClip> ToneClip(float seconds, float hz = 440, float amplitude = 0.5f,
                                 int sampleRate = 44100) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->sampleRate = sampleRate;
    // Adding 0.5 before the cast rounds to the nearest sample count instead of cutting off.
    clip->samples.resize(static_cast<std::size_t>(seconds * float(sampleRate) + 0.5f));
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = amplitude * std::sin(6.2831853f * hz * float(i) / float(sampleRate));
    return Asset<AudioClip>(clip, clip->name);
}

}  // namespace strike
