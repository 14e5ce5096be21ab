/*
 * Feeds small JSON objects to the field reader and looks at the component they were read into. A
 * value that fits lands in the field. One that does not adds an error with its path to the shared
 * report and leaves the field as the class set it. The table tests expect at most one error per
 * row and clear the report before the next, since it lasts for the whole test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/EngineContext.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/DataReport.h"
#include "engine/data/FieldReader.h"
#include "tests/engine/data/TestComponents.h"

namespace strike::test {
namespace {

class FieldReaderTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterTestTypes(); }
    // A fresh Trooper with the fields of `text` read into it.
    Trooper* Read(const char* text) {
        // A new object for each call means that no value from one table row can hide a failure in
        // the next.
        Trooper* t = GameObject::Create("T")->AddComponent<Trooper>();
        // The reader lives for one call but writes to the fixture's report, so errors add up until
        // the test clears them.
        FieldReader reader("values.json", report, engine.GetSystem<AssetRegistry>());
        // The last argument is the path that field names are added to, so an error on a top-level
        // field reads "/walkSpeed".
        reader.ReadFields(*t, DataJson::parse(text), "");
        return t;
    }
    EngineContext engine;
    DataReport report;
};

TEST_F(FieldReaderTest, ReadsEveryKindOfValue) {
    struct Case {
        const char* json;
        std::function<void(const Trooper&)> check;
    };
    // Several kinds take more than one form. Three numbers for a rotation are Euler angles, while
    // four are a quaternion that gets normalised: [0, 0, 0, 2] becomes the identity. An enum takes
    // its name or its number. A mask mixes layer names and numbers: Default is bit 0, 4 is bit 4
    // and UI is bit 5, giving 0b110001. "look.tint" reaches the same field as the nested form, and
    // #336699 is 51, 102 and 153 out of 255, so 0.2, 0.4 and 0.6, with alpha 1.
    const Case cases[] = {
        {R"({"walkSpeed": 2})", [](const Trooper& t) { EXPECT_FLOAT_EQ(t.walkSpeed, 2); }},
        {R"({"hitPoints": 7.0})", [](const Trooper& t) { EXPECT_EQ(t.hitPoints, 7); }},
        {R"({"aggressive": true})", [](const Trooper& t) { EXPECT_TRUE(t.aggressive); }},
        {R"({"callSign": "Bravo"})", [](const Trooper& t) { EXPECT_EQ(t.callSign, "Bravo"); }},
        {R"({"screenOffset": [1, -2]})",
         [](const Trooper& t) { EXPECT_EQ(t.screenOffset, Vector2(1, -2)); }},
        {R"({"aimOffset": [1, 2, 3.5]})",
         [](const Trooper& t) { EXPECT_EQ(t.aimOffset, Vector3(1, 2, 3.5f)); }},
        {R"({"headTurn": [10, 90, 0]})",
         [](const Trooper& t) { EXPECT_EQ(t.headTurn, Quaternion::Euler(10, 90, 0)); }},
        {R"({"headTurn": [0, 0, 0, 2]})",
         [](const Trooper& t) { EXPECT_EQ(t.headTurn, Quaternion::identity()); }},
        {R"({"mood": "Angry"})", [](const Trooper& t) { EXPECT_EQ(t.mood, Mood::Angry); }},
        {R"({"mood": 5})", [](const Trooper& t) { EXPECT_EQ(t.mood, Mood::Angry); }},
        {R"({"sightMask": ["Default", 4, "UI"]})",
         [](const Trooper& t) { EXPECT_EQ(t.sightMask.value, 0b110001u); }},
        {R"({"sightMask": -1})",
         [](const Trooper& t) { EXPECT_EQ(t.sightMask, LayerMask::Everything()); }},
        {R"({"look": {"tint": [0.5, 0.25, 1]}})",
         [](const Trooper& t) { EXPECT_EQ(t.look.tint, Color(0.5f, 0.25f, 1, 1)); }},
        {R"({"look.tint": "#336699"})",
         [](const Trooper& t) { EXPECT_EQ(t.look.tint, Color(0.2f, 0.4f, 0.6f, 1)); }},
        {R"({"look": {"shine": 0.5, "tint": "#00000000"}})",
         [](const Trooper& t) {
             EXPECT_FLOAT_EQ(t.look.shine, 0.5f);
             // Eight hex digits include alpha, so this colour is fully transparent, whereas six
             // digits leave alpha at 1.
             EXPECT_EQ(t.look.tint, Color::clear());
         }},
        {R"({"ammo": [30, 60]})",
         [](const Trooper& t) {
             // A list shorter than the fixed array is no error, and the slot that was not given is
             // 0.
             EXPECT_EQ(t.ammo, (std::array<int, 3>{30, 60, 0}));
         }},
        {R"({"shout": "Coin"})",
         [](const Trooper& t) {
             // A failed ASSERT leaves only this lambda: it prevents the null dereference below,
             // and the remaining rows still run.
             ASSERT_TRUE(t.shout);
             EXPECT_EQ(t.shout->name, "Coin");
         }},
        {R"({"badge": "Text:Bravo"})",
         [](const Trooper& t) {
             ASSERT_TRUE(t.badge);
             // Here the name is read from the handle itself, while for the clip above it is read
             // through the handle from the asset.
             EXPECT_EQ(t.badge.name, "Text:Bravo");
         }},
        {R"({"shout": null, "route": []})",
         [](const Trooper& t) {
             // For an asset, null is a valid way to say "none" and is not reported as a wrong
             // type.
             EXPECT_FALSE(t.shout);
             EXPECT_TRUE(t.route.empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        c.check(*Read(c.json));
        EXPECT_TRUE(report.empty());
        // Clearing after a non-fatal check keeps an error in one row from failing the rows after
        // it.
        report.Clear();
    }
}

TEST_F(FieldReaderTest, RejectsWrongValuesWithTheirPathAndKeepsTheDefault) {
    struct Case {
        const char* json;
        const char* path;
        const char* fragment;
    };
    // 3e10 is whole but above 2147483647, and 1e39 is above the largest float, about 3.4e38. A bad
    // vector element is reported at the field with the element's index, counted from 0, in the
    // message. An unknown key is reported at the key itself. The enum has gaps: 5 is a value, as
    // the test above shows, but 3 is not.
    const Case cases[] = {
        {R"({"aggressive": 1})", "/aggressive", "expected true or false"},
        {R"({"hitPoints": 2.5})", "/hitPoints", "expected a whole number"},
        {R"({"hitPoints": 3e10})", "/hitPoints", "does not fit a 32-bit int"},
        {R"({"walkSpeed": 1e39})", "/walkSpeed", "out of range for a float"},
        {R"({"walkSpeed": "fast"})", "/walkSpeed", "expected a number"},
        {R"({"aimOffset": [1, 2]})", "/aimOffset", "expected [x, y, z]"},
        {R"({"aimOffset": [1, "2", 3]})", "/aimOffset", "element 1"},
        {R"({"headTurn": [0, 0, 0, 0]})", "/headTurn", "zero quaternion"},
        {R"({"look": {"tint": "#12345"}})", "/look/tint", "\"#rrggbb\""},
        {R"({"mood": "Sleepy"})", "/mood", "use one of Calm, Alert, Angry"},
        {R"({"mood": 3})", "/mood", "3 is not a value of this enum"},
        {R"({"sightMask": ["Nowhere"]})", "/sightMask", "unknown layer \"Nowhere\""},
        {R"({"route": {"ref": "/A"}})", "/route", "expected a list"},
        {R"({"gun": "/Player"})", "/gun", "expected {\"ref\": \"/Path\"}"},
        {R"({"gun": {"ref": "/A", "extra": 1}})", "/gun/extra", "optional \"component\""},
        {R"({"gun": {"template": "Rifle", "ref": 3}})", "/gun/ref", "optional \"component\""},
        {R"({"shout": 3})", "/shout", "expected an asset name for this Asset<AudioClip>"},
        {R"({"shout": "Nope"})", "/shout", "no AudioClip asset named \"Nope\"; known: "},
        {R"({"look": {"glow": 1}})", "/look/glow", "unknown field \"look.glow\""},
        {R"({"walkSpeeed": 1})", "/walkSpeeed", "known: enabled, walkSpeed"},
    };
    // A Trooper that was never read into supplies the expected values, so a changed default in the
    // class needs no change here.
    const Trooper defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const Trooper* t = Read(c.json);
        // This has to be fatal because the lines below index the first error. A row with no error
        // or with two ends the whole test.
        ASSERT_EQ(report.count(), 1u);
        EXPECT_EQ(report.errors()[0].file, "values.json");
        EXPECT_EQ(report.errors()[0].jsonPath, c.path);
        EXPECT_NE(report.errors()[0].message.find(c.fragment), std::string::npos)
            << report.errors()[0].message;
        // The same fields are compared in every row, whichever was refused, so a reader that
        // writes before it checks, or writes to another field, shows up.
        EXPECT_FLOAT_EQ(t->walkSpeed, defaults.walkSpeed);
        EXPECT_EQ(t->hitPoints, defaults.hitPoints);
        EXPECT_EQ(t->aimOffset, defaults.aimOffset);
        EXPECT_EQ(t->mood, defaults.mood);
        EXPECT_EQ(t->look.tint, defaults.look.tint);
        EXPECT_FALSE(t->shout);
        report.Clear();
    }
}

TEST_F(FieldReaderTest, BoundedFieldsTakeOnlyValuesInsideTheirRange) {
    struct Case {
        const char* json;
        const char* path;  // nullptr: taken
        const char* message;
    };
    // The two kinds of bound differ at the ends: beamAngle excludes both 0 and 180, while bulbs
    // accepts both 1 and 8. An unbounded field such as sweep takes even -1e30. A vector is judged
    // as one value and reported at the field, but a list is judged by element, so the second
    // flicker value is reported at "/flicker/1".
    const Case cases[] = {
        {R"({"beamAngle": 179.5, "bulbs": 8, "housing": [0.01, 2, 3], "flicker": [0, 2]})", nullptr,
         nullptr},
        {R"({"bulbs": 1, "sweep": -1e30})", nullptr, nullptr},
        {R"({"beamAngle": 180})", "/beamAngle", "expected a number above 0 and below 180, got 180"},
        {R"({"beamAngle": 0})", "/beamAngle", "expected a number above 0 and below 180, got 0"},
        {R"({"bulbs": 0})", "/bulbs", "expected a number 1 to 8, got 0"},
        {R"({"bulbs": 9})", "/bulbs", "expected a number 1 to 8, got 9"},
        {R"({"housing": [1, 0, 1]})", "/housing", "expected each number above 0, got [1,0,1]"},
        {R"({"housing": [1, 1, -2]})", "/housing", "expected each number above 0, got [1,1,-2]"},
        {R"({"flicker": [0.5, -0.5]})", "/flicker/1", "expected a number at least 0, got -0.5"},
    };
    const Searchlight defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto* light = GameObject::Create("Light")->AddComponent<Searchlight>();
        FieldReader reader("light.json", report, engine.GetSystem<AssetRegistry>());
        reader.ReadFields(*light, DataJson::parse(c.json), "");
        // Accepted rows have changed the fields, so they must skip the comparison with the
        // defaults. Their report is already empty and needs no clearing.
        if (!c.path) {
            EXPECT_TRUE(report.empty());
            continue;
        }
        ASSERT_EQ(report.count(), 1u);
        EXPECT_EQ(report.errors()[0].jsonPath, c.path);
        // The whole message is compared, so rewording a range error means changing this table.
        EXPECT_EQ(report.errors()[0].message, c.message);
        // What is refused keeps the class's default.
        EXPECT_FLOAT_EQ(light->beamAngle, defaults.beamAngle);
        EXPECT_EQ(light->bulbs, defaults.bulbs);
        EXPECT_EQ(light->housing, defaults.housing);
        report.Clear();
    }
}

TEST_F(FieldReaderTest, AnOverlongArrayKeepsWhatFits) {
    const Trooper* t = Read(R"({"ammo": [1, 2, 3, 4]})");
    // The first three values are kept and the fourth is dropped with a single error. A wrong
    // value, by contrast, leaves its field untouched.
    EXPECT_EQ(t->ammo, (std::array<int, 3>{1, 2, 3}));
    ASSERT_EQ(report.count(), 1u);
    EXPECT_NE(report.errors()[0].message.find("at most 3"), std::string::npos);
}

}  // namespace
}  // namespace strike::test
