/*
 * Works out how canvas units map to screen pixels and hands a root canvas its frame. Awake repairs
 * bad settings so that scaleFactor can divide and take logarithms freely, and RootFrame builds on
 * that scale. The canvas is known to the UISystem only while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace strike {

void Canvas::Reflect(TypeBuilder<Canvas>& b) {
    b.Field("sortingOrder", &Canvas::sortingOrder)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("constantScaleFactor", &Canvas::constantScaleFactor)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

// Pixels per canvas unit. With a screen that has no size yet it gives 1, since the logarithm of 0
// is not finite.
float Canvas::scaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor;
    const float w = float(Screen::width());
    const float h = float(Screen::height());
    if (w <= 0 || h <= 0) return 1;
    // Blending on a log scale keeps the result symmetric: twice as wide and half as high
    // averages to no change.
    const float logWidth = std::log2(w / referenceResolution.x);
    // With a reference of 800 x 600 and a 1600 x 600 screen the logs are 1 and 0; a match of 0.5
    // gives 2^0.5, about 1.41.
    const float logHeight = std::log2(h / referenceResolution.y);
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, matchWidthOrHeight));
}

bool Canvas::isRootCanvas() const {
    const GameObject* parent = gameObject()->parentObject();
    // The search starts at the parent, so this canvas does not find itself.
    return !parent || !parent->GetComponentInParent<Canvas>();
}

UIFrame Canvas::RootFrame() const {
    const float w = float(Screen::width());
    const float h = float(Screen::height());
    const float s = scaleFactor();
    const RectTransform* rt = GetComponent<RectTransform>();
    const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    const Vector2 size{w / s, h / s};
    UIFrame f;
    // Canvas units relative to the pivot. A 1600 x 1200 screen at scale 2 with a centred pivot
    // gives (-400, -300, 800, 600), with the origin at pixel (800, 600).
    f.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    f.origin = {pivot.x * w, pivot.y * h};
    f.scale = {s, s};
    return f;
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    // Zero here would make RootFrame divide by zero.
    if (!(std::isfinite(constantScaleFactor) && constantScaleFactor > 0)) {
        Log::Warning("Canvas " + name() + ": constantScaleFactor must be above 0; using 1");
        constantScaleFactor = 1;
    }
    const Vector2 ref = referenceResolution;
    if (!(std::isfinite(ref.x) && std::isfinite(ref.y) && ref.x > 0 && ref.y > 0)) {
        Log::Warning("Canvas " + name() + ": referenceResolution must be above 0; using 800 x 600");
        referenceResolution = {800, 600};
    }
    if (!std::isfinite(matchWidthOrHeight)) {
        Log::Warning("Canvas " + name() + ": matchWidthOrHeight is not a number; using 0");
        matchWidthOrHeight = 0;
    }
    // Keeps the blend between the width ratio (0) and the height ratio (1).
    matchWidthOrHeight = Mathf::Clamp01(matchWidthOrHeight);
}

void Canvas::OnEnable() {
    engine().GetSystem<UISystem>().AddCanvas(this);
}
void Canvas::OnDisable() {
    // Uses FindSystem and a null check, so disabling works even when there is no UISystem to
    // leave.
    if (UISystem* ui = engine().FindSystem<UISystem>()) ui->RemoveCanvas(this);
}

}  // namespace strike
