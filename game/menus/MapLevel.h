#pragma once
// A level on a level map. Its component comes with the level maps; until then this is where
// the tap flag is kept, for the level-start control.
namespace strike {

class MapLevel {
  public:
    // Set when a level of the map was tapped; read and cleared by the level-start control.
    static inline bool isGetLevelName = false;
};

}  // namespace strike
