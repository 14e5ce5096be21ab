/*
 * Registers the advertising components, one TypeRegistry::Of call per class; RegisterGameTypes
 * reaches them through this function.
 */
#include "game/ads/AdsTypes.h"

#include "game/ads/AdManager.h"
#include "game/ads/AdManager1.h"
#include "game/ads/AndroidTool.h"
#include "game/ads/ChartCall.h"
#include "game/ads/HayCaLL.h"
#include "game/ads/MyShowNative.h"

namespace strike {

void RegisterAdsTypes() {
    TypeRegistry::Of<AndroidTool>();
    TypeRegistry::Of<AdManager>();
    TypeRegistry::Of<AdManager1>();
    TypeRegistry::Of<ChartCall>();
    TypeRegistry::Of<HayCaLL>();
    TypeRegistry::Of<MyShowNative>();
}

}  // namespace strike
