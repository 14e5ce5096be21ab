#pragma once
// Base of the components that put a surface into the world (meshes, sprites). Disabling the
// renderer hides the object without touching anything else on it.
#include "engine/core/Behaviour.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Material.h"

namespace strike {

class Renderer : public Behaviour {
    STRIKE_TYPE(Renderer, Behaviour)
    static void Reflect(TypeBuilder<Renderer>& b);

    Material material;
    // Whether it darkens what lies behind it from the sun. Ground that nothing stands under
    // turns it off: it only receives.
    bool castShadows = true;

    // What to draw this frame; false when there is nothing (no mesh assigned).
    virtual bool BuildDrawItem(DrawItem& out) = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace strike
