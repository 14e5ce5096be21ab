/*
 * Runs one engine's interface around a cached layout, which CurrentLayout rebuilds only while
 * layoutFresh_ is false, so repeated queries can share one build. UpdateInterface routes input and
 * fills drawList_, and Render later submits that list. Canvases are held as raw pointers, so each
 * must leave through RemoveCanvas before it is destroyed.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/EngineContext.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ImGuiUIRenderer.h"
#include "engine/ui/Selectable.h"

namespace strike {

UISystem::UISystem(EngineContext& engine)
    : engine_(engine), input_(engine.GetSystem<InputSystem>()) {}

UISystem::~UISystem() = default;

void UISystem::BeginFrame() {
    layoutFresh_ = false;
}

void UISystem::AddCanvas(Canvas* canvas) {
    // A second add keeps the canvas at its first place; that place decides the drawing order among
    // canvases of equal sortingOrder.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
        canvases_.push_back(canvas);
    layoutFresh_ = false;
}

void UISystem::RemoveCanvas(Canvas* canvas) {
    std::erase(canvases_, canvas);
    layoutFresh_ = false;
}

void UISystem::CancelPointers(Selectable* control) {
    router_.Cancel(control);
}

const UILayout& UISystem::CurrentLayout() {
    if (!layoutFresh_) {
        layout_.Build(canvases_);
        layoutFresh_ = true;
    }
    return layout_;
}

void UISystem::UpdateInterface() {
    const std::vector<Touch>& touches = input_.touches();
    const float screenHeight = float(input_.screenHeight());

    // A layout made during Update may hold elements destroyed since: route on a fresh one.
    layoutFresh_ = false;
    router_.Route(touches, CurrentLayout());
    gui_.RunInputPasses(engine_, touches, screenHeight);

    // Handlers may have shown or hidden things: hover over and draw what is there now.
    layoutFresh_ = false;
    // An unknown pointer is passed as no position at all, so the mouse position is not read as a
    // real point on the screen.
    router_.Hover(input_.pointerKnown() ? std::optional(input_.mousePosition()) : std::nullopt,
                  CurrentLayout());
    drawList_.Clear();
    CurrentLayout().Draw(drawList_);
    gui_.RunRepaint(engine_, screenHeight, drawList_);
    layoutFresh_ = false;  // Update of the next frame may change anything
}

void UISystem::Render() {
    // Without a render system or an open frame nothing is submitted, but the list stays readable
    // through drawList().
    RenderSystem* render = engine_.FindSystem<RenderSystem>();
    if (render && render->frameActive())
        ImGuiUIRenderer(*render).Submit(
            drawList_, {float(input_.screenWidth()), float(input_.screenHeight())});
}

// Covers the time in Update before the router knows a new finger. Only the Began phase counts, so
// a finger held from earlier gets no answer here.
const Touch* UISystem::FindTouchBeganNow(int fingerId) const {
    for (const Touch& t : input_.touches())
        if (t.fingerId == fingerId && t.phase == TouchPhase::Began) return &t;
    return nullptr;
}

bool UISystem::IsPointerOverUI(int fingerId) {
    // A routed finger answers from the router's record, not from its present position; the raycast
    // is for fingers that came down this frame.
    if (const PointerRouter::Finger* f = router_.Find(fingerId)) return f->overUI;
    const Touch* t = FindTouchBeganNow(fingerId);
    return t && CurrentLayout().Raycast(t->position).element != nullptr;
}

Selectable* UISystem::PointerOwner(int fingerId) {
    if (const PointerRouter::Finger* f = router_.Find(fingerId)) return f->control.get();
    const Touch* t = FindTouchBeganNow(fingerId);
    return t ? CurrentLayout().Raycast(t->position).control : nullptr;
}

GameObject* UISystem::Raycast(const Vector2& screenPoint) {
    return CurrentLayout().Raycast(screenPoint).element;
}

}  // namespace strike
