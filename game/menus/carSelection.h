#pragma once
// The weapon shop's gun selection. Only the shown gun's index lives here so far: the shop
// sets it as the player steps through the catalogue, and the mission arms the player with
// that gun. It survives scene loads (one value per process).
namespace strike {

class carSelection {
  public:
    static constexpr int kGunCount = 20;  // shop indices 0 .. 19
    static inline int carIndex = 0;
};

}  // namespace strike
