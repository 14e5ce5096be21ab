#pragma once
// A small synthesiser for the game's sounds: tones of a basic wave or noise, each with a
// pitch sweep, a one-pole low-pass filter and an attack/decay/sustain/release envelope,
// mixed into one mono clip. Noise comes from its own seeded generator, so a clip is the
// same on every run and making one never disturbs the game's Random sequence.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace strike {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Level over a tone's life, 0..1. Times in seconds.
struct Envelope {
    float attack = 0.002f;  // rise to full level
    float decay = 0.1f;     // time constant of the fall from full level towards sustain
    float sustain = 0.0f;   // level held until the tone's length is over
    float release = 0.02f;  // linear fade to silence after the length
};

struct Tone {
    Wave wave = Wave::Sine;
    float start = 0.0f;     // seconds into the clip
    float length = 0.2f;    // seconds before the release begins
    float pitch = 440.0f;   // Hz at the start (unused by noise)
    float pitchEnd = 0.0f;  // Hz at the end of the length, swept exponentially; 0: steady
    float volume = 1.0f;    // before the clip is normalised
    float lowPass = 0.0f;   // cut-off in Hz; 0: unfiltered
    Envelope envelope;
};

class SoundSynth {
  public:
    // A clip of `seconds`. A looping clip wraps tails that run past its end to its start,
    // so music loops without a seam.
    SoundSynth(std::string name, float seconds, std::uint32_t seed, bool looping = false,
               int sampleRate = 44100);

    SoundSynth& Add(const Tone& tone);
    // Scales the mix so its loudest sample is `peak` (0..1) and hands over the clip.
    std::shared_ptr<AudioClip> Finish(float peak = 0.9f);

  private:
    float NextNoise();

    std::shared_ptr<AudioClip> clip_;
    std::uint32_t noiseState_;
    bool looping_;
};

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(int midiNote);

}  // namespace strike
