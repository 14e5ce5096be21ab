/*
 * Turns each frame's touches into down, move and up calls on controls, keeping one record per
 * finger in fingers_. Route first ends the records whose finger is missing from the list, then
 * hands each touch by phase to Begin, Move or End. Begin ties the finger to a control for good;
 * Move and End raycast only to tell whether the finger is still over it. Cancel cuts a control off
 * from its fingers but leaves their records, and Hover follows the pointer separately through
 * hovered_.
 */
#include "engine/ui/PointerRouter.h"

#include <algorithm>

#include "engine/ui/Selectable.h"
#include "engine/ui/UILayout.h"

namespace strike {
namespace {
PointerEvent EventFor(const PointerRouter::Finger& f, const Vector2& position,
                      const Vector2& delta) {
    PointerEvent ev;
    ev.fingerId = f.id;
    ev.position = position;
    ev.delta = delta;
    ev.pressPosition = f.pressPosition;
    return ev;
}
}  // namespace

const PointerRouter::Finger* PointerRouter::Find(int fingerId) const {
    for (const Finger& f : fingers_)
        if (f.id == fingerId) return &f;
    return nullptr;
}

PointerRouter::Finger* PointerRouter::FindMutable(int fingerId) {
    return const_cast<Finger*>(Find(fingerId));
}

void PointerRouter::Route(const std::vector<Touch>& touches, const UILayout& layout) {
    // A finger that vanished without lifting (the input source changed) is cancelled.
    std::vector<int> gone;
    // The ids are gathered first because End erases from fingers_, which would break a loop over
    // it. Each id is then looked up again, since an OnPointerUp handler may already have changed
    // the records.
    for (const Finger& f : fingers_)
        if (std::none_of(touches.begin(), touches.end(),
                         [&](const Touch& t) { return t.fingerId == f.id; }))
            gone.push_back(f.id);
    for (int id : gone)
        if (const Finger* f = Find(id)) End(id, f->lastPosition, true, layout);

    for (const Touch& t : touches) {
        switch (t.phase) {
            case TouchPhase::Began:
                Begin(t, layout);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(t, layout);
                break;
            case TouchPhase::Ended:
                End(t.fingerId, t.position, false, layout);
                break;
            case TouchPhase::Canceled:
                End(t.fingerId, t.position, true, layout);
                break;
        }
    }
}

void PointerRouter::Begin(const Touch& t, const UILayout& layout) {
    // A second Began for an id that is still down closes the old press as cancelled; otherwise
    // Find would keep returning the old record.
    if (const Finger* stale = Find(t.fingerId)) End(stale->id, stale->lastPosition, true, layout);
    const UILayout::Hit hit = layout.Raycast(t.position);
    Finger f;
    f.id = t.fingerId;
    f.overUI = hit.element != nullptr;
    f.pressPosition = f.lastPosition = t.position;
    Selectable* control = hit.control;
    f.control = control;
    f.live = control != nullptr;
    // Stored even without a control, so that Find can still report overUI, and before
    // OnPointerDown, so that a Cancel made inside that call finds the finger.
    fingers_.push_back(f);
    if (!control) return;
    PointerEvent ev = EventFor(f, t.position, t.deltaPosition);
    ev.tapCount = t.tapCount;
    ev.over = true;
    control->OnPointerDown(ev);
}

void PointerRouter::Move(const Touch& t, const UILayout& layout) {
    Finger* f = FindMutable(t.fingerId);
    if (!f) return;  // came down before routing started: not ours
    f->lastPosition = t.position;
    Selectable* control = f->live ? f->control.get() : nullptr;
    if (!control) return;
    PointerEvent ev = EventFor(*f, t.position, t.deltaPosition);
    ev.tapCount = t.tapCount;
    // The control gets the move wherever the finger is; over turns false while something else is
    // topmost there.
    ev.over = layout.Raycast(t.position).control == control;
    control->OnPointerMove(ev);
}

// The position by value: callers pass a finger's record, which the erase below moves.
void PointerRouter::End(int fingerId, Vector2 position, bool canceled, const UILayout& layout) {
    const auto it = std::find_if(fingers_.begin(), fingers_.end(),
                                 [&](const Finger& f) { return f.id == fingerId; });
    if (it == fingers_.end()) return;
    // The copy keeps the control and press position readable once the record is erased.
    const Finger f = *it;
    fingers_.erase(it);  // released before the call, which may route more
    Selectable* control = f.live ? f.control.get() : nullptr;
    if (!control) return;
    PointerEvent ev = EventFor(f, position, position - f.lastPosition);
    ev.canceled = canceled;
    // A cancelled finger skips the raycast and reports over as false.
    ev.over = !canceled && layout.Raycast(position).control == control;
    control->OnPointerUp(ev);
}

void PointerRouter::Hover(const std::optional<Vector2>& pointer, const UILayout& layout) {
    Selectable* now = pointer ? layout.Raycast(*pointer).control : nullptr;
    if (now && !now->IsInteractable()) now = nullptr;
    if (now == hovered_.get()) return;
    Ref<Selectable> left = hovered_;
    // Updated before either call, so the test after OnPointerExit can tell whether that handler
    // changed the hover again; if so, the outdated enter is skipped.
    hovered_ = now;
    // Either call may change what is on screen; the next frame's hover sees the result.
    if (left) left->OnPointerExit();
    if (now && hovered_.get() == now) now->OnPointerEnter();
}

void PointerRouter::Cancel(Selectable* control) {
    std::vector<Finger> held;
    for (Finger& f : fingers_)
        if (f.live && f.control.get() == control) {
            // Cleared before any handler runs, so a nested Cancel finds nothing left to do and the
            // later End makes no second OnPointerUp. The handlers get copies because they may
            // change fingers_.
            f.live = false;
            held.push_back(f);
        }
    for (const Finger& f : held) {
        PointerEvent ev = EventFor(f, f.lastPosition, {});
        ev.canceled = true;
        control->OnPointerUp(ev);
    }
}

}  // namespace strike
