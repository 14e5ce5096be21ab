#pragma once

namespace strike {

// Registers every game component class with the type registry, so scene data can name
// them before any code has touched them.
void RegisterGameTypes();

}  // namespace strike
