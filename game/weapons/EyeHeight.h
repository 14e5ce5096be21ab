#pragma once
// The height of the main camera above the player's origin, as the weapon pose reads it: the
// posture's eye height with the walking bob, lagging while the camera moves between postures.
namespace strike {

class FPSRigidBodyWalker;

// Units above the player's origin; the posture's wanted height when the camera is unknown.
float EyeHeight(const FPSRigidBodyWalker& walker);
// At least 85 % of the standing eye height and not crouched.
bool AtStandingHeight(const FPSRigidBodyWalker& walker);

}  // namespace strike
