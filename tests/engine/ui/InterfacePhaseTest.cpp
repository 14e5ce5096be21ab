#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Event.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Selectable.h"

namespace strike {
namespace {

std::vector<std::string> notes;

class PressNotes : public Selectable {
    STRIKE_TYPE(PressNotes, Selectable)
    void OnPointerDown(const PointerEvent&) override { notes.push_back("pointer down"); }
};

// An OnGUI label naming the frame it is drawn in.
class FrameLabel : public Behaviour {
    STRIKE_TYPE(FrameLabel, Behaviour)
    void OnGUI() override {
        if (Event::current()->type == EventType::Repaint) notes.push_back("repaint");
        GUI::Label({0, 0, 200, 20}, "frame " + std::to_string(Time::frameCount()));
    }
};

// Reads the interface's texts when the render phase reaches it, as the renderer would.
class DrawingReader : public EngineSystem {
  public:
    static constexpr SystemStage kStage = SystemStage::Render;
    explicit DrawingReader(EngineContext& engine) : engine_(engine) {}
    void Render() override {
        for (const UIDrawCommand& c : engine_.GetSystem<UISystem>().drawList().commands())
            if (c.kind == UIDrawKind::Text) notes.push_back("render sees " + c.text);
    }

  private:
    EngineContext& engine_;
};

// Headless, with the interface system made before the renderer or after it.
class InterfacePhaseTest : public testkit::UiFixture, public ::testing::WithParamInterface<bool> {
  protected:
    InterfacePhaseTest() {
        const bool interfaceFirst = GetParam();
        if (interfaceFirst) ui();
        engine.GetSystem<RenderSystem>();
        engine.GetSystem<DrawingReader>();
        if (!interfaceFirst) ui();
        Make<PressNotes>(MakeCanvas(), "Pad", {100, 100, 100, 100});
        GameObject::Create("Label")->AddComponent<FrameLabel>();
        engine.StepFrames(1);  // Start runs before the first pass
        notes.clear();
    }
};

TEST_P(InterfacePhaseTest, TouchesAndTheGuiAreHandledBeforeTheFrameIsDrawn) {
    Down(0, {150, 150});
    EXPECT_EQ(notes, (std::vector<std::string>{"pointer down", "repaint", "render sees frame 1"}));
}

INSTANTIATE_TEST_SUITE_P(SystemsMadeInEitherOrder, InterfacePhaseTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "InterfaceFirst" : "RendererFirst";
                         });

}  // namespace
}  // namespace strike
