/*
 * Checks panels that slide into place, both through Tween::MoveIn and through the PanelMoveIn
 * component. The fixture lays a panel out at (120, 40); a slide moves it by an offset at once, and
 * stepping the engine brings it back to that place.
 */
#include "engine/tween/PanelMoveIn.h"

#include <gtest/gtest.h>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace strike {
namespace {

class PanelMoveInTest : public ::testing::Test {
  protected:
    PanelMoveInTest() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* panel = GameObject::Create("WinPanel");
        panel->transform()->SetParent(canvas->transform());
        rect = panel->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->sizeDelta = {400, 300};
        rect->anchoredPosition = {120, 40};
        // Taken last, once parent, anchors, size and position are set, since each of them affects
        // the screen rect.
        laidOut = rect->screenRect();
    }

    EngineContext engine;
    RectTransform* rect = nullptr;
    Rect laidOut;
};

TEST_F(PanelMoveInTest, SlidesFromTheOffsetBackToTheLaidOutPlace) {
    TweenOptions options;
    options.ease = Ease::EaseOutBack;
    Tween::MoveIn(rect, {0, -600}, 0.5f, options);
    EXPECT_EQ(rect->anchoredPosition, Vector2(120, -560));  // at the offset at once
    engine.StepSeconds(0.25f);
    // EaseOutBack overshoots, so half way through the test asks only that the panel has left its
    // start.
    EXPECT_GT(rect->anchoredPosition.y, -560.0f);
    engine.StepSeconds(0.25f);
    EXPECT_EQ(rect->anchoredPosition.x, 120.0f);
    EXPECT_EQ(rect->anchoredPosition.y, 40.0f);
    EXPECT_EQ(rect->screenRect().position(), laidOut.position());
}

TEST_F(PanelMoveInTest, RestartedMidSlideKeepsTheLaidOutPlace) {
    Tween::MoveIn(rect, {0, -600}, 0.5f);
    engine.StepSeconds(0.25f);
    Tween::MoveIn(rect, {-800, 0}, 0.5f);
    // The new offset is added to the laid-out place, 120 - 800 = -680, and y is back at 40.
    // Starting from the half-finished slide would make the panel drift with each restart.
    EXPECT_EQ(rect->anchoredPosition, Vector2(-680, 40));
    engine.StepSeconds(0.5f);
    EXPECT_EQ(rect->anchoredPosition, Vector2(120, 40));
}

TEST_F(PanelMoveInTest, ComponentSlidesInOverAPausedGame) {
    auto* moveIn = rect->gameObject()->AddComponent<PanelMoveIn>();
    moveIn->fromOffset = {0, 500};
    moveIn->duration = 0.4f;
    Time::SetTimeScale(0);
    rect->gameObject()->SendMessage("Play");  // as a button binding or a controller would
    EXPECT_TRUE(moveIn->isPlaying());
    EXPECT_EQ(rect->anchoredPosition, Vector2(120, 540));
    engine.StepSeconds(0.4f);
    EXPECT_FALSE(moveIn->isPlaying());
    EXPECT_EQ(rect->anchoredPosition, Vector2(120, 40));

    // On game time it waits for the game.
    moveIn->realTime = false;
    moveIn->Play();
    engine.StepSeconds(0.4f);
    // The time scale is still 0, so the panel waits at its offset, 40 + 500.
    EXPECT_EQ(rect->anchoredPosition, Vector2(120, 540));
}

TEST_F(PanelMoveInTest, WithoutARectTransformItSaysSo) {
    GameObject* plain = GameObject::Create("plain");
    auto* moveIn = plain->AddComponent<PanelMoveIn>();
    // Capturing starts after the component is added, so the warning counted comes from Play.
    LogCapture log;
    moveIn->Play();
    EXPECT_FALSE(moveIn->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning, "needs a RectTransform"), 1);
}

}  // namespace
}  // namespace strike
