/*
 * Tests the bridge's flag afresh at each enable, before calling ChaPing.
 */
#include "game/ads/MyShowNative.h"

#include "game/ads/AndroidTool.h"

namespace strike {

void MyShowNative::OnEnable() {
    AndroidTool& bridge = AndroidTool::single();
    if (!bridge.ShieldAddress) bridge.ChaPing();
}

}  // namespace strike
