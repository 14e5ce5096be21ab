#pragma once
// On the player object: the step and landing sounds of each ground surface. The walker tells
// it the surface ("Dirt", "Wood", "Metal", "Stone", "Water"; anything else sounds like dirt)
// and picks the landing clips here; the vertical bob asks for one step per bob cycle.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"

namespace strike {

class FPSRigidBodyWalker;
class Transform;

class Footsteps : public Behaviour {
    STRIKE_TYPE(Footsteps, Behaviour)
    static void Reflect(TypeBuilder<Footsteps>& b);

    using ClipList = std::vector<Asset<AudioClip>>;

    std::string materialType;       // tag of the ground under the player
    Asset<AudioClip> footStepClip;  // the last step chosen
    float volumeAmt = 1;            // and its volume
    ClipList dirtSteps;
    float dirtStepVol = 1;
    ClipList woodSteps;
    float woodStepVol = 1;
    ClipList metalSteps;
    float metalStepVol = 1;
    ClipList stoneSteps;
    float stoneStepVol = 1;
    ClipList waterSounds;
    float waterSoundVol = 1;
    ClipList climbSounds;
    float climbSoundVol = 1;
    ClipList proneSteps;
    float proneStepVol = 1;
    Asset<AudioClip> dirtLand;
    Asset<AudioClip> woodLand;
    Asset<AudioClip> metalLand;
    Asset<AudioClip> stoneLand;
    Asset<AudioClip> waterLand;

    void Start() override;
    // Plays one step for the player's posture and ground at the camera (with "soundfx" on).
    void FootstepSfx();
    // The landing clip of a ground surface tag; unassigned when that clip is.
    const Asset<AudioClip>& LandingClipFor(const std::string& surfaceTag) const;

  private:
    // Chooses a random clip of the list (and its volume); false when the list is empty.
    bool Choose(const ClipList& clips, float volume);
    // The step list and volume of a ground surface tag.
    std::pair<const ClipList*, float> StepsFor(const std::string& surfaceTag) const;

    Ref<Transform> mainCamTransform_;
    Ref<FPSRigidBodyWalker> walker_;
};

}  // namespace strike
