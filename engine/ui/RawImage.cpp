/*
 * Draws the chosen part of a texture as one quad over the element's screen rect; reflection sees
 * uvRect as four separate numbers.
 */
#include "engine/ui/RawImage.h"

namespace strike {

void RawImage::Reflect(TypeBuilder<RawImage>& b) {
    b.Field("texture", &RawImage::texture)
        .Field("uvRect.x", &RawImage::uvRect, &Rect::x)
        .Field("uvRect.y", &RawImage::uvRect, &Rect::y)
        .Field("uvRect.width", &RawImage::uvRect, &Rect::width)
        .Field("uvRect.height", &RawImage::uvRect, &Rect::height);
}

void RawImage::Draw(UIDrawList& list, const UIFrame& frame) {
    list.AddQuad(frame.screenRect(), uvRect, drawColor(), texture.get());
}

}  // namespace strike
