#pragma once
// The full-screen picture the pain flash and the screen fades draw: a raw image over the
// whole screen on the overlay layer, on top of the mission's own interface, letting fingers
// through to the controls below.
#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/data/Texture.h"

namespace strike {

class GameObject;
class RawImage;

// Canvas order of the overlays: above every mission display.
inline constexpr int kOverlaySortingOrder = 100;

// Turns `overlay` into a full-screen picture of `texture` tinted `color`, with alpha 0
// until the fade sets it. Adds the canvas and the image the object lacks.
RawImage* ShowOverlay(GameObject& overlay, const Asset<Texture>& texture, const Color& color);

}  // namespace strike
