/*
 * Prepares an object as an overlay picture; a repeated call reuses its canvas and image.
 */
#include "game/player/ScreenOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "game/core/GameLayers.h"

namespace strike {

RawImage* ShowOverlay(GameObject& overlay, const Asset<Texture>& texture, const Color& color) {
    overlay.layer = layers::kOverlay;
    // A canvas that is already there keeps its own sorting order.
    if (!overlay.GetComponent<Canvas>())
        overlay.AddComponent<Canvas>()->sortingOrder = kOverlaySortingOrder;
    RawImage* image = overlay.GetComponent<RawImage>();
    if (!image) image = overlay.AddComponent<RawImage>();
    image->raycastTarget = false;
    image->texture = texture;
    // The caller's alpha is dropped here, which is why PainFade hands it to DoFade separately.
    image->color = Color(color.r, color.g, color.b, 0);
    return image;
}

}  // namespace strike
