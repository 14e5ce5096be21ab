/*
 * Follows touches from the scripted input to the messages they cause. A pad element carries
 * TouchLogic and a listener, and a crate in front of the camera carries a second listener, so
 * comparing the two logs shows which messages go to the element and which to the object under the
 * ray. The last test puts Camera_Rotation on the pad instead and checks which finger it watches
 * and how far it turns its player.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RawImage.h"
#include "game/player/Camera_Rotation.h"
#include "tests/game/player/PlayerTestKit.h"

namespace strike {
namespace {

// The position in this table ties a name to its handler, Heard<N>. Messages are matched by name,
// so the spelling counts, including the capital W in OnTouchBeganAnyWhere alone.
constexpr const char* kMessages[] = {
    "OnTouchBegan",         "OnTouchMoved",         "OnTouchStayed",         "OnTouchEnded",
    "OnTouchBeganAnyWhere", "OnTouchMovedAnywhere", "OnTouchStayedAnywhere", "OnTouchEndedAnywhere",
    "OnTouchBegan3D",       "OnTouchMoved3D",       "OnTouchStayed3D",       "OnTouchEnded3D"};

// Writes down the touch messages it gets.
class TouchListener : public Behaviour {
    STRIKE_TYPE(TouchListener, Behaviour)
    static void Reflect(TypeBuilder<TouchListener>& b) { Register<0>(b); }
    std::vector<std::string> heard;

  private:
    // Each N makes a separate function, which is how a call without arguments still knows which
    // message it stands for.
    template <std::size_t N>
    void Heard() {
        heard.push_back(kMessages[N]);
    }
    // Binds name N to Heard<N>, then calls itself for N + 1, so a name added to the table is
    // registered without further code. The if constexpr ends the recursion at the last entry; a
    // plain if would still instantiate the next one, past the end of the table.
    template <std::size_t N>
    static void Register(TypeBuilder<TouchListener>& b) {
        b.Method(kMessages[N], &TouchListener::Heard<N>);
        if constexpr (N + 1 < std::size(kMessages)) Register<N + 1>(b);
    }
};

class TouchLogicTest : public testkit::PlayerFixture {
  protected:
    TouchLogicTest() {
        MakeLookRig();
        // The pad covers x 600 to 800 and y 300 to 500, which includes the screen centre at (640,
        // 360).
        logic = Make<TouchLogic>(MakeCanvas(), "Pad", {600, 300, 200, 200});
        pad = logic->gameObject();
        own = pad->AddComponent<TouchListener>();
        GameObject* box = GameObject::Create("Crate");
        // Ten units ahead at the camera's own height of 1.6, so the ray through the screen centre
        // meets it.
        box->transform()->SetPosition({0, 1.6f, 10});
        box->AddComponent<BoxCollider>();
        hit = box->AddComponent<TouchListener>();
        engine.StepFrames(1);
    }
    GameObject* pad;
    TouchLogic* logic;
    TouchListener* own;
    TouchListener* hit;
};

TEST_F(TouchLogicTest, EachPhaseSendsItsMessagesToTheElementAndToWhatTheRayHits) {
    own->heard.clear();
    Down(0, {640, 360});  // the screen centre: on the pad, and its ray meets the crate
    EXPECT_EQ(own->heard, (std::vector<std::string>{"OnTouchBeganAnyWhere"}))
        << "a plain element gets only the anywhere messages";

    // With a RawImage the pad also gets the messages for touches on itself, sent ahead of the
    // anywhere ones.
    pad->AddComponent<RawImage>();
    own->heard.clear();
    hit->heard.clear();
    MoveTo(0, {650, 360});
    EXPECT_EQ(own->heard, (std::vector<std::string>{"OnTouchMoved", "OnTouchMovedAnywhere"}));
    EXPECT_EQ(hit->heard, (std::vector<std::string>{"OnTouchMoved3D"}));
    own->heard.clear();
    hit->heard.clear();
    engine.StepFrames(1);  // held still
    EXPECT_EQ(own->heard, (std::vector<std::string>{"OnTouchStayed", "OnTouchStayedAnywhere"}));
    EXPECT_EQ(hit->heard, (std::vector<std::string>{"OnTouchStayed3D"}));

    // Off the element and the crate, only the anywhere message; a cancelled touch sends nothing.
    own->heard.clear();
    hit->heard.clear();
    MoveTo(0, {100, 650});
    EXPECT_EQ(own->heard, (std::vector<std::string>{"OnTouchMovedAnywhere"}));
    EXPECT_TRUE(hit->heard.empty());
    input.TouchCancel(0);
    own->heard.clear();
    engine.StepFrames(1);
    EXPECT_TRUE(own->heard.empty());
}

TEST_F(TouchLogicTest, EveryPhaseIsSentOnceWhateverThePhysicsRate) {
    // The tick length changes how many physics steps fall into a frame, and the log must not
    // change with it. The touch stays off the pad, so just the three anywhere messages are
    // expected.
    for (float tick : {0.05f, 0.02f, 0.005f}) {
        SCOPED_TRACE(tick);
        Time::SetFixedDeltaTime(tick);
        own->heard.clear();
        Down(0, {100, 650});
        MoveTo(0, {120, 650});
        Up(0);
        EXPECT_EQ(own->heard,
                  (std::vector<std::string>{"OnTouchBeganAnyWhere", "OnTouchMovedAnywhere",
                                            "OnTouchEndedAnywhere"}));
    }
}

TEST_F(TouchLogicTest, CameraRotationTurnsItsPlayerByTheWatchedTouch) {
    // The plain TouchLogic goes, so that Camera_Rotation alone handles touches on the pad.
    Object::Destroy(logic);
    GameObject* body = GameObject::Create("Turret");
    body->transform()->SetEulerAngles({10, 30, 0});
    pad->AddComponent<RawImage>();
    Camera_Rotation* rotation = pad->AddComponent<Camera_Rotation>();
    rotation->player = body->transform();
    // The first frame takes the starting pitch and yaw from the player's angles, so turning
    // continues from 10 and 30 instead of jumping.
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(rotation->pitch, 10);
    EXPECT_FLOAT_EQ(rotation->yaw, 30);

    Down(0, {300, 600});  // not on the element: nothing watched, nothing turns
    MoveTo(0, {340, 600});
    EXPECT_EQ(rotation->touch2Watch, TouchLogic::kNoTouch);
    EXPECT_FLOAT_EQ(rotation->yaw, 30);

    Down(1, {700, 400});
    EXPECT_EQ(rotation->touch2Watch, 1);
    MoveTo(1, {710, 380});  // right and down: more yaw, more pitch (nose down)
    EXPECT_GT(rotation->yaw, 30);
    EXPECT_GT(rotation->pitch, 10);
    MoveTo(0, {400, 600});  // the other finger moving changes nothing
    const float yaw = rotation->yaw;
    MoveTo(0, {500, 600});
    EXPECT_FLOAT_EQ(rotation->yaw, yaw);
    rotation->rotateSpeed = 10000;
    // At this speed the 80-pixel downward move far overshoots, so the pitch lands on its limit of
    // 80. x stays at 710, so the yaw gains nothing from the huge factor.
    MoveTo(1, {710, 300});
    EXPECT_FLOAT_EQ(rotation->pitch, 80);
    EXPECT_NEAR(body->transform()->eulerAngles().y, rotation->yaw, 1e-3f);

    // Lifting the watched finger clears the watch although finger 0 is still down; it began off
    // the pad and does not take over.
    Up(1);
    EXPECT_EQ(rotation->touch2Watch, TouchLogic::kNoTouch);
}

}  // namespace
}  // namespace strike
