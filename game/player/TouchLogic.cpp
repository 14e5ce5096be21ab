/*
 * Turns the frame's touches into named messages. For each touch Update looks up the names for its
 * phase, then sends one to its own object if the touch lies on its image, one to its own object
 * wherever the touch is, and one to the object whose collider the camera ray hits. currTouch, ray
 * and rayHitInfo are overwritten for each touch along the way, so after Update they describe the
 * last one handled.
 */
#include "game/player/TouchLogic.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace strike {
namespace {

// The own and anywhere messages go to this object, hit to the object under the touch.
struct PhaseMessages {
    const char* own;
    const char* anywhere;
    const char* hit;
};

// Null for a cancelled touch.
const PhaseMessages* MessagesFor(TouchPhase phase) {
    // Receivers are found by these strings, so the spelling matters: this set has "AnyWhere" where
    // the others have "Anywhere".
    static const PhaseMessages began{"OnTouchBegan", "OnTouchBeganAnyWhere", "OnTouchBegan3D"};
    static const PhaseMessages moved{"OnTouchMoved", "OnTouchMovedAnywhere", "OnTouchMoved3D"};
    static const PhaseMessages stayed{"OnTouchStayed", "OnTouchStayedAnywhere", "OnTouchStayed3D"};
    static const PhaseMessages ended{"OnTouchEnded", "OnTouchEndedAnywhere", "OnTouchEnded3D"};
    switch (phase) {
        case TouchPhase::Began:
            return &began;
        case TouchPhase::Moved:
            return &moved;
        case TouchPhase::Stationary:
            return &stayed;
        case TouchPhase::Ended:
            return &ended;
        case TouchPhase::Canceled:
            return nullptr;
    }
    return nullptr;
}

}  // namespace

void TouchLogic::Reflect(TypeBuilder<TouchLogic>& b) {
    STRIKE_FIELDS(b, touch2Watch);
}

// Needs both a RawImage and a RectTransform on this object; lacking either, no touch counts as on
// it.
bool TouchLogic::IsOnOwnImage(const Touch& touch) const {
    if (!GetComponent<RawImage>()) return false;
    const RectTransform* rect = GetComponent<RectTransform>();
    return rect && rect->screenRect().Contains(touch.position);
}

void TouchLogic::Update() {
    const std::vector<Touch> touches = Input::touches();
    for (std::size_t i = 0; i < touches.size(); ++i) {
        // An index into this frame's touches, not a finger id; it advances for cancelled touches
        // too.
        currTouch = static_cast<int>(i);
        const Touch& touch = touches[i];
        const PhaseMessages* messages = MessagesFor(touch.phase);
        if (!messages) continue;
        constexpr auto kOptional = SendMessageOptions::DontRequireReceiver;
        if (IsOnOwnImage(touch)) SendMessage(messages->own, {}, kOptional);
        const Camera* cam = Camera::main();
        // Without a main camera the ray keeps its old value, and the raycast below is skipped.
        if (cam) ray = cam->ScreenPointToRay(Vector3(touch.position));
        SendMessage(messages->anywhere, {}, kOptional);
        // Cleared first so that a miss does not leave the previous touch's collider behind.
        rayHitInfo = {};
        if (cam && Physics::Raycast(ray.origin, ray.direction, rayHitInfo) && rayHitInfo.collider)
            rayHitInfo.collider->gameObject()->SendMessage(messages->hit, {}, kOptional);
    }
}

}  // namespace strike
