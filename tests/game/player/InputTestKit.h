#pragma once
// What the player's input tests share: the interface tests' headless 1280 x 720 engine with
// scripted fingers, an in-memory preference store, and builders for the camera rig with its
// look controller and for the player with its InputControl.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/player/InputControl.h"
#include "game/player/SmoothMouseLook.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "tests/engine/ui/UiTestKit.h"

namespace strike::testkit {

class PlayerFixture : public UiFixture {
  protected:
    static constexpr float kWidth = 1280;
    static constexpr float kHeight = 720;

    PlayerFixture() {
        RegisterGameTypes();
        PlayerPrefs::Use(&store);
    }
    ~PlayerFixture() override { PlayerPrefs::Use(nullptr); }

    // "!!!FPS Camera" at eye height, facing +Z, with its look controller, and the tagged
    // main camera as its child.
    SmoothMouseLook* MakeLookRig(float sensitivity = 2) {
        GameObject* rig = GameObject::Create("!!!FPS Camera");
        rig->transform()->SetPosition({0, 1.6f, 0});
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetParent(rig->transform(), false);
        cam->AddComponent<Camera>();
        SmoothMouseLook* look = rig->AddComponent<SmoothMouseLook>();
        look->sensitivity = sensitivity;
        return look;
    }
    InputControl* MakePlayer() {
        GameObject* player = GameObject::Create("Player");
        player->tag = "Player";
        return player->AddComponent<InputControl>();
    }

    // A finger put down at `from`, dragged right by `dx` pixels (and up by `dy`) in `steps`
    // frames and lifted.
    void Drag(int finger, Vector2 from, float dx, float dy = 0, int steps = 5) {
        Down(finger, from);
        for (int i = 1; i <= steps; ++i)
            MoveTo(finger, from + Vector2(dx, dy) * (float(i) / float(steps)));
        Up(finger);
    }

    MemoryPrefsStore store;
};

}  // namespace strike::testkit
