#pragma once
// Hands every touch to components as named messages, once a frame while there are touches
// (in the frame tick: a physics tick may not come in the one frame a touch begins or ends,
// or come twice). Touch by touch (currTouch is its index while it is dispatched):
//  - when this object carries a raw image and the touch is on it: "OnTouchBegan",
//    "OnTouchMoved", "OnTouchStayed" or "OnTouchEnded" to this object, by phase;
//  - "OnTouchBeganAnyWhere", "OnTouchMovedAnywhere", "OnTouchStayedAnywhere" or
//    "OnTouchEndedAnywhere" to this object;
//  - the same phase as "OnTouchBegan3D" … "OnTouchEnded3D" to the object the touch's ray from
//    the main camera hits.
// Cancelled touches send nothing. Nobody has to answer.
#include "engine/core/Behaviour.h"
#include "engine/core/Ray.h"
#include "engine/input/Touch.h"
#include "engine/physics/RaycastHit.h"

namespace strike {

class TouchLogic : public Behaviour {
    STRIKE_TYPE(TouchLogic, Behaviour)
    static void Reflect(TypeBuilder<TouchLogic>& b);

    static constexpr int kNoTouch = 64;

    // The index of the touch being dispatched; valid only during the dispatch.
    static inline int currTouch = 0;
    Ray ray;                // the dispatched touch's ray
    RaycastHit rayHitInfo;  // and what it hit
    int touch2Watch = kNoTouch;

    void Update() override;

  private:
    bool IsOnOwnImage(const Touch& touch) const;
};

}  // namespace strike
