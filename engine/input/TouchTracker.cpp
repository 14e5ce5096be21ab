/*
 * Keeps one record per finger and turns a frame's events into a list of touches. Each frame runs
 * StartFrame, then Apply for its events in order, then FinishFrame, which rebuilds the published
 * list. An event that Apply refuses must be offered again after the next StartFrame. Time is
 * sampled once per frame, so tap and hold lengths are measured between frames, not between events.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace strike {

// Lifted records stay through their own frame so that FinishFrame can publish them, and go here,
// which frees the finger id for a new touch.
void TouchTracker::StartFrame(double realtime) {
    now_ = realtime;
    std::erase_if(records_, [](const Record& r) {
        return r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled;
    });
    for (Record& r : records_) {
        r.frameStart = r.touch.position;
        r.beganThisFrame = false;
        r.endedThisFrame = false;
    }
}

TouchTracker::Record* TouchTracker::Find(int finger) {
    for (Record& r : records_)
        if (r.touch.fingerId == finger) return &r;
    return nullptr;
}

// Both limits are inclusive. After a first tap lifting at 1.0 s, a landing 20 pixels away at 1.2 s
// returns 2; at 1.4 s it returns 1.
int TouchTracker::TapCountAt(Vector2 position) const {
    if (!lastTap_.valid || now_ - lastTap_.time > kMultiTapInterval) return 1;
    if (Vector2::Distance(position, lastTap_.position) > kMultiTapRadius) return 1;
    return lastTap_.count + 1;
}

// A long press or a cancel breaks the tap series, so the next landing counts as 1.
void TouchTracker::Lift(Record& r, TouchPhase phase) {
    r.touch.phase = phase;
    r.endedThisFrame = true;
    if (phase == TouchPhase::Ended && now_ - r.beganAt <= kMaxTapDuration)
        lastTap_ = {true, now_, r.touch.position, r.touch.tapCount};
    else
        lastTap_.valid = false;
}

// True means the event is used up, even when it was ignored, as for a move or lift of an unknown
// finger.
bool TouchTracker::Apply(const InputEvent& e) {
    using Type = InputEvent::Type;
    Record* r = Find(e.finger);
    switch (e.type) {
        case Type::FingerDown:
            if (r) {
                // The same finger again before its lift was seen: wait; a repeated down of a
                // finger that is still down is just a move.
                if (r->endedThisFrame) return false;
                r->touch.position = e.position;
                return true;
            }
            // Fingers lifted this frame are no longer down.
            if (!multiTouchEnabled && !ActiveFingers().empty()) return true;
            {
                Record rec;
                rec.touch.fingerId = e.finger;
                rec.touch.position = e.position;
                rec.touch.tapCount = TapCountAt(e.position);
                rec.touch.phase = TouchPhase::Began;
                rec.frameStart = e.position;
                rec.beganAt = rec.lastChange = now_;
                rec.beganThisFrame = true;
                // May reallocate records_ and invalidate Record pointers; r is null on this path.
                records_.push_back(rec);
            }
            return true;
        case Type::FingerMove:
            if (r && !r->endedThisFrame) r->touch.position = e.position;
            return true;
        case Type::FingerUp:
        case Type::FingerCancel:
            if (!r || r->endedThisFrame) return true;
            if (r->beganThisFrame) return false;  // let the frame see Began first
            // Must come before Lift, which stores this position for the next tap's distance check.
            // A cancel keeps the last known position.
            if (e.type == Type::FingerUp) r->touch.position = e.position;
            Lift(*r, e.type == Type::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled);
            return true;
        default:
            return true;
    }
}

std::vector<int> TouchTracker::ActiveFingers() const {
    std::vector<int> out;
    for (const Record& r : records_)
        if (!r.endedThisFrame) out.push_back(r.touch.fingerId);
    return out;
}

void TouchTracker::FinishFrame() {
    touches_.clear();
    for (Record& r : records_) {
        Touch& t = r.touch;
        t.deltaPosition = t.position - r.frameStart;
        if (!r.beganThisFrame && !r.endedThisFrame)
            t.phase =
                t.deltaPosition == Vector2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
        // Read before lastChange is updated: a finger that moves at 1.00 s, rests at 1.02 and
        // moves at 1.05 reports 0.02, then 0.05.
        t.deltaTime = static_cast<float>(now_ - r.lastChange);
        if (t.phase != TouchPhase::Stationary) r.lastChange = now_;
        touches_.push_back(t);
    }
}

}  // namespace strike
