#pragma once
// Where each of the twenty shop guns sits in the player's weapon list, and how many rounds
// its clip holds when the mission has never stored any for it.
#include <optional>

namespace strike {

struct ShopGun {
    int slot;          // index into PlayerWeapons::weaponOrder
    int startingClip;  // default of "currentmagazine" + shop index
};

// The gun at shop index `carIndex` (0 .. 19); nothing outside that range.
std::optional<ShopGun> ShopGunAt(int carIndex);

}  // namespace strike
