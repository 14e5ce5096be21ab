/*
 * Holds a label's text and style, and lists it in RenderWorld's texts while enabled. Awake
 * replaces unusable sizes, and LineHeight turns the rest into a world-space height.
 */
#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace strike {

void TextMesh::Reflect(TypeBuilder<TextMesh>& b) {
    b.Field("text", &TextMesh::text);
    b.Field("fontSize", &TextMesh::fontSize);
    b.Field("characterSize", &TextMesh::characterSize);
    b.Field("color", &TextMesh::color);
    b.Field("anchor", &TextMesh::anchor);
}

float TextMesh::LineHeight() const {
    const int size = fontSize > 0 ? fontSize : kDefaultFontSize;
    // With fontSize 0, characterSize 1 and a vertical scale of 2 this gives 1 x 13 x 0.1 x 2 =
    // 2.6. fabs keeps the height positive on an object flipped vertically.
    return characterSize * static_cast<float>(size) * 0.1f * std::fabs(transform()->lossyScale().y);
}

void TextMesh::Awake() {
    // NaN fails every comparison, so <= 0 alone would let it through.
    if (!std::isfinite(characterSize) || characterSize <= 0) {
        Log::Warning("TextMesh on " + name() + ": characterSize must be positive, using 1");
        characterSize = 1;
    }
    if (fontSize < 0) {
        Log::Warning("TextMesh on " + name() + ": negative fontSize, using the default");
        fontSize = 0;
    }
}

void TextMesh::OnEnable() {
    engine().GetSystem<RenderWorld>().texts().Add(this);
}

void TextMesh::OnDisable() {
    if (RenderWorld* world = engine().FindSystem<RenderWorld>()) world->texts().Remove(this);
}

}  // namespace strike
