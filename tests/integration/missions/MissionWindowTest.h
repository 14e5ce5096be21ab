#pragma once
// A real window on the game's own data, for screenshots of the missions: the interface system
// for the on-screen controls, the game's classes, scenes, templates and animation clips, and
// an in-memory preference store.
#include <filesystem>
#include <string>

#include "engine/animation/AnimationSystem.h"
#include "engine/data/AnimationFiles.h"
#include "engine/data/GameData.h"
#include "engine/ui/UISystem.h"
#include "game/GameTypes.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "tests/support/WindowTestKit.h"

namespace strike::testkit {

class MissionWindowTest : public WindowTest {
  protected:
    static inline const std::filesystem::path kGameData =
        std::filesystem::path(STRIKE_SOURCE_DIR) / "data";

    // Screenshots go to /tmp/strike_<folder>/.
    explicit MissionWindowTest(std::string folder) : WindowTest(std::move(folder)) {}
    void AddSystems() override { engine->GetSystem<UISystem>(); }
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        RegisterGameTypes();
        PlayerPrefs::Use(&store);
        UseGameData(*engine, kGameData);
        LoadAnimationFiles(engine->GetSystem<AnimationSystem>().library(),
                           kGameData / "animations");
    }
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    MemoryPrefsStore store;
};

}  // namespace strike::testkit
