#pragma once
// Runs the immediate-mode GUI of one engine: each frame, every OnGUI behaviour through the
// Layout pass, one pass per pointer event and the Repaint pass (see Event.h). Owned by the
// interface system; the GUI functions reach the pass being run through Active().
#include <cstddef>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/ui/Event.h"
#include "engine/ui/UIDrawList.h"

namespace strike {

class Behaviour;
class EngineContext;

class GUIPass {
  public:
    // Layout, then a pointer pass per touch that began, moved, ended or was cancelled.
    void RunInputPasses(EngineContext& engine, const std::vector<Touch>& touches,
                        float screenHeight);
    // Repaint: what OnGUI draws is added to `out`, behaviours with a lower GUI::depth on top.
    void RunRepaint(EngineContext& engine, float screenHeight, UIDrawList& out);

    // ---- for the GUI functions ----
    // The pass being run on this thread; null outside OnGUI.
    static GUIPass* Active();
    Event& event() { return event_; }
    float screenHeight() const { return screenHeight_; }
    // Where Repaint draws; null in the other passes.
    UIDrawList* drawTarget() { return drawTarget_; }
    // A GUI::Button's identity: the behaviour and how many buttons it drew before.
    int NextControlIndex() { return controlIndex_++; }
    bool IsHot(int controlIndex) const;  // held by the current event's finger (or any, in Repaint)
    void SetHot(int controlIndex);
    void ClearHot();  // for the current event's finger

  private:
    struct HotControl {
        int fingerId;
        const Behaviour* owner;
        int index;
    };
    void RunPass(EngineContext& engine);

    Event event_;
    float screenHeight_ = 0;
    UIDrawList* drawTarget_ = nullptr;
    const Behaviour* owner_ = nullptr;
    int controlIndex_ = 0;
    std::vector<HotControl> hot_;
    UIDrawList scratch_;
    struct Segment {
        std::size_t begin, end;
        int depth;
    };
    std::vector<Segment> segments_;
};

}  // namespace strike
