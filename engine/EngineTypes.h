#pragma once

namespace strike {

// Registers every engine component class with the type registry.
void RegisterEngineTypes();

}  // namespace strike
