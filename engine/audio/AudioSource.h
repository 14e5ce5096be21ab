#pragma once
// A sound emitter on an object. Playback is modelled in every runner (headless too): a
// playing clip's position advances by game time × pitch, so code that waits for a sound to
// end works in tests. Pausing the game (time scale 0) holds every sound, and so does pitch 0.
// In the windowed runner OpenAL plays what the model says.
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace strike {

class AudioSource : public Behaviour {
    STRIKE_TYPE(AudioSource, Behaviour)
    static void Reflect(TypeBuilder<AudioSource>& b);

    Asset<AudioClip> clip;
    float volume = 1;         // 0 … 1
    float pitch = 1;          // playback rate: 1 as recorded, 0.5 an octave down, 0 holds; ≥ 0
    bool loop = false;        // the clip started by Play wraps instead of ending
    bool playOnAwake = true;  // Play() each time the source is enabled (with a clip)
    bool mute = false;        // plays on, silently
    float spatialBlend = 0;   // 0 heard the same everywhere (2D), 1 placed at the object (3D);
                              // values between play as the nearer end
    float minDistance = 1;    // 3D: full volume within this many units
    float maxDistance = 500;  // 3D: no further fall-off beyond this many units

    // Starts `clip` from the beginning (restarting it if it plays). One-shots keep playing.
    void Play();
    // Plays `oneShot` once on a voice of its own, at volume × volumeScale (2.5 is louder than
    // the source allows alone). Several overlap; none loops; they follow the source's pitch,
    // position and mute, and end with Stop.
    void PlayOneShot(const Asset<AudioClip>& oneShot, float volumeScale = 1);
    // Pause holds every voice of the source where it is; UnPause continues.
    void Pause();
    void UnPause();
    // Ends every voice of the source, one-shots included.
    void Stop();
    // True while any voice of the source plays (paused ones don't count).
    bool isPlaying() const;
    // Seconds into the clip started by Play; 0 when it isn't playing.
    float time() const;
    // Moves the clip started by Play to `seconds` (clamped to its length); no effect when
    // nothing was started by Play.
    void SetTime(float seconds);

    // Plays `clip` once at a world position on a temporary object ("One shot audio"), which
    // is destroyed when the clip has played.
    static void PlayClipAtPoint(const Asset<AudioClip>& clip, Vector3 position, float volume = 1);

    // Enabling plays when playOnAwake (after the source is live); disabling stops everything.
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioSystem;
    enum class Warning { Disabled, Clip, Settings };
    // Each kind of problem is logged once per source: game code may retry every frame.
    void WarnOnce(Warning kind, const std::string& text) const;
    // False when the source is off or the clip can't be played.
    bool CanPlay(const AudioClip* c) const;
    // Settings out of range are played clamped, with a warning.
    void CheckSettings() const;

    std::uint64_t mainVoice_ = 0;  // the voice Play started, 0 when none
    mutable unsigned warned_ = 0;  // Warning bits already logged
};

}  // namespace strike
