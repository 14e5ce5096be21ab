#pragma once
// What plays the playback model: OpenAL in the windowed runner, nothing headless. Once per
// frame, after LateUpdate (so positions are final), the AudioSystem hands the backend every
// live voice; a voice missing from the list has ended and must fall silent.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Vector3.h"

namespace strike {

struct AudioVoiceView {
    std::uint64_t id = 0;  // new id: start it; same id: the same sound continues
    std::shared_ptr<AudioClip> clip;
    double time = 0;         // seconds into the clip, in the model
    bool seek = false;       // the model jumped (SetTime): move the device to `time`
    bool advancing = false;  // false while paused, at pitch 0 or with the game paused
    float gain = 1;          // volume × one-shot scale, 0 when muted; may exceed 1
    float pitch = 1;         // playback rate, > 0 whenever advancing
    bool loop = false;
    bool spatial = false;     // false: plays as 2D, position ignored
    Vector3 position;         // world, when spatial
    float minDistance = 1;    // full volume within this distance
    float maxDistance = 500;  // no further fall-off beyond this distance
};

struct AudioListenerView {
    Vector3 position;
    Vector3 forward = Vector3::forward();
    Vector3 up = Vector3::up();
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // `masterVolume` 0 … 1 scales everything (0 for --mute).
    virtual void Sync(const std::vector<AudioVoiceView>& voices, const AudioListenerView& listener,
                      float masterVolume) = 0;
};

}  // namespace strike
