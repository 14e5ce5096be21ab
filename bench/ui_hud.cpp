// Interface cost per frame, headless: layout, pointer routing and draw-list building for a
// mission HUD of buttons, labels and bars, with three fingers down; and an OnGUI loading bar.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/touch/TouchPadButton.h"
#include "engine/touch/TouchStick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace strike {
namespace {

// Creates a child object with a rect and one component of type T, and returns that component so
// the caller can set its fields. With both anchors and the pivot at zero, x and y offset the
// element from the parent's own zero corner. As the anchors coincide, sizeDelta is the full size.
template <class T>
T* Element(Component* parent, const std::string& name, float x, float y, float w, float h) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    RectTransform* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {w, h};
    return go->AddComponent<T>();
}

// `panels` groups of a background, a filled bar, a label and a button with its own label.
void BuildHud(int panels) {
    Canvas* canvas = GameObject::Create("HUD")->AddComponent<Canvas>();
    canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Element<TouchStick>(canvas, "Stick", 150, 150, 100, 100)->dynamic = true;
    Element<TouchPadButton>(canvas, "Fire", 1100, 150, 120, 120)->label = "FIRE";
    for (int i = 0; i < panels; ++i) {
        // Eight panels to a row, 150 apart, with rows 60 apart from 300 up: panel 10 lands at x
        // 300, y 360.
        const float x = float(i % 8) * 150, y = float(i / 8) * 60 + 300;
        Image* back = Element<Image>(canvas, "Panel", x, y, 140, 50);
        Image* bar = Element<Image>(back, "Bar", 5, 5, 130, 10);
        bar->imageType = ImageType::Filled;
        bar->fillAmount = 0.6f;
        Element<Text>(back, "Label", 5, 20, 60, 25)->text = "4/10";
        Image* face = Element<Image>(back, "Button", 70, 20, 65, 25);
        face->gameObject()->AddComponent<Button>();
        Element<Text>(face, "Caption", 0, 0, 65, 25)->text = "暂停";
    }
}

void BM_HudFrame(benchmark::State& state) {
    EngineContext engine;
    ScriptedInput& input = ScriptedInput::Install(engine);
    BuildHud(static_cast<int>(state.range(0)));
    // In canvas units, finger 0 is at the centre of the stick and finger 1 is inside the fire
    // button. Finger 2 lies over panel 29 when there are 64 panels, and over none when there are
    // 8.
    input.TouchDown(0, {200, 200});
    input.TouchDown(1, {1150, 200});
    input.TouchDown(2, {800, 500});
    // Takes the three touch-downs outside the timed loop, which then measures only held and moving
    // fingers.
    engine.StepFrames(1);
    float wiggle = 0;
    for (auto _ : state) {
        // Counts up to 41 and then drops to 0, so finger 0 moves between x 200 and 241 and stays
        // within the stick's 150 to 250.
        wiggle = wiggle > 40 ? 0 : wiggle + 1;
        input.TouchMove(0, {200 + wiggle, 200});
        input.TouchMove(2, {800 - wiggle, 500});
        engine.StepFrames(1);
        benchmark::DoNotOptimize(engine.GetSystem<UISystem>().drawList().commands().data());
    }
    // Counts the draw commands of the last frame, not the objects built.
    state.counters["elements"] = double(engine.GetSystem<UISystem>().drawList().commands().size());
}
// Five elements per panel plus the stick and the fire button: 42 elements for 8 panels, 322 for
// 64.
BENCHMARK(BM_HudFrame)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);

class LoadingBar : public Behaviour {
    STRIKE_TYPE(LoadingBar, Behaviour)
    void OnGUI() override {
        GUI::Box({100, 600, 1080, 25}, "");
        // Half of the 1080 width above, matching the label.
        GUI::Box({100, 600, 540, 25}, "");
        GUI::Label({615, 580, 50, 50}, "50%");
    }
};

void BM_OnGuiFrame(benchmark::State& state) {
    EngineContext engine;
    engine.GetSystem<UISystem>();
    // All bars draw at the same place, so 50 of them cost 150 GUI calls in each OnGUI pass.
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("Bar")->AddComponent<LoadingBar>();
    engine.StepFrames(1);
    for (auto _ : state) engine.StepFrames(1);
}
BENCHMARK(BM_OnGuiFrame)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace strike

BENCHMARK_MAIN();
