#pragma once
// The menus' pictures, drawn in code and added to every asset registry by name:
//   MenuButton         256 x 96 rounded button, light face and rim, to tint per button
//   MenuButtonPressed  the same pushed in: darker, lit from below
//   MenuPanel          256 x 256 dark glass dialog with a gold rim
//   MenuVignette       128 x 72 soft darkening towards the corners, clear in the middle
//   LoadingArt         320 x 180 dusk over a city skyline, behind the loading bars
//   BarEmpty, BarFill  128 x 16 loading-bar trough and gold fill

namespace strike {

class AssetRegistry;

void AddMenuTextures(AssetRegistry& assets);

}  // namespace strike
