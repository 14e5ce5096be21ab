#pragma once
// How the weapons find the player when the scene leaves the reference out: through the main
// camera's view-kick component, whose playerObj is the standard way to reach the player.
namespace strike {

class GameObject;

// The player object, or null without a main camera or its view-kick component.
GameObject* PlayerFromCamera();

}  // namespace strike
