#pragma once

namespace strike {

// Registers the tween component classes (PanelMoveIn) with the type registry.
void RegisterTweenTypes();

}  // namespace strike
