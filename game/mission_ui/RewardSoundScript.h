#pragma once
// On the mission's "AudioControl" object: the head-shot reward sound (one of the reward
// clips at random) and the win fanfare, played through the object's audio source whatever
// the sound-effects setting says.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"

namespace strike {

class RewardSoundScript : public Behaviour {
    STRIKE_TYPE(RewardSoundScript, Behaviour)
    static void Reflect(TypeBuilder<RewardSoundScript>& b);

    static constexpr int kRewardClips = 3;        // drawn from the first three
    static constexpr float kLoudVolume = 2.5f;    // the first reward clip and the fanfare
    static constexpr float kNormalVolume = 1.0f;  // the other reward clips

    std::vector<Asset<AudioClip>> RewardSound;  // at least kRewardClips
    Asset<AudioClip> WinSound;
    int numtemp = 0;  // the reward clip played last

    void PlayRewardSound();  // also the "PlayRewardSound" message
    void PlayWinSound();
};

}  // namespace strike
