#pragma once
// What the interface and touch-control tests share: a headless engine on a 1280 x 720
// screen with scripted touches, quick builders for canvases and elements placed in pixels,
// and a receiver for calls bound in data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace strike::testkit {

// Answers bound calls by writing them down.
class CallLog : public Behaviour {
    STRIKE_TYPE(CallLog, Behaviour)
    static void Reflect(TypeBuilder<CallLog>& b) {
        b.Method("Pressed", &CallLog::Pressed)
            .Method("Released", &CallLog::Released)
            .Method("Clicked", &CallLog::Clicked)
            .Method("Adjust", &CallLog::Adjust);
    }
    std::vector<std::string> calls;
    std::vector<float> values;
    void Pressed() { calls.push_back("Pressed"); }
    void Released() { calls.push_back("Released"); }
    void Clicked() { calls.push_back("Clicked"); }
    void Adjust(float v) {
        calls.push_back("Adjust");
        values.push_back(v);
    }
};

inline EngineOptions ScreenOptions(int width, int height) {
    EngineOptions o;
    o.screenWidth = width;
    o.screenHeight = height;
    return o;
}

class UiFixture : public ::testing::Test {
  protected:
    explicit UiFixture(int width = 1280, int height = 720)
        : engine(ScreenOptions(width, height)), input(ScriptedInput::Install(engine)) {}

    UISystem& ui() { return engine.GetSystem<UISystem>(); }

    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        Canvas* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

    // A child of `parent` whose rect is `pixels` on a one-unit-per-pixel canvas (anchored and
    // pivoted at the parent's bottom left), carrying a T.
    template <class T>
    T* Make(Component* parent, const std::string& name, const Rect& pixels) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        RectTransform* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = pixels.position();
        rt->sizeDelta = pixels.size();
        if constexpr (std::is_same_v<T, RectTransform>)
            return rt;
        else
            return go->AddComponent<T>();
    }

    // One frame with a finger change applied at its start.
    void Down(int finger, Vector2 at) {
        input.TouchDown(finger, at);
        engine.StepFrames(1);
    }
    void MoveTo(int finger, Vector2 at) {
        input.TouchMove(finger, at);
        engine.StepFrames(1);
    }
    void Up(int finger) {
        input.TouchUp(finger);
        engine.StepFrames(1);
    }

    EngineContext engine;
    ScriptedInput& input;
};

}  // namespace strike::testkit
