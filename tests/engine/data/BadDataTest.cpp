/*
 * Loads the deliberately faulty "bad" fixture through a real engine and checks both what is
 * reported and what survives. Control runs from the scene manager into the data source, whose last
 * report holds the errors with their JSON paths, while a log capture sees the same errors as text.
 * The tests then look at the live objects to show that a fault costs no more than the value, key
 * or object it sits in. The template test skips scenes and calls the library directly with its own
 * report, which it clears between steps so that counts stay separate.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataSceneSource.h"
#include "engine/data/GameData.h"
#include "engine/data/TemplateLibrary.h"
#include "tests/engine/data/TestComponents.h"

namespace strike::test {
namespace {

// The "bad" fixture: Broken.json holds one of each fault among good values; Loop, Garbled
// and Sentry are a self-placing, an unparsable and a valid template.
class BadDataTest : public ::testing::Test {
  protected:
    // The component types have to be registered before a scene that names them is loaded. The
    // returned source is kept because its last report is what the scene tests read.
    void SetUp() override {
        RegisterTestTypes();
        source = UseGameData(engine, FixtureDir("bad"));
    }
    EngineContext engine;
    std::shared_ptr<DataSceneSource> source;
};

TEST_F(BadDataTest, EachFaultIsOneErrorAtItsPathAndTheRestLoads) {
    LogCapture log;
    ASSERT_TRUE(engine.scenes().LoadNow("Broken"));
    const std::vector<DataError>& errors = source->lastReport().errors();

    struct Expected {
        const char* path;
        const char* fragment;
    };
    // Paths follow JSON Pointer, where a slash inside a key is written "~1": "Arms~1Nothing" is
    // the single key "Arms/Nothing". The double slash in "/overrides//Rifle" is an empty key
    // followed by "Rifle".
    const Expected expected[] = {
        {"/objects/0/layer", "unknown layer \"NoSuchLayer\""},
        {"/objects/0/positon", "unknown key \"positon\""},
        {"/objects/1/position", "element 1: expected a number"},
        {"/objects/1/components/Nonexistent", "unknown component \"Nonexistent\""},
        {"/objects/1/components/Trooper/walkSped", "unknown field \"walkSped\" of Trooper"},
        {"/objects/1/components/Trooper/hitPoints", "expected a whole number"},
        {"/objects/1/components/Trooper/walkSpeed", "out of range for a float"},
        {"/objects/1/components/Trooper/mood", "unknown value \"Sleepy\"; use one of Calm"},
        {"/objects/1/components/Trooper/shout", "no AudioClip asset named \"NoSuchClip\""},
        {"/objects/1/components/Trooper/head/ref", "no object at \"/Nobody\""},
        {"/objects/1/components/Trooper/gun", "\"Player\" has no Rifle component"},
        {"/objects/1/components/Trooper/route/1/ref", "no object with \"id\": \"ghost\""},
        {"/objects/2/id", "id \"guard\" is already used at /objects/1/id"},
        {"/objects/3/template", "no template named \"Ghost\""},
        {"/objects/4/components/Trooper", "already gives Sentry a Trooper"},
        {"/objects/4/overrides/Arms~1Nothing", "no child \"Arms/Nothing\""},
        {"/objects/4/overrides//Rifle", "Sentry has no Rifle to override"},
        {"/objects/5/components/Commander/pack/0/template", "no template named \"Phantom\""},
        {"/objects/5/components/Commander/player/component", "holds an object, not a component"},
        {"/objects/5/components/Commander/leaderGun/component", "\"Trooper\" is not a Rifle"},
        {"/objects/5/components/Commander/leader/template", "optional \"component\""},
    };
    // Equal sizes together with one match per row mean that no error is left over, so a new fault
    // in Broken.json needs a new row here.
    EXPECT_EQ(errors.size(), std::size(expected));
    for (const Expected& e : expected) {
        int matches = 0;
        for (const DataError& error : errors)
            if (error.jsonPath == e.path && error.message.find(e.fragment) != std::string::npos)
                ++matches;
        EXPECT_EQ(matches, 1) << e.path << ": " << e.fragment;
        // The ": " after the path keeps a short path from matching a longer one:
        // "/objects/4/components/Trooper: " does not match a line about a field below that
        // component.
        EXPECT_EQ(log.Count(LogLevel::Error, std::string("Broken.json: ") + e.path + ": "), 1)
            << e.path;
    }

    // Everything that was right still loaded; a bad object key skips only that key.
    std::vector<std::string> roots;
    for (GameObject* r : SceneManager::GetActiveScene().GetRootGameObjects())
        roots.push_back(r->name);
    // The paths above reach /objects/5, yet five roots come out. The entry with the unknown
    // template yields no object, while the one whose id was already used is still created.
    EXPECT_EQ(roots, (std::vector<std::string>{"Player", "Guard", "Copy", "Sentry", "Boss"}));
    EXPECT_EQ(GameObject::Find("Player")->layer, 0);
    GameObject* guard = GameObject::Find("Guard");
    // One bad element refuses the whole vector, so the position stays at its default instead of
    // being partly filled.
    EXPECT_EQ(guard->transform()->position(), Vector3());
    Trooper* t = guard->GetComponent<Trooper>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->callSign, "Bravo");
    // The value given was out of range for a float, so this is the field's default.
    EXPECT_FLOAT_EQ(t->walkSpeed, 1.0f);
    EXPECT_EQ(t->hitPoints, 100);
    EXPECT_FALSE(t->gun);
    // A reference that can't be resolved keeps its slot as null. The list stays two long and the
    // indexes of the good entries do not shift.
    ASSERT_EQ(t->route.size(), 2u);
    EXPECT_EQ(t->route[0].get(), guard);
    EXPECT_FALSE(t->route[1]);
    GameObject* sentry = GameObject::Find("Sentry");
    // The refused Trooper block must not add a second component beside the one from the template.
    EXPECT_EQ(sentry->GetComponents<Trooper>().size(), 1u);
    EXPECT_FLOAT_EQ(sentry->GetComponent<Trooper>()->walkSpeed, 3.0f);
    Commander* boss = GameObject::Find("Boss")->GetComponent<Commander>();
    ASSERT_EQ(boss->pack.size(), 1u);
    EXPECT_FALSE(boss->pack[0]);
    EXPECT_FALSE(boss->player);
    EXPECT_FALSE(boss->leader);
}

TEST_F(BadDataTest, UnparsableSceneSaysWhereAndSwitchesToAnEmptyScene) {
    // Loading a scene with roots and many errors first gives the next load something to clear
    // away: both the old objects and the old report must be gone afterwards.
    engine.scenes().LoadNow("Broken");
    ASSERT_TRUE(SceneManager::LoadScene("Unparsable"));
    // LoadNow above needs no frame, but after LoadScene the test steps one before it looks at the
    // active scene.
    engine.StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Unparsable");
    EXPECT_TRUE(SceneManager::GetActiveScene().roots().empty());
    ASSERT_EQ(source->lastReport().count(), 1u);
    const DataError& e = source->lastReport().errors()[0];
    // An empty path means the document as a whole, since text that does not parse has no element
    // to point at. The position is in the message instead.
    EXPECT_EQ(e.jsonPath, "");
    EXPECT_NE(e.message.find("line 2"), std::string::npos) << e.message;
}

TEST_F(BadDataTest, BrokenTemplatesReportOnceAndSayWhyWhenAsked) {
    TemplateLibrary& library = engine.GetSystem<TemplateLibrary>();
    DataReport report;

    // A template inside itself is cut at the inner placement; the rest of it loads.
    GameObject* loop = library.Get("Loop", report);
    ASSERT_NE(loop, nullptr);
    // The inner placement of Loop is dropped, so the outer object is left without children rather
    // than the whole template being refused.
    EXPECT_EQ(loop->transform()->childCount(), 0);
    ASSERT_EQ(report.count(), 1u);
    EXPECT_EQ(report.errors()[0].jsonPath, "/children/0/template");
    EXPECT_NE(report.errors()[0].message.find("contains itself (Loop > Loop)"), std::string::npos);

    report.Clear();
    EXPECT_EQ(library.Get("Garbled", report), nullptr);
    // The second request returns null again but adds nothing to the report, so a broken template
    // used in many places is reported once.
    EXPECT_EQ(library.Get("Garbled", report), nullptr);
    ASSERT_EQ(report.count(), 1u);
    EXPECT_NE(report.errors()[0].file.find("Garbled.json"), std::string::npos);
    EXPECT_NE(library.WhyMissing("Garbled").find("failed to load"), std::string::npos);

    report.Clear();
    EXPECT_EQ(library.Get("Absent", report), nullptr);
    // Get stays silent about a template that does not exist. A caller that wants an error must
    // take the text from WhyMissing and report it at its own path.
    EXPECT_TRUE(report.empty());
    EXPECT_NE(library.WhyMissing("Absent").find("no template named \"Absent\""), std::string::npos);
}

}  // namespace
}  // namespace strike::test
