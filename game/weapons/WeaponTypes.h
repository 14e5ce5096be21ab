#pragma once

namespace strike {

// Registers the weapons' component classes with the type registry.
void RegisterWeaponTypes();

}  // namespace strike
