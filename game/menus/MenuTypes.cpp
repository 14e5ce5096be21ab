/*
 * Announces the menu component classes to the type registry and the menu pictures to the asset
 * registry, all from the single call RegisterMenuTypes.
 */
#include "game/menus/MenuTypes.h"

#include "engine/data/AssetRegistry.h"
#include "game/menus/CheckTouch.h"
#include "game/menus/FreeCoinsMenu.h"
#include "game/menus/GetMoney.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuController.h"
#include "game/menus/MenuTextures.h"
#include "game/menus/SoundController.h"
#include "game/menus/TextureController.h"
#include "game/menus/TextureController2.h"
#include "game/menus/TotalCoins.h"
#include "game/menus/freeCoinsADpromotion.h"
#include "game/menus/graphicsController.h"
#include "game/menus/musicController.h"
#include "game/menus/playActive.h"
#include "game/menus/settingactive.h"
#include "game/menus/soundfxController.h"

namespace strike {

void RegisterMenuTypes() {
    // Hands over the function itself, because AddMenuTextures needs an AssetRegistry to fill and
    // there is none at hand here.
    AssetRegistry::AddContent(&AddMenuTextures);
    // SettingToggle and TabHighlight are not in this list: both have pure virtual members, so
    // neither can be created as a component of its own.
    TypeRegistry::Of<TotalCoins>();
    TypeRegistry::Of<GetMoney>();
    TypeRegistry::Of<FreeCoinsMenu>();
    TypeRegistry::Of<freeCoinsADpromotion>();
    TypeRegistry::Of<CheckTouch>();
    TypeRegistry::Of<SoundController>();
    TypeRegistry::Of<musicController>();
    TypeRegistry::Of<soundfxController>();
    TypeRegistry::Of<graphicsController>();
    TypeRegistry::Of<playActive>();
    TypeRegistry::Of<settingactive>();
    TypeRegistry::Of<MainMenu>();
    TypeRegistry::Of<MenuController>();
    TypeRegistry::Of<TextureController>();
    TypeRegistry::Of<TextureController2>();
}

}  // namespace strike
