#pragma once

namespace strike {

// Registers the game core: layer names, the game's sounds, surface textures and terrains,
// and the mission set-up classes.
void RegisterCoreTypes();

}  // namespace strike
