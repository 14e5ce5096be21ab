#pragma once
// How a renderer's surface looks. Each renderer owns its material, so changing one object's
// colour never changes another's. The drawn colour is texture x color x tintColor.
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/data/Texture.h"

namespace strike {

struct Material {
    Color color = Color::white();      // "_Color", the main colour
    Color tintColor = Color::white();  // "_TintColor", faded by effects such as muzzle flashes
    Asset<Texture> texture;            // none: plain colour
    // World units one repeat of the texture covers, laid on each face from the world axes
    // it faces most (so bricks stay level and the same size on any scale of wall); 0 uses
    // the mesh's own uvs (signs, sprites, icons). 1..8 for ground and walls.
    float tiling = 0;
    bool lit = true;           // shaded by lights and ambient; false: drawn at full colour
    bool transparent = false;  // alpha blended, drawn after opaque surfaces, far to near

    // Named colour properties "_Color" and "_TintColor". Another name logs a warning and
    // changes nothing (GetColor then returns white).
    void SetColor(std::string_view property, const Color& value);
    Color GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    // The colour the surface is drawn with before texturing and light.
    Color DrawColor() const { return color * tintColor; }
};

}  // namespace strike
