#pragma once
// The menus' shared sound player (class-wide Static, set by the component itself). Clicks
// and effects go through an alternating pair of sources, so two overlapping clicks both
// sound; the coin sound has the source on the player's own object. It does not consult
// "soundfx": callers that should, do.
#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"

namespace strike {

class AudioSource;

class SoundController : public Behaviour {
    STRIKE_TYPE(SoundController, Behaviour)
    static void Reflect(TypeBuilder<SoundController>& b);

    static inline Ref<SoundController> Static;

    std::array<Ref<AudioSource>, 2> audioSources;
    Asset<AudioClip> clickSound;
    Asset<AudioClip> CarCrashSound;
    Asset<AudioClip> coinHitSound;
    Asset<AudioClip> pickUpSound;
    Asset<AudioClip> Slider;

    void PlayClickSound();
    void PlayCarCrashSound();
    void PlayPowerPickUp();
    void PlaySlider();
    void playCoinHit();
    // Once on the second source while the first plays, else on the first.
    void swithAudioSources(const Asset<AudioClip>& clip);

    void Awake() override;
};

}  // namespace strike
