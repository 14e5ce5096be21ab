#pragma once

namespace strike {

// Registers the touch-control component classes with the type registry.
void RegisterTouchTypes();

}  // namespace strike
