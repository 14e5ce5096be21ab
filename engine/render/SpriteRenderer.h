#pragma once
// A textured rectangle standing in the world (menu buttons, signs, markers): `size` world
// units wide and high in its object's XY plane, visible from both sides. Unlit and alpha
// blended unless its material says otherwise. The drawn colour is sprite x color x material.
#include "engine/core/Asset.h"
#include "engine/core/Vector2.h"
#include "engine/data/Texture.h"
#include "engine/render/Renderer.h"

namespace strike {

class SpriteRenderer : public Renderer {
    STRIKE_TYPE(SpriteRenderer, Renderer)
    static void Reflect(TypeBuilder<SpriteRenderer>& b);

    SpriteRenderer();

    Asset<Texture> sprite;  // none: the material's texture, or a plain colour
    Color color = Color::white();
    Vector2 size{1, 1};  // world units, both > 0
    // Keeps the sprite's own proportions: drawn as large as fits in `size`, centred (labels
    // whose width follows their text).
    bool preserveAspect = false;

    // The drawn rectangle's width and height, world units before the object's scale.
    Vector2 DrawnSize() const;

    void Awake() override;
    bool BuildDrawItem(DrawItem& out) override;
};

}  // namespace strike
