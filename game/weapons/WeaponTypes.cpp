/*
 * Asks the type registry for each weapon component in turn and drops the results; a further
 * component is registered here only with its own line and header.
 */
#include "game/weapons/WeaponTypes.h"

#include "game/weapons/Bullet.h"
#include "game/weapons/GunSway.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponEffects.h"

namespace strike {

void RegisterWeaponTypes() {
    TypeRegistry::Of<PlayerWeapons>();
    TypeRegistry::Of<WeaponBehavior>();
    TypeRegistry::Of<WeaponEffects>();
    TypeRegistry::Of<Ironsights>();
    TypeRegistry::Of<GunSway>();
    TypeRegistry::Of<Bullet>();
}

}  // namespace strike
