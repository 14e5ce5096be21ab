#pragma once

namespace strike {

// Registers the interface component classes with the type registry.
void RegisterUiTypes();

}  // namespace strike
