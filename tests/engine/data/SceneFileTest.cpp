/*
 * Loads a scene and its templates from the fixture folder and checks what comes out: hierarchy,
 * poses, overridden fields, references, shared assets, and templates that stay out of the running
 * scene. Each test gets a fresh engine whose data source is pointed at the fixtures in set-up;
 * tests about the placed objects then load Outpost, step a frame and look objects up by name or
 * path. The expected numbers restate values from the fixture data, so the two must be changed
 * together. Trooper's static awake counter is the one piece of state that outlives a test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataSceneSource.h"
#include "engine/data/GameData.h"
#include "engine/data/TemplateLibrary.h"
#include "tests/engine/data/TestComponents.h"

namespace strike::test {
namespace {

// The "good" fixture: Outpost.json places the Trooper template twice; Trooper holds a Rifle
// template of its own.
class SceneFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTestTypes();
        // The counter is static and tests compare it with absolute values (0, 2, 3), so a count
        // left by an earlier test would make them fail.
        Trooper::awakeCount = 0;
        // Order matters: Outpost gets build index 1, which the asynchronous test loads by number.
        engine.scenes().SetBuildList({"Notice", "Outpost"});
        source = UseGameData(engine, FixtureDir("good"));
    }
    // Returns void because the ASSERT macros leave the enclosing function with a plain return.
    void LoadOutpost() {
        ASSERT_TRUE(SceneManager::LoadScene("Outpost"));
        engine.StepFrames(1);
        ASSERT_EQ(SceneManager::GetActiveScene().name(), "Outpost");
        // The streamed message is evaluated only when the assertion fails, that is when the report
        // has at least one error, so index 0 exists whenever it is read.
        ASSERT_TRUE(source->lastReport().empty()) << source->lastReport().errors()[0].Text();
    }
    // Gives null both when no object has the name and when the object carries no Trooper.
    static Trooper* TrooperOf(const char* name) {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponent<Trooper>() : nullptr;
    }
    static Rifle* RifleOf(const char* name) {
        // The std::string is needed to join the parts, as two C strings cannot be added. "Trooper
        // (1)" becomes "Trooper (1)/Arms/Rifle".
        GameObject* go = GameObject::Find(std::string(name) + "/Arms/Rifle");
        return go ? go->GetComponent<Rifle>() : nullptr;
    }

    EngineContext engine;
    // Kept so that LoadOutpost can read the report of the latest load.
    std::shared_ptr<DataSceneSource> source;
};

TEST_F(SceneFileTest, NestedChildrenKeepTheirKeysAndPoses) {
    LoadOutpost();
    std::vector<std::string> roots;
    for (GameObject* r : SceneManager::GetActiveScene().GetRootGameObjects())
        roots.push_back(r->name);
    // Compares whole vectors, so the order of the roots counts as well as their names.
    EXPECT_EQ(roots, (std::vector<std::string>{"Command", "Player", "Markers", "Trooper (1)",
                                               "Trooper (2)"}));

    GameObject* player = GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->tag, "Player");
    EXPECT_EQ(player->layer, 11);
    EXPECT_EQ(player->transform()->position(), Vector3(0, 1, -5));

    GameObject* start2 = GameObject::Find("Markers/Start2");
    ASSERT_NE(start2, nullptr);
    EXPECT_EQ(start2->transform()->position(), Vector3(2, 0, 20));
    Transform* flag = start2->transform()->Find("Flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_FALSE(flag->gameObject()->activeSelf());
    // The flag ends up 6 above Start2, which under the scale of 2 is a local height of 3.
    EXPECT_EQ(flag->position(), Vector3(2, 6, 20));  // under Start2's scale of 2
    // The inactive flag can be reached through its parent's transform, yet the global search by
    // name must come up empty.
    EXPECT_EQ(GameObject::Find("Flag"), nullptr);
}

TEST_F(SceneFileTest, EachPlacementIsItsOwnCopyWithItsOverrides) {
    LoadOutpost();
    Trooper* first = TrooperOf("Trooper (1)");
    Trooper* second = TrooperOf("Trooper (2)");
    ASSERT_TRUE(first && second);

    // 1.5 is the template's own speed, which the variant test also sees inherited; 2.5 is the
    // override of the second placement.
    EXPECT_FLOAT_EQ(first->walkSpeed, 1.5f);
    EXPECT_EQ(first->mood, Mood::Alert);
    EXPECT_FLOAT_EQ(second->walkSpeed, 2.5f);
    EXPECT_EQ(second->mood, Mood::Angry);
    EXPECT_FLOAT_EQ(RifleOf("Trooper (1)")->damage, 25.0f);
    // The override reaches into the nested Rifle template: 40 here, while the first copy keeps the
    // template's 25.
    EXPECT_FLOAT_EQ(RifleOf("Trooper (2)")->damage, 40.0f);

    // Keys the placement does not give come from the template.
    const Transform* t1 = first->transform();
    const Transform* t2 = second->transform();
    EXPECT_EQ(first->gameObject()->tag, "Flesh");
    EXPECT_EQ(first->gameObject()->layer, 13);
    EXPECT_EQ(t1->position(), Vector3(5, 0, 5));
    EXPECT_EQ(t1->rotation(), Quaternion::Euler(0, 180, 0));
    // The template itself stands at (0, 0, 10) too, as the spawning test checks.
    EXPECT_EQ(t2->position(), Vector3(0, 0, 10));
    EXPECT_EQ(t2->rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(t1->Find("Arms/Rifle")->localPosition(), Vector3(0.3f, 1.2f, 0.4f));

    // References inside the templates point into each copy, nested template included.
    EXPECT_EQ(first->head.get(), t1->Find("Head")->gameObject());
    // RifleOf searches under the copy's own name, so equality proves the reference was moved to
    // that copy and not left on the template's rifle or the other trooper's.
    EXPECT_EQ(first->gun.get(), RifleOf("Trooper (1)"));
    EXPECT_EQ(second->gun.get(), RifleOf("Trooper (2)"));
    EXPECT_EQ(first->gun->muzzle.get(), t1->Find("Arms/Rifle/Muzzle"));
    EXPECT_EQ(second->gun->muzzle.get(), t2->Find("Arms/Rifle/Muzzle"));

    // Assets by name, shared between copies.
    EXPECT_EQ(first->shout.name, "Hurt");
    // Checked before the pointers are compared, since two missing assets would compare equal as
    // nulls.
    ASSERT_TRUE(first->shout);
    EXPECT_EQ(first->shout.get(), second->shout.get());
    ASSERT_TRUE(first->gun->mesh);
    EXPECT_FALSE(first->gun->mesh->vertices.empty());
    // Alpha is the byte 128 scaled by 255, about 0.502 and not exactly 0.5.
    EXPECT_EQ(first->look.tint, Color(1, 0, 0, 128.0f / 255.0f));
}

TEST_F(SceneFileTest, ReferencesResolveByPathIdTemplateAndComponent) {
    LoadOutpost();
    Commander* c = GameObject::Find("Command")->GetComponent<Commander>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->player.get(), GameObject::Find("Player"));
    ASSERT_EQ(c->markers.size(), 2u);
    EXPECT_EQ(c->markers[0].get(), GameObject::Find("Markers/Start1"));
    EXPECT_EQ(c->markers[1].get(), GameObject::Find("Markers/Start2"));
    EXPECT_EQ(c->leader.get(), TrooperOf("Trooper (2)"));
    EXPECT_EQ(c->leaderGun.get(), RifleOf("Trooper (2)"));
    // The field is typed as the base class, so it has to accept a Rifle found as a Behaviour.
    EXPECT_EQ(c->anyBehaviour.get(), RifleOf("Trooper (1)"));

    GameObject* trooperTemplate = engine.GetSystem<TemplateLibrary>().Get("Trooper");
    ASSERT_EQ(c->pack.size(), 2u);
    // Both entries name the same template and give the same pointer: the template object itself,
    // not a copy made for each entry.
    EXPECT_EQ(c->pack[0].get(), trooperTemplate);
    EXPECT_EQ(c->pack[1].get(), trooperTemplate);
}

TEST_F(SceneFileTest, TemplatesStayHiddenAndOnlyTheirCopiesRun) {
    LoadOutpost();
    // One for each placement; a third would mean that the template had been awakened as well.
    EXPECT_EQ(Trooper::awakeCount, 2);
    GameObject* original = engine.GetSystem<TemplateLibrary>().Get("Trooper");
    ASSERT_NE(original, nullptr);
    EXPECT_TRUE(original->activeSelf());
    // Its own flag stays true while it is inactive in the hierarchy, so a copy instantiated from
    // it comes out active, as checked below.
    EXPECT_FALSE(original->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("Trooper"), nullptr);
    // The template carries this tag too, so finding it would make the count 3.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Flesh").size(), 2u);

    // Spawning as the game does: at the pose stored in the template.
    GameObject* spawned = Object::Instantiate(original, original->transform()->position(),
                                              original->transform()->rotation());
    EXPECT_EQ(Trooper::awakeCount, 3);
    EXPECT_TRUE(spawned->activeInHierarchy());
    EXPECT_EQ(spawned->transform()->position(), Vector3(0, 0, 10));
    // The copied gun must sit under the spawned object; a reference still aimed at the template
    // would have another root.
    EXPECT_EQ(spawned->GetComponent<Trooper>()->gun->gameObject()->transform()->root(),
              spawned->transform());

    // A second load reuses the loaded templates.
    LoadOutpost();
    Commander* c = GameObject::Find("Command")->GetComponent<Commander>();
    // The same address as before the reload, so template pointers stay usable across scene loads.
    EXPECT_EQ(c->pack[0].get(), original);
}

// Asks the library directly without loading a scene, so what is seen here is the templates alone.
TEST_F(SceneFileTest, ATemplateMayBeAVariantOfAnother) {
    TemplateLibrary& library = engine.GetSystem<TemplateLibrary>();
    GameObject* veteran = library.Get("Veteran");
    ASSERT_NE(veteran, nullptr);
    EXPECT_EQ(veteran->name, "Veteran");
    EXPECT_FALSE(veteran->activeInHierarchy());
    Trooper* t = veteran->GetComponent<Trooper>();
    EXPECT_EQ(t->hitPoints, 200);
    EXPECT_FLOAT_EQ(t->walkSpeed, 1.5f);  // from the base template
    EXPECT_EQ(veteran->transform()->position(), Vector3(0, 0, 10));
    ASSERT_TRUE(t->gun);
    EXPECT_EQ(t->gun->gameObject(), veteran->transform()->Find("Arms/Rifle")->gameObject());
    EXPECT_FLOAT_EQ(t->gun->damage, 60.0f);
    // The variant's 60 must not leak back into the base, which keeps its 25.
    EXPECT_FLOAT_EQ(library.Get("Trooper")->GetComponent<Trooper>()->gun->damage, 25.0f);
    // Loading templates, even one built from another, must not run Awake on them.
    EXPECT_EQ(Trooper::awakeCount, 0);
}

TEST_F(SceneFileTest, LoadsAsynchronouslyByBuildPosition) {
    auto op = SceneManager::LoadSceneAsync(1);
    ASSERT_NE(op, nullptr);
    // Bounded, so a load that never finishes fails the assertion below instead of hanging. The
    // sleep spreads the 1000 tries over at least a second.
    for (int i = 0; i < 1000 && !op->isDone(); ++i) {
        engine.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Outpost");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_NE(GameObject::Find("Trooper (2)/Arms/Rifle/Muzzle"), nullptr);
    EXPECT_EQ(Trooper::awakeCount, 2);

    // Only plain names map to files.
    EXPECT_TRUE(engine.scenes().Exists("Outpost"));
    EXPECT_FALSE(engine.scenes().Exists("../scenes/Outpost"));
    // Notice is in the build list, yet being listed is not enough for a scene to exist.
    EXPECT_FALSE(engine.scenes().Exists("Notice"));
}

}  // namespace
}  // namespace strike::test
