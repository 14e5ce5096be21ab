#pragma once
// Text standing in the world (labels over objects, menu captions), UTF-8, Latin and common
// Chinese. It always faces the viewer and draws over the 3D image of each camera that sees
// its layer; its size shrinks with distance like any object.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/render/TextAnchor.h"

namespace strike {

class TextMesh : public Behaviour {
    STRIKE_TYPE(TextMesh, Behaviour)
    static void Reflect(TypeBuilder<TextMesh>& b);

    static constexpr int kDefaultFontSize = 13;

    std::string text;
    int fontSize = 0;         // 0: kDefaultFontSize
    float characterSize = 1;  // scales the text in the world, > 0
    Color color = Color::white();
    TextAnchor anchor = TextAnchor::UpperLeft;

    // Height of one line in world units: characterSize x font size / 10, times the object's
    // vertical scale.
    float LineHeight() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace strike
