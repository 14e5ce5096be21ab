#pragma once
// Engine layer indices the scenes assign.
namespace strike::layers {

inline constexpr int kWeapon = 8;         // the weapon in hand, drawn by the weapon camera
inline constexpr int kProps = 9;          // small physics props, ragdoll limbs
inline constexpr int kSightBlock = 10;    // blocks enemy sight
inline constexpr int kPlayer = 11;        // the player's body
inline constexpr int kEnemyBody = 13;     // enemy body colliders
inline constexpr int kOverlay = 14;       // screen overlays
inline constexpr int kPlatform = 15;      // moving platforms
inline constexpr int kRadar = 16;         // radar blips that show
inline constexpr int kInvisible = 17;     // radar blips that don't
inline constexpr int kUnderWater = 18;    // taken off the shot mask below water
inline constexpr int kHeadAndProps = 19;  // blocks sight; enemy heads, damageable props
inline constexpr int kPlayerLean = 20;    // the player's lean collider

// Gives the layers their names ("Radar", "Invisible", …) so scenes and code can use them.
void NameGameLayers();

}  // namespace strike::layers
