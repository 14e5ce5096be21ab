#pragma once
// A texture shown as it is: the uvRect part of it (texture coordinates, (0, 0) at the bottom
// left, (1, 1) the whole texture) stretched over the element's rect, tinted by color.
#include "engine/core/Asset.h"
#include "engine/core/Rect.h"
#include "engine/data/Texture.h"
#include "engine/ui/Graphic.h"

namespace strike {

class RawImage : public Graphic {
    STRIKE_TYPE(RawImage, Graphic)
    static void Reflect(TypeBuilder<RawImage>& b);

    Asset<Texture> texture;  // empty: a solid rect in color
    Rect uvRect{0, 0, 1, 1};

    void Draw(UIDrawList& list, const UIFrame& frame) override;
};

}  // namespace strike
