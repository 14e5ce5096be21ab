/*
 * Plays the menu sounds. The four named effects differ only in their clip and share
 * swithAudioSources, which picks the source; the coin sound bypasses it.
 */
#include "game/menus/SoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace strike {

void SoundController::Reflect(TypeBuilder<SoundController>& b) {
    STRIKE_FIELDS(b, audioSources, clickSound, CarCrashSound, coinHitSound, pickUpSound, Slider)
        .Method("PlayClickSound", &SoundController::PlayClickSound)
        .Method("PlayCarCrashSound", &SoundController::PlayCarCrashSound)
        .Method("PlayPowerPickUp", &SoundController::PlayPowerPickUp)
        .Method("PlaySlider", &SoundController::PlaySlider)
        .Method("playCoinHit", &SoundController::playCoinHit);
}

void SoundController::Awake() {
    // Each player that wakes takes over Static, so the latest one is the shared player.
    Static = this;
}

void SoundController::PlayClickSound() {
    swithAudioSources(clickSound);
}
void SoundController::PlayCarCrashSound() {
    swithAudioSources(CarCrashSound);
}
void SoundController::PlayPowerPickUp() {
    swithAudioSources(pickUpSound);
}
void SoundController::PlaySlider() {
    swithAudioSources(Slider);
}

void SoundController::playCoinHit() {
    // Without a source on this object the coin sound is skipped.
    if (AudioSource* own = GetComponent<AudioSource>()) own->PlayOneShot(coinHitSound);
}

void SoundController::swithAudioSources(const Asset<AudioClip>& clip) {
    const Ref<AudioSource>& first = audioSources[0];
    const Ref<AudioSource>& second = audioSources[1];
    // Only the first source's state decides: while it plays, the clip goes to the second, even if
    // that is busy too. Without a first source nothing sounds.
    if (first && first->isPlaying()) {
        if (second) second->PlayOneShot(clip);
    } else if (first) {
        first->PlayOneShot(clip);
    }
}

}  // namespace strike
