#include "game/weapons/ShopGuns.h"

#include <array>

#include "game/menus/carSelection.h"

namespace strike {
namespace {

// Shop order: MP5, XM1014, AK47, M4, Sniper Rifle, then the Pro, Ultra and Golden series.
// Slot 8 holds no shop gun.
constexpr std::array<ShopGun, carSelection::kGunCount> kShopGuns{{
    {4, 30},  {3, 7},   {5, 30},  {6, 30},  {7, 10},  {9, 30},  {10, 7},
    {11, 30}, {12, 30}, {13, 10}, {14, 10}, {15, 10}, {16, 10}, {17, 10},
    {18, 10}, {19, 10}, {20, 10}, {21, 10}, {22, 10}, {23, 10},
}};

}  // namespace

std::optional<ShopGun> ShopGunAt(int carIndex) {
    if (carIndex < 0 || carIndex >= carSelection::kGunCount) return std::nullopt;
    return kShopGuns[static_cast<std::size_t>(carIndex)];
}

}  // namespace strike
