#pragma once
// The game's surface textures, drawn in code and added to every asset registry by name; each
// is made on its first lookup, 256 x 256 (128 for foliage and bark) and tiling. Materials lay
// them in world units with `material.tiling`; the number after each name is the size of one
// repeat that looks right, in metres.
//
//   ground     Grass 4, Dirt 4, Sand 4, Snow 4, Asphalt 4, Cobbles 3, Ice 6
//   walls      Brick 1.5, Plaster 3, Facade (plaster with a shuttered window; 3, one
//              storey), Stone 2.5, Concrete 3, Wood (planks) 2, Metal (corrugated sheet) 2,
//              RoofTiles 2
//   nature     Bark 1.5, Foliage 2, PineNeedles 2, SnowyNeedles 2, Rock 3
//   cloth      Camo 1

namespace strike {

class AssetRegistry;

void AddGameTextures(AssetRegistry& assets);

}  // namespace strike
