#pragma once
// The playback model of one engine, and the backend that makes it heard.
//
// A voice is one sound playing: the clip an AudioSource started with Play, or one of its
// one-shots. AfterUpdate advances every voice by the game time since it last advanced × its
// source's pitch: a voice started during a frame begins advancing the next frame; a
// non-looping clip ends at its last sample, a looping one wraps; with the game paused
// (time scale 0) or at pitch 0 nothing moves. AfterLateUpdate, when every object has moved,
// hands the live voices and the listener to the backend.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace strike {

class AudioListener;
class AudioSource;
class EngineContext;

class AudioSystem : public EngineSystem {
  public:
    static constexpr SystemStage kStage = SystemStage::Audio;

    explicit AudioSystem(EngineContext& engine);
    ~AudioSystem() override;

    void AfterUpdate() override;
    void AfterLateUpdate() override;

    // Starts with a NullAudioBackend; the windowed runner installs an OpenAlBackend.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() const { return *backend_; }
    // 0 … 1 over every sound; 0 for --mute.
    void SetMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }
    // Holds every sound on the device while the game window is in the background, and tells
    // the backend at once (no frame may run meanwhile). The playback model is not touched:
    // the runner stops game time while it holds the sound.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }

    // Voices playing or paused, one-shots included.
    std::size_t voiceCount() const { return voices_.size(); }

    // ---- for AudioSource and AudioListener ----
    std::uint64_t StartVoice(AudioSource& source, std::shared_ptr<AudioClip> clip,
                             float volumeScale, bool oneShot);
    void StopVoice(std::uint64_t id);
    void StopVoices(const AudioSource& source);
    void SetPaused(const AudioSource& source, bool paused);
    bool IsPlaying(const AudioSource& source) const;
    // Seconds into the voice's clip; 0 for a voice that has ended.
    double VoiceTime(std::uint64_t id) const;
    void SeekVoice(std::uint64_t id, double seconds);
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);

  private:
    struct Voice {
        std::uint64_t id;
        Ref<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        bool oneShot;
        double time = 0;   // seconds into the clip
        double clock = 0;  // game time the voice last advanced to
        bool paused = false;
        bool seek = false;  // moved by SeekVoice since the backend last saw it
    };

    Voice* Find(std::uint64_t id);
    const Voice* Find(std::uint64_t id) const;
    AudioListenerView Listener() const;
    void SyncBackend();

    EngineContext& engine_;
    std::unique_ptr<AudioBackend> backend_;
    float masterVolume_ = 1;
    bool applicationPaused_ = false;
    std::vector<Voice> voices_;
    std::uint64_t nextVoiceId_ = 1;
    std::vector<Ref<AudioListener>> listeners_;  // enabled ones, in the order they were enabled
    std::vector<AudioVoiceView> views_;          // reused each frame
};

}  // namespace strike
