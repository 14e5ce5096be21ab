#pragma once
// Pictures of the player's own displays, made in code.
namespace strike {

class AssetRegistry;

// "PainFlash": clear in the middle, white toward the edges, tinted red by the pain flash.
void AddPlayerTextures(AssetRegistry& assets);

}  // namespace strike
