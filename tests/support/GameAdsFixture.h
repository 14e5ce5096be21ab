#pragma once
// What the tests of the advertising bridge and the menus share: the game's classes, an
// in-memory preference store, a recording phone host, the default config and a log capture,
// around one headless engine stepped at 60 frames a second.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "game/GameTypes.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/RecordingPhoneHost.h"
#include "tests/support/GameConfigScope.h"

namespace strike::testkit {

class GameAdsFixture : public ::testing::Test {
  protected:
    GameAdsFixture() {
        RegisterGameTypes();
        PlayerPrefs::Use(&store);
    }
    ~GameAdsFixture() override { PlayerPrefs::Use(nullptr); }

    // Game seconds at 60 frames a second (1/60 s each while the time scale is 1).
    void Seconds(float s) { engine.StepFrames(int(std::lround(s * 60.0f))); }

    MemoryPrefsStore store;
    GameConfigScope config{"{}"};
    RecordingPhoneHost phone;
    LogCapture log;
    EngineContext engine;
};

}  // namespace strike::testkit
