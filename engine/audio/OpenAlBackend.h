#pragma once
// Plays the playback model through OpenAL Soft. Each voice is an AL source; each clip is
// uploaded to an AL buffer the first time it plays (AudioClip::alBuffer) and freed with the
// backend. Sources follow the model each frame: position, gain, pitch and looping; paused
// while the model holds them; moved when the model seeks; stopped when the voice ends. The
// listener follows the AudioListener and carries the master volume.
//
// The engine is left-handed (+Z forward) and OpenAL right-handed (-Z forward): z is
// mirrored on the way in, which keeps +X on the right ear.
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace strike {

class OpenAlBackend : public AudioBackend {
  public:
    static constexpr float kMaxGain = 4.0f;  // one-shot scales above 1 are allowed up to this

    // The default output device, or null (after one log line) when there is none, as on a
    // machine without a sound card.
    static std::unique_ptr<OpenAlBackend> OpenDevice();
    // A device that mixes into memory (ALC_SOFT_loopback), stereo float samples at
    // `sampleRate`; read them with RenderSamples. Null, with a log line, when the extension
    // is missing.
    static std::unique_ptr<OpenAlBackend> OpenLoopback(int sampleRate = 44100);

    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    void Sync(const std::vector<AudioVoiceView>& voices, const AudioListenerView& listener,
              float masterVolume) override;

    // Loopback only: mixes the next `frames` frames into `out` (left, right, left, …; 2 ×
    // frames floats). Sources advance by what is rendered, not by game time.
    void RenderSamples(float* out, int frames);
    bool loopback() const;
    // Sources currently allocated on the device.
    int sourceCount() const;

  private:
    struct Device;
    explicit OpenAlBackend(std::unique_ptr<Device> device);
    std::unique_ptr<Device> device_;
};

}  // namespace strike
