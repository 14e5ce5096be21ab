/*
 * Plays one-shot clips through the audio source on the same object, and stays silent when there is
 * none.
 */
#include "game/mission_ui/RewardSoundScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace strike {

void RewardSoundScript::Reflect(TypeBuilder<RewardSoundScript>& b) {
    STRIKE_FIELDS(b, RewardSound, WinSound, numtemp)
        .Method("PlayRewardSound", &Self::PlayRewardSound)
        .Method("PlayWinSound", &Self::PlayWinSound);
}

void RewardSoundScript::PlayRewardSound() {
    numtemp = Random::Range(0, kRewardClips);
    AudioSource* source = GetComponent<AudioSource>();
    // The draw can exceed a short list: with two clips, a draw of 2 plays nothing, though numtemp
    // keeps it.
    if (!source || numtemp >= static_cast<int>(RewardSound.size())) return;
    source->PlayOneShot(RewardSound[numtemp], numtemp == 0 ? kLoudVolume : kNormalVolume);
}

void RewardSoundScript::PlayWinSound() {
    if (AudioSource* source = GetComponent<AudioSource>())
        source->PlayOneShot(WinSound, kLoudVolume);
}

}  // namespace strike
