#pragma once

namespace strike {

// Registers AudioSource and AudioListener with the type registry.
void RegisterAudioTypes();

}  // namespace strike
