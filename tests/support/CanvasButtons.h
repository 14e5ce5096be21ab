#pragma once
// Canvas buttons for the menu tests: an image with a Button at a pixel rect of a one-unit-
// per-pixel canvas, and taps and pointer moves on the scripted input.
#include <string>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace strike::testkit {

class CanvasButtons {
  public:
    CanvasButtons(EngineContext& engine, ScriptedInput& input) : engine_(engine), input_(input) {
        engine.GetSystem<UISystem>();
        canvas_ = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }

    // An image named `name` with a Button over `pixels` of the canvas.
    GameObject* Button(const std::string& name, const Rect& pixels) {
        GameObject* go = Element(name, pixels, canvas_->transform());
        go->AddComponent<Image>();
        go->AddComponent<strike::Button>();
        return go;
    }
    // A text filling `parent` (a button's label).
    Text* Label(const std::string& name, const std::string& text, GameObject* parent) {
        const Vector2 size = parent->GetComponent<RectTransform>()->sizeDelta;
        Text* label =
            Element(name, {0, 0, size.x, size.y}, parent->transform())->AddComponent<Text>();
        label->text = text;
        return label;
    }
    void Tap(Vector2 at) {
        input_.TouchDown(0, at);
        engine_.StepFrames(1);
        input_.TouchUp(0);
        engine_.StepFrames(1);
    }
    void PointAt(Vector2 at) {
        input_.MovePointer(at);
        engine_.StepFrames(1);
    }

  private:
    static GameObject* Element(const std::string& name, const Rect& pixels, Transform* parent) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent, false);
        RectTransform* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = pixels.position();
        rt->sizeDelta = pixels.size();
        return go;
    }

    EngineContext& engine_;
    ScriptedInput& input_;
    Canvas* canvas_;
};

}  // namespace strike::testkit
