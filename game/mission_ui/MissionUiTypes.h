#pragma once

namespace strike {

// Registers the component classes of this folder with the type registry.
void RegisterMissionUiTypes();

}  // namespace strike
