#include "engine/ui/GUIPass.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineContext.h"
#include "engine/ui/GUI.h"

namespace strike {
namespace {
thread_local GUIPass* activePass = nullptr;

// Sets the active pass for a scope, so nested engines on one thread restore each other.
class ActiveScope {
  public:
    explicit ActiveScope(GUIPass* pass) : previous_(activePass) { activePass = pass; }
    ~ActiveScope() { activePass = previous_; }
    ActiveScope(const ActiveScope&) = delete;
    ActiveScope& operator=(const ActiveScope&) = delete;

  private:
    GUIPass* previous_;
};

bool PointerEventFor(const Touch& t, EventType& type) {
    switch (t.phase) {
        case TouchPhase::Began:
            type = EventType::MouseDown;
            return true;
        case TouchPhase::Moved:
            type = EventType::MouseDrag;
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            type = EventType::MouseUp;
            return true;
        case TouchPhase::Stationary:
            return false;
    }
    return false;
}
}  // namespace

Event* Event::current() {
    return activePass ? &activePass->event() : nullptr;
}

GUIPass* GUIPass::Active() {
    return activePass;
}

void GUIPass::RunPass(EngineContext& engine) {
    const EventType type = event_.type;
    engine.ForEachOnGUI([&](Behaviour* b) {
        GUI::color = Color::white();
        GUI::depth = 0;
        owner_ = b;
        controlIndex_ = 0;
        // Each behaviour sees the pass's own type unless an earlier one used the event.
        if (event_.type != EventType::Used) event_.type = type;
        b->OnGUI();
    });
    owner_ = nullptr;
}

void GUIPass::RunInputPasses(EngineContext& engine, const std::vector<Touch>& touches,
                             float screenHeight) {
    ActiveScope scope(this);
    screenHeight_ = screenHeight;
    drawTarget_ = nullptr;
    event_ = Event{};
    event_.type = EventType::Layout;
    RunPass(engine);
    for (const Touch& t : touches) {
        Event e;
        if (!PointerEventFor(t, e.type)) continue;
        e.mousePosition = {t.position.x, screenHeight - t.position.y};
        e.delta = {t.deltaPosition.x, -t.deltaPosition.y};
        e.clickCount = t.tapCount;
        e.fingerId = t.fingerId;
        event_ = e;
        // A cancelled finger lets go of its button first, so the pass cannot make it a click.
        if (t.phase == TouchPhase::Canceled) ClearHot();
        RunPass(engine);
        // A lifted finger holds no button any more, whether one took it or not.
        if (e.type == EventType::MouseUp) ClearHot();
    }
}

void GUIPass::RunRepaint(EngineContext& engine, float screenHeight, UIDrawList& out) {
    ActiveScope scope(this);
    screenHeight_ = screenHeight;
    event_ = Event{};
    event_.type = EventType::Repaint;
    scratch_.Clear();
    segments_.clear();
    drawTarget_ = &scratch_;
    engine.ForEachOnGUI([&](Behaviour* b) {
        GUI::color = Color::white();
        GUI::depth = 0;
        owner_ = b;
        controlIndex_ = 0;
        const std::size_t begin = scratch_.commands().size();
        b->OnGUI();
        segments_.push_back({begin, scratch_.commands().size(), GUI::depth});
    });
    owner_ = nullptr;
    drawTarget_ = nullptr;
    // Deeper behaviours first, so lower depths end up on top.
    std::stable_sort(segments_.begin(), segments_.end(),
                     [](const Segment& a, const Segment& b) { return a.depth > b.depth; });
    for (const Segment& s : segments_) out.Append(scratch_, s.begin, s.end);
}

bool GUIPass::IsHot(int controlIndex) const {
    const bool anyFinger = event_.type == EventType::Repaint;
    return std::any_of(hot_.begin(), hot_.end(), [&](const HotControl& h) {
        return h.owner == owner_ && h.index == controlIndex &&
               (anyFinger || h.fingerId == event_.fingerId);
    });
}

void GUIPass::SetHot(int controlIndex) {
    ClearHot();
    hot_.push_back({event_.fingerId, owner_, controlIndex});
}

void GUIPass::ClearHot() {
    std::erase_if(hot_, [&](const HotControl& h) { return h.fingerId == event_.fingerId; });
}

}  // namespace strike
