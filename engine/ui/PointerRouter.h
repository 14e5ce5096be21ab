#pragma once
// Which control holds each finger, and the control calls that follow from a frame's touches
// (see Selectable for the order). A finger that comes down on a control belongs to it until
// it lifts; a finger that comes down on any other element is still marked as over the
// interface, so game code can leave it alone.
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/input/Touch.h"

namespace strike {

class Selectable;
class UILayout;

class PointerRouter {
  public:
    struct Finger {
        int id = -1;
        Ref<Selectable> control;  // where it came down; kept after a cancel, until it lifts
        bool live = false;        // the control still receives calls for it
        bool overUI = false;      // it came down on an interface element
        Vector2 pressPosition;
        Vector2 lastPosition;
    };

    void Route(const std::vector<Touch>& touches, const UILayout& layout);
    // The record of a finger that is down; null for a finger not seen coming down.
    const Finger* Find(int fingerId) const;
    // Cancels the fingers a control holds (it is being disabled, or made non-interactable).
    void Cancel(Selectable* control);
    // Moves the hover to the interactable control under the pointer (none without a
    // pointer): OnPointerExit on the one it leaves, then OnPointerEnter on the new one.
    void Hover(const std::optional<Vector2>& pointer, const UILayout& layout);

  private:
    Finger* FindMutable(int fingerId);
    void Begin(const Touch& t, const UILayout& layout);
    void Move(const Touch& t, const UILayout& layout);
    void End(int fingerId, Vector2 position, bool canceled, const UILayout& layout);

    std::vector<Finger> fingers_;
    Ref<Selectable> hovered_;
};

}  // namespace strike
