/*
 * Checks how key and axis bindings are read: first from the game's config, then from an optional
 * controls.json in the player's data directory that replaces single entries. Each test loads or
 * applies JSON to the ControlBindings system of an engine and reads the bindings back, mostly as
 * text through KeysOf. Bad input must not stop the loading, so those tests capture the log and
 * count the warnings as well as checking which bindings remain.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/data/Config.h"
#include "engine/input/KeyNames.h"
#include "game/player/ControlBindings.h"
#include "tests/platform/prefs/TempDir.h"

namespace strike {
namespace {

// Built from the source directory given at compile time, so the tests find the file from any
// working directory.
const std::filesystem::path kGameConfig =
    std::filesystem::path(STRIKE_SOURCE_DIR) / "data" / "config.json";

// Joins the inputs of an action in their bound order, so a comparison also checks that order. A
// key appears by name and an axis with the sign of its direction, as in "Mouse0 +Right Trigger".
std::string KeysOf(const ControlBindings& bindings, PlayerAction action) {
    std::string out;
    for (const BoundInput& input : bindings.Inputs(action)) {
        if (!out.empty()) out += " ";
        // An input without a key is an axis. The key name is turned into a std::string so that
        // both branches have the same type.
        out += input.key != KeyCode::None ? std::string(KeyCodeName(input.key))
                                          : (input.direction > 0 ? "+" : "-") + input.axis;
    }
    return out;
}

TEST(ControlBindingsTest, TheGamesConfigBindsEveryActionCleanly) {
    EngineContext engine;
    test::TempDir dataDir;  // no player file
    LogCapture log;
    ControlBindings& bindings = engine.GetSystem<ControlBindings>();
    bindings.Load(Config::Load(kGameConfig), dataDir.Path());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // The actions are numbered from 0 without gaps, so a newly added action that the config
    // forgets fails here under its own name.
    for (int i = 0; i < kPlayerActionCount; ++i)
        EXPECT_FALSE(bindings.Inputs(static_cast<PlayerAction>(i)).empty())
            << ControlBindings::Name(static_cast<PlayerAction>(i));
    EXPECT_EQ(KeysOf(bindings, PlayerAction::Fire), "Mouse0 +Right Trigger");
    EXPECT_EQ(bindings.KeyName(PlayerAction::CaptureMouse), "L");
    EXPECT_EQ(bindings.axes().lookX, "Right Stick X");
    EXPECT_GT(bindings.mouseLook(), 0);
    EXPECT_GT(bindings.stickLook(), 0);
}

TEST(ControlBindingsTest, ThePlayersOwnFileReplacesWhatItNames) {
    EngineContext engine;
    test::TempDir dataDir;
    // The text contains a comment line on purpose, since a player's file may have them. A named
    // action loses its whole default list: "fire" ends up with Mouse1 alone, without the trigger.
    test::WriteFile(dataDir.Path() / "controls.json", R"({
        // left-handed
        "actions": {"forward": ["UpArrow", "I"], "fire": ["Mouse1"]},
        "mouseLook": 0.3
    })");
    ControlBindings& bindings = engine.GetSystem<ControlBindings>();
    bindings.Load(Config::Load(kGameConfig), dataDir.Path());
    EXPECT_EQ(KeysOf(bindings, PlayerAction::Forward), "UpArrow I");
    EXPECT_EQ(KeysOf(bindings, PlayerAction::Fire), "Mouse1");
    EXPECT_EQ(KeysOf(bindings, PlayerAction::Back), "S");  // not named: the game's
    EXPECT_FLOAT_EQ(bindings.mouseLook(), 0.3f);
    // Still the game's 150, because the player's file names mouseLook but not stickLook.
    EXPECT_FLOAT_EQ(bindings.stickLook(), 150);

    // A broken player file leaves the game's bindings.
    test::WriteFile(dataDir.Path() / "controls.json", "{\"actions\": ");
    LogCapture log;
    // A fresh engine has none of the bindings of the first load, so the "W" found below must come
    // from the game's config.
    EngineContext other;
    ControlBindings& again = other.GetSystem<ControlBindings>();
    again.Load(Config::Load(kGameConfig), dataDir.Path());
    EXPECT_EQ(log.Count(LogLevel::Warning, "controls.json"), 1);
    EXPECT_EQ(KeysOf(again, PlayerAction::Forward), "W");
}

TEST(ControlBindingsTest, BadEntriesAreReportedWhereTheyAreAndSkipped) {
    EngineContext engine;
    // No config is loaded, so the bindings start out empty. The cases share this one object, and
    // each is judged by its warnings alone.
    ControlBindings& bindings = engine.GetSystem<ControlBindings>();
    struct Case {
        const char* json;
        const char* where;
    };
    // The second field is the path of the bad value inside the JSON, with list positions counted
    // from 0. "Spacebar" as the second entry of "jump" is therefore /actions/jump/1, and a
    // document that is no object at all is reported at the root.
    const Case cases[] = {
        {R"({"actions": {"jump": ["Space", "Spacebar"]}})", "/actions/jump/1"},
        {R"({"actions": {"jump": ["Space", 7]}})", "/actions/jump/1"},
        {R"({"actions": {"jump": ["+", "Space"]}})", "/actions/jump/0"},
        {R"({"actions": {"fly": ["Space"]}})", "/actions/fly"},
        {R"({"actions": {"jump": "Space"}})", "/actions/jump"},
        {R"({"actions": []})", "/actions"},
        {R"({"axes": {"moveZ": "Left Stick X"}})", "/axes/moveZ"},
        {R"({"axes": {"moveX": 3}})", "/axes/moveX"},
        {R"({"mouseLook": -1})", "/mouseLook"},
        {R"({"stickLook": "fast"})", "/stickLook"},
        {R"({"keys": {}})", "/keys"},
        {R"([1])", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        bindings.Apply(ParseDataText("test", c.json).root, "controls.json");
        // The first count rules out further warnings, and the second checks that the single one
        // names the file and the place.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning, std::string("controls.json: ") + c.where + ":"), 1);
    }
    // What was good in a list stays.
    bindings.Apply(ParseDataText("t", R"({"actions": {"jump": ["Spacebar", "Space"]}})").root,
                   "controls.json");
    // The bad entry comes first in the list, so this shows that reading goes on after it.
    EXPECT_EQ(KeysOf(bindings, PlayerAction::Jump), "Space");
    EXPECT_FLOAT_EQ(bindings.mouseLook(), 0);  // the refused -1 did not land
}

}  // namespace
}  // namespace strike
