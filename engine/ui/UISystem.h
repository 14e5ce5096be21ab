#pragma once
// The interface of one engine: screen-space canvases and the immediate-mode GUI. Created on
// first use (the first Canvas, or the runner asking for it; OnGUI behaviours alone need the
// runner to create it).
//
// Interface phase, every frame and headless too:
//   1. route this frame's touches to the canvas controls (the mouse arrives as finger 0),
//   2. run the OnGUI input passes (Layout, then one per pointer event),
//   3. lay the canvases out again, move the hover to the control under the pointer, and
//      collect their drawing, then the OnGUI Repaint pass.
// Render phase, after the render system opened its ImGui frame: hand the drawing to ImGui.
// Headless nothing is drawn, but layout, routing, events and drawList() are the same.
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/ui/GUIPass.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UILayout.h"

namespace strike {

class Canvas;
class EngineContext;
class GameObject;
class InputSystem;
class Selectable;

class UISystem : public EngineSystem {
  public:
    static constexpr SystemStage kStage = SystemStage::Interface;

    explicit UISystem(EngineContext& engine);
    ~UISystem() override;

    void BeginFrame() override;
    void UpdateInterface() override;
    void Render() override;

    // ---- for game code ----
    // The finger is down and came down on an interface element (a control or any graphic
    // that takes fingers), until it lifts. For a finger that comes down this frame the
    // answer is ready already in Update, before the interface routes it.
    bool IsPointerOverUI(int fingerId);
    // The control the finger came down on (also after it was cancelled, until the finger
    // lifts); null when none or destroyed. Ready in Update of the frame it comes down too.
    Selectable* PointerOwner(int fingerId);
    // The topmost element under a screen point (pixels, origin bottom left), or null.
    GameObject* Raycast(const Vector2& screenPoint);

    // What the last interface phase drew, in order.
    const UIDrawList& drawList() const { return drawList_; }

    // ---- for the interface components ----
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void CancelPointers(Selectable* control);

  private:
    const UILayout& CurrentLayout();
    const Touch* FindTouchBeganNow(int fingerId) const;

    EngineContext& engine_;
    InputSystem& input_;
    std::vector<Canvas*> canvases_;  // in the order they were enabled
    UILayout layout_;
    bool layoutFresh_ = false;  // layout_ reflects this frame
    PointerRouter router_;
    GUIPass gui_;
    UIDrawList drawList_;
};

}  // namespace strike
