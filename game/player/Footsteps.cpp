/*
 * Picks a random clip and its volume for one step, by the walker's posture first and the ground
 * tag second, and plays it at the main camera. FootstepSfx decides which list applies, Choose
 * stores the pick in footStepClip and volumeAmt, and the play call reads those two fields back.
 * LandingClipFor is a separate lookup that changes nothing. Start has to find the camera and the
 * walker first; without a walker no step is chosen.
 */
#include "game/player/Footsteps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/PlayerAudio.h"

namespace strike {
namespace {
constexpr float kStepsAfterLanding = 0.3f;  // the landing sound has the ground to itself
}

void Footsteps::Reflect(TypeBuilder<Footsteps>& b) {
    STRIKE_FIELDS(b, materialType, footStepClip, volumeAmt, dirtSteps, dirtStepVol, woodSteps,
                  woodStepVol, metalSteps, metalStepVol, stoneSteps, stoneStepVol, waterSounds,
                  waterSoundVol, climbSounds, climbSoundVol, proneSteps, proneStepVol, dirtLand,
                  woodLand, metalLand, stoneLand, waterLand);
}

void Footsteps::Start() {
    if (Camera* cam = Camera::main()) mainCamTransform_ = cam->transform();
    walker_ = GetComponent<FPSRigidBodyWalker>();
}

bool Footsteps::Choose(const ClipList& clips, float volume) {
    // Returns before touching the stored clip and volume, so an empty list leaves the previous
    // choice in place.
    if (clips.empty()) return false;
    footStepClip = clips[Random::Range(0, static_cast<int>(clips.size()))];
    volumeAmt = volume;
    return true;
}

std::pair<const Footsteps::ClipList*, float> Footsteps::StepsFor(
    const std::string& surfaceTag) const {
    if (surfaceTag == "Wood") return {&woodSteps, woodStepVol};
    if (surfaceTag == "Metal") return {&metalSteps, metalStepVol};
    if (surfaceTag == "Stone") return {&stoneSteps, stoneStepVol};
    return {&dirtSteps, dirtStepVol};
}

const Asset<AudioClip>& Footsteps::LandingClipFor(const std::string& surfaceTag) const {
    // Water has a landing clip but no case in StepsFor: steps in water are chosen from the
    // walker's inWater flag, not from the tag.
    if (surfaceTag == "Water") return waterLand;
    if (surfaceTag == "Wood") return woodLand;
    if (surfaceTag == "Metal") return metalLand;
    if (surfaceTag == "Stone") return stoneLand;
    return dirtLand;
}

void Footsteps::FootstepSfx() {
    if (!walker_) return;
    const FPSRigidBodyWalker& walker = *walker_;
    // The order sets the priority: a prone player in water makes the prone sound. An empty list in
    // one of these first three cases makes the step silent.
    if (walker.prone) {
        if (!Choose(proneSteps, proneStepVol)) return;
    } else if (walker.climbing) {
        if (!Choose(climbSounds, climbSoundVol)) return;
    } else if (walker.inWater) {
        if (!Choose(waterSounds, waterSoundVol)) return;
    } else if (walker.grounded && walker.landStartTime + kStepsAfterLanding < Time::time()) {
        // An empty list for the surface repeats the last step chosen.
        const auto [steps, volume] = StepsFor(materialType);
        Choose(*steps, volume);
    } else {
        return;
    }
    if (SoundFxOn() && mainCamTransform_)
        PlayClipAt(footStepClip, mainCamTransform_->position(), volumeAmt);
}

}  // namespace strike
