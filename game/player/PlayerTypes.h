#pragma once

namespace strike {

// Registers the player's component classes with the type registry.
void RegisterPlayerTypes();

}  // namespace strike
