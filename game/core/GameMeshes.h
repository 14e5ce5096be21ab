#pragma once
// The missions' ground, made in code and added to every asset registry by name: 600 m
// square heightfields, flat over the playable middle and rising into hills around it, so
// the edge of the world is always a skyline and never the end of a plane.
//
//   TerrainFarm   flat out to 80 m, rolling hills up to about 35 m (the village)
//   TerrainBase   flat out to 75 m, steep mesas up to about 45 m (the compound)
//   TerrainSnow   flat out to 75 m, high snowy ridges up to about 55 m (the forest)
//   TerrainTown   flat out to 80 m, gentle hills up to about 30 m (the old town)

namespace strike {

class AssetRegistry;

void AddGameMeshes(AssetRegistry& assets);

}  // namespace strike
