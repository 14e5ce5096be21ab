/*
 * Checks how clips and controllers are built from JSON in two stages: ClipFromJson and
 * ControllerFromJson reject a wrong shape with an error text, and Validate() then lists what is
 * wrong in a value that did parse. The table tests pair one fault with a fragment of the message
 * it must produce. The fixture tests at the end go through AnimationLibrary, where an entry that
 * fails is logged and left out while its neighbours still load, and where a clip added under a
 * used name replaces the old one.
 */
#include "engine/animation/AnimationJson.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AnimationTestKit.h"

namespace strike {
namespace {

using nlohmann::json;

TEST(AnimationJsonTest, ClipReadsItsCurvesAndDefaults) {
    const json j = json::parse(R"({
        "name": "Recoil", "wrap": "loop",
        "curves": [
            {"path": "Arms/Gun", "property": "localPosition.z", "interpolation": "smooth",
             "keys": [[0, 0], [0.1, -0.04, 0, 0], [0.3, 0]]},
            {"type": "KickProbe", "property": "pitch", "keys": [[0, 0], [0.5, 1]]}
        ]})");
    std::string error;
    const std::optional<AnimationClip> clip = ClipFromJson(j, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, "Recoil");
    EXPECT_EQ(clip->wrapMode, WrapMode::Loop);
    EXPECT_FLOAT_EQ(clip->length, 0.5f);  // the last key when no length is given
    ASSERT_EQ(clip->curves.size(), 2u);
    const ClipCurve& pose = clip->curves[0];
    EXPECT_EQ(pose.path, "Arms/Gun");
    // The first curve gives no "type", which makes it a transform curve. The second names a
    // component type but no "path", and that reads as an empty string.
    EXPECT_TRUE(pose.drivesTransform());
    EXPECT_EQ(pose.curve.interpolation(), CurveInterpolation::Smooth);
    // Smooth keys without tangents get the computed ones, as a code-built smooth curve does.
    const AnimationCurve same = AnimationCurve::Smooth({{0, 0}, {0.1f, -0.04f}, {0.3f, 0}});
    // The middle key spells out tangents of 0, which is also what Smooth computes there because
    // both neighbours sit at 0. The samples lie between the keys, where a wrong tangent would
    // show; at the keys themselves the curves would agree anyway.
    for (float t : {0.05f, 0.2f, 0.25f}) EXPECT_FLOAT_EQ(pose.curve.Evaluate(t), same.Evaluate(t));
    const ClipCurve& field = clip->curves[1];
    EXPECT_EQ(field.type, "KickProbe");
    EXPECT_EQ(field.path, "");
    EXPECT_FLOAT_EQ(field.curve.Evaluate(0.25f), 0.5f);  // linear by default
    EXPECT_TRUE(clip->Validate().empty());
}

TEST(AnimationJsonTest, BadClipsNameTheirProblem) {
    // Each fragment is looked up inside the error, so the wording around it may change but these
    // words must stay. "ClampForever" and "linear, smooth" make sure that an unknown word is
    // answered with the accepted ones, and "curve 0, key 0" that a bad key is located by
    // zero-based indices.
    const struct {
        const char* text;
        const char* fragment;
    } cases[] = {
        {R"([1, 2])", "expected an object"},
        {R"({"curves": []})", "needs \"name\""},
        {R"({"name": "A", "length": "long"})", "\"length\" must be a number"},
        {R"({"name": "A", "wrap": "forever"})", "ClampForever"},
        {R"({"name": "A", "curves": [{"property": "localPosition.x"}]})", "needs \"keys\""},
        {R"({"name": "A", "curves": [{"property": "localPosition.x", "keys": [[0]]}]})",
         "curve 0, key 0"},
        {R"({"name": "A", "curves": [{"keys": [[0, 1]]}]})", "needs \"property\""},
        {R"({"name": "A", "curves": [{"property": "p", "keys": [], "interpolation": "cubic"}]})",
         "linear, smooth"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case keeps an earlier message from satisfying a later check.
        std::string error;
        EXPECT_FALSE(ClipFromJson(json::parse(c.text), error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(AnimationJsonTest, ValidationCatchesWhatTheShapeAllows) {
    // These inputs have the right shape, so parsing must succeed and only Validate() may object.
    // An empty "keys" array belongs here, whereas a missing "keys" is already a parse error in the
    // test above.
    const struct {
        const char* text;
        const char* fragment;
    } cases[] = {
        {R"({"name": "A", "length": -1, "curves": []})", "length"},
        {R"({"name": "A", "curves": [{"property": "localPosition.w", "keys": [[0, 1]]}]})",
         "localPosition, localEulerAngles or localScale"},
        {R"({"name": "A", "curves": [{"property": "localScale.y", "keys": [[1, 1], [0, 2]]}]})",
         "time order"},
        {R"({"name": "A", "curves": [{"property": "localScale.y", "keys": []}]})", "no keys"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto clip = ClipFromJson(json::parse(c.text), error);
        ASSERT_TRUE(clip) << error;
        const auto problems = clip->Validate();
        // Exactly one problem is expected, so a single fault must not set off follow-up reports,
        // and the empty "curves" of the first case must not count as a fault.
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_NE(problems[0].find(c.fragment), std::string::npos) << problems[0];
    }
}

TEST(AnimationJsonTest, ControllerReadsStatesBlendsAndTransitions) {
    const json j = json::parse(R"({
        "name": "Soldier", "defaultState": "Move",
        "parameters": [{"name": "Speed", "type": "float", "default": 0.5},
                       {"name": "Aim", "type": "bool", "default": true},
                       {"name": "Fire", "type": "trigger"}],
        "states": [{"name": "Move", "blend": {"parameter": "Speed", "motions": [
                        {"clip": "idle", "threshold": 0}, {"clip": "run", "threshold": 3}]}},
                   {"name": "Aim", "clip": "aim", "speed": 2}],
        "transitions": [{"from": "Move", "to": "Aim", "duration": 0.1,
                         "conditions": [{"parameter": "Aim", "mode": "true"},
                                        {"parameter": "Speed", "mode": "less", "value": 1}]},
                        {"from": "Any State", "to": "Move", "hasExitTime": true, "exitTime": 0.9}]
    })");
    std::string error;
    const auto c = ControllerFromJson(j, error);
    ASSERT_TRUE(c) << error;
    // The second transition has no conditions and still passes, because its exit time holds it
    // back. One with neither is rejected in the next test.
    EXPECT_TRUE(c->Validate().empty());
    EXPECT_EQ(c->DefaultStateIndex(), 0);
    ASSERT_EQ(c->parameters.size(), 3u);
    EXPECT_EQ(c->parameters[1].type, AnimatorParameterType::Bool);
    // Defaults are stored as floats whatever the parameter type, so a JSON true becomes 1.
    EXPECT_EQ(c->parameters[1].defaultValue, 1.0f);
    EXPECT_EQ(c->parameters[2].type, AnimatorParameterType::Trigger);
    ASSERT_EQ(c->states[0].blend.size(), 2u);
    EXPECT_EQ(c->states[0].blendParameter, "Speed");
    EXPECT_EQ(c->states[1].speed, 2.0f);
    ASSERT_EQ(c->transitions.size(), 2u);
    EXPECT_EQ(c->transitions[0].conditions[1].mode, ConditionMode::Less);
    // The condition's JSON "value" ends up in `threshold`.
    EXPECT_EQ(c->transitions[0].conditions[1].threshold, 1.0f);
    EXPECT_FLOAT_EQ(c->transitions[0].duration, 0.1f);
    EXPECT_TRUE(c->transitions[1].hasExitTime);
    EXPECT_EQ(c->transitions[1].from, AnimatorTransition::kAnyState);
}

TEST(AnimationJsonTest, ControllerProblemsAreSpelledOut) {
    // Builds a controller that must be free of problems itself, even with no default state named
    // and no clips on its states, because each case below expects its one edit to account for the
    // only problem.
    auto base = [] {
        AnimatorController c;
        c.name = "Hero";
        c.AddParameter("Selected", AnimatorParameterType::Bool);
        c.AddParameter("Speed", AnimatorParameterType::Float);
        c.AddState("Idle");
        c.AddState("Pose");
        return c;
    };
    const struct {
        // A lambda converts to this plain function pointer only if it captures nothing, so an edit
        // has to do its work through the controller passed in.
        void (*edit)(AnimatorController&);
        const char* fragment;
    } cases[] = {
        {[](AnimatorController& c) { c.AddTransition("Idle", "Nowhere", {{"Selected"}}); },
         "no state 'Nowhere'"},
        {[](AnimatorController& c) { c.AddTransition("Idle", "Pose", {{"Missing"}}); },
         "no parameter 'Missing'"},
        {[](AnimatorController& c) {
             // "Selected" is a bool, so comparing it with Greater is a type mismatch although the
             // parameter exists.
             c.AddTransition("Idle", "Pose", {{"Selected", ConditionMode::Greater, 1}});
         },
         "does not fit its type"},
        {[](AnimatorController& c) { c.AddTransition("Idle", "Pose", {}); }, "fire every frame"},
        {[](AnimatorController& c) {
             // states[1] is "Pose". The blend parameter exists but is a bool, which separates this
             // case from a missing name.
             c.states[1].blendParameter = "Selected";
             c.states[1].blend = {{"walk", 0}};
         },
         "not a float parameter"},
        {[](AnimatorController& c) { c.defaultState = "Gone"; }, "default state 'Gone'"},
        {[](AnimatorController& c) { c.AddState("Idle"); }, "declared twice"},
    };
    for (const auto& k : cases) {
        AnimatorController c = base();
        k.edit(c);
        const auto problems = c.Validate();
        ASSERT_EQ(problems.size(), 1u) << k.fragment;
        EXPECT_NE(problems[0].find(k.fragment), std::string::npos) << problems[0];
    }
}

class AnimationLibraryTest : public testkit::AnimationFixture {};

TEST_F(AnimationLibraryTest, LoadsAGoodDocumentAndSkipsBadEntries) {
    LogCapture log;
    const int added = library.LoadJsonText(R"({
        "clips": [{"name": "Up", "curves": [{"type": "KickProbe", "property": "pitch",
                                               "keys": [[0, 0], [1, 1]]}]},
                  {"name": "Broken", "curves": [{"property": "localPosition.q", "keys": [[0, 0]]}]},
                  {"curves": []}],
        "controllers": [{"name": "Hero", "states": [{"name": "Idle", "clip": "Up"}]},
                        {"name": "Empty"}]
    })",
                                           "hero.json");
    // Clips and controllers are counted together: "Up" and "Hero" make 2.
    EXPECT_EQ(added, 2);
    EXPECT_TRUE(library.FindClip("Up"));
    EXPECT_FALSE(library.FindClip("Broken"));
    EXPECT_TRUE(library.FindController("Hero"));
    EXPECT_FALSE(library.FindController("Empty"));
    // One error for each rejected entry, naming the source: "Broken" for its property, the clip
    // without a name, and the controller without states.
    EXPECT_EQ(log.Count(LogLevel::Error, "hero.json"), 3);
    EXPECT_EQ(log.Count(LogLevel::Error, "Broken"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "has no states"), 1);

    EXPECT_EQ(library.LoadJsonText("{ not json", "bad.json"), 0);
    EXPECT_TRUE(log.Contains("bad.json: not valid JSON"));
}

TEST_F(AnimationLibraryTest, ReplacingAClipLeavesPlayersWithTheOldOne) {
    ASSERT_TRUE(library.AddClip(testkit::Hold("Pose", 1)));
    const auto first = library.FindClip("Pose");
    ASSERT_TRUE(library.AddClip(testkit::Hold("Pose", 2)));
    // The second AddClip has to put a new clip under the name instead of overwriting the shared
    // one. Whoever took the first handle keeps a clip that still evaluates to 1, so a replacement
    // can't change a clip in the middle of playback.
    EXPECT_NE(library.FindClip("Pose"), first);
    EXPECT_FLOAT_EQ(first->curves[0].curve.Evaluate(0), 1.0f);
    EXPECT_EQ(library.clipCount(), 1u);
}

}  // namespace
}  // namespace strike
