#pragma once
// The root of a screen-space interface: every element below it (objects with a
// RectTransform) is laid out over the whole screen and drawn over the 3D image. Canvases
// draw in sortingOrder (higher on top; equal orders in the order they were enabled) and the
// topmost element under a finger receives it.
//
// Scaling: the canvas is screen / scaleFactor() units large, so its elements keep their look
// on other screen sizes.
//   ConstantPixelSize:   scaleFactor() = constantScaleFactor (1: one unit per pixel)
//   ScaleWithScreenSize: the layout was made for referenceResolution; the scale follows the
//                        screen width (matchWidthOrHeight 0), the height (1), or a blend
//                        between them on a log scale (0.5: a 2x wider and 2x lower screen
//                        keeps scale 1).
// A canvas below another canvas is an ordinary element of its parent's layout.
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIFrame.h"

namespace strike {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <>
struct EnumNames<CanvasScaleMode> {
    static EnumTable Get() { return {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}}; }
};

class Canvas : public Behaviour {
    STRIKE_TYPE(Canvas, Behaviour)
    static void Reflect(TypeBuilder<Canvas>& b);

    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
    float constantScaleFactor = 1;          // pixels per unit, > 0
    Vector2 referenceResolution{800, 600};  // pixels, both > 0; 800 x 600 or 1280 x 720 typical
    float matchWidthOrHeight = 0;           // 0..1

    // Pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    // No canvas on any parent object.
    bool isRootCanvas() const;
    // The canvas's own frame: the whole screen, scaleFactor() pixels per unit.
    UIFrame RootFrame() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace strike
