#pragma once
// A sprite (or a plain colour without one) stretched over the element's rect. Filled images
// show only part of it, for bars and round timers:
//   Horizontal  fillOrigin 0 grows from the left, 1 from the right
//   Vertical    fillOrigin 0 grows from the bottom, 1 from the top
//   Radial360   a sweep around the centre starting at the bottom (0), right (1), top (2) or
//               left (3), clockwise or not
// fillAmount 0 shows nothing, 1 everything.
#include "engine/core/Asset.h"
#include "engine/data/Texture.h"
#include "engine/ui/Graphic.h"

namespace strike {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageType> {
    static EnumTable Get() { return {{"Simple", 0}, {"Filled", 1}}; }
};
template <>
struct EnumNames<FillMethod> {
    static EnumTable Get() { return {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}}; }
};

class Image : public Graphic {
    STRIKE_TYPE(Image, Graphic)
    static void Reflect(TypeBuilder<Image>& b);

    Asset<Texture> sprite;  // empty: a solid rect in color
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // see above; out-of-range values act as 0
    bool fillClockwise = true;
    float fillAmount = 1;  // 0..1, clamped when drawn

    // A sprite shown instead of `sprite` while set (a button's pressed look). Runtime state.
    void SetOverrideSprite(Asset<Texture> s) { overrideSprite_ = std::move(s); }
    const Asset<Texture>& activeSprite() const {
        return overrideSprite_ ? overrideSprite_ : sprite;
    }

    void Draw(UIDrawList& list, const UIFrame& frame) override;

  private:
    Asset<Texture> overrideSprite_;
};

}  // namespace strike
