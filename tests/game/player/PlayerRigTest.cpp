// The rig as a whole: how it comes to rest and where the view sits.
#include "tests/game/player/PlayerTestKit.h"

namespace strike {
namespace {

using testkit::PlayerSceneTest;

class PlayerRigTest : public PlayerSceneTest {};

TEST_F(PlayerRigTest, DropsOntoTheFloorAndLooksFromEyeHeight) {
    testkit::Rig rig = SpawnRig({0, 1.5f, 0});
    Seconds(2);
    const float feet = rig.player->transform()->position().y - rig.capsule->height() / 2;
    EXPECT_NEAR(feet, 0, 0.03f);
    EXPECT_TRUE(rig.walker->grounded);
    EXPECT_FLOAT_EQ(rig.capsule->height(), 2.0f);
    EXPECT_NEAR(rig.camera->position().y, 1.84f, 0.03f);
    // The root handed its children to the scene.
    EXPECT_EQ(rig.player->transform()->parent(), nullptr);
    EXPECT_NE(GameObject::Find("!!!FPS Camera/Main Camera"), nullptr);
    EXPECT_EQ(GameObject::Find("FPS Player"), nullptr);
}

}  // namespace
}  // namespace strike
