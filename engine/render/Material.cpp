/*
 * Resolves the colour property names to a material's fields in one lookup shared by the setter,
 * getter and query, so they agree on which names exist.
 */
#include "engine/render/Material.h"

#include <string>

#include "engine/core/Log.h"

namespace strike {
namespace {

// The colour behind a property name, for a Material or a const Material.
template <class M>
auto Property(M& m, std::string_view name) -> decltype(&m.color) {
    // Names must match exactly, case included. A const material yields a pointer to const, which
    // lets GetColor share this.
    if (name == "_Color") return &m.color;
    if (name == "_TintColor") return &m.tintColor;
    return nullptr;
}

void WarnUnknown(std::string_view name) {
    Log::Warning("Material has no colour property \"" + std::string(name) + "\"");
}

}  // namespace

void Material::SetColor(std::string_view property, const Color& value) {
    if (Color* c = Property(*this, property))
        *c = value;
    else
        WarnUnknown(property);
}

Color Material::GetColor(std::string_view property) const {
    if (const Color* c = Property(*this, property)) return *c;
    WarnUnknown(property);
    return Color::white();
}

bool Material::HasProperty(std::string_view property) const {
    return Property(*this, property) != nullptr;
}

}  // namespace strike
