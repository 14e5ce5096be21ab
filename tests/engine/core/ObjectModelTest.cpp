/*
 * Checks how objects, components and references behave as they are cloned, destroyed, searched,
 * messaged, reparented and carried across scenes. The Linker component supplies registered fields
 * and methods, through which Instantiate copies values and messages find their target by name.
 * Destruction and scene switches requested during a frame take effect when a frame is stepped, so
 * those tests call StepFrames before looking at the outcome. Static calls such as GameObject::Find
 * act on the current engine, which the last two tests switch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace strike {
namespace {

class Linker : public Behaviour {
    STRIKE_TYPE(Linker, Behaviour)
    static void Reflect(TypeBuilder<Linker>& b) {
        // STRIKE_FIELDS registers members under their own names, while Field gives hitPoints the
        // name "health". SendMessage and its variants can reach a method by the name given to
        // Method.
        STRIKE_FIELDS(b, inside, outside, peer, list)
            .Field("health", &Linker::hitPoints)
            .Method("ApplyDamage", &Linker::ApplyDamage)
            .Method("Die", &Linker::Die);
    }
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    Ref<Linker> peer;
    std::vector<Ref<GameObject>> list;
    float hitPoints = 100;
    int deaths = 0;
    // Left out of Reflect on purpose, so a clone keeps this starting text whatever the original
    // holds.
    std::string scratch = "not registered";

    void ApplyDamage(float d) { hitPoints -= d; }
    void Die() { ++deaths; }
};

class ObjectModelTest : public ::testing::Test {
  protected:
    EngineContext engine;
};

TEST_F(ObjectModelTest, InstantiateRepointsInsideReferencesAndKeepsOutsideOnes) {
    GameObject* world = GameObject::Create("world");
    GameObject* root = GameObject::Create("soldier");
    GameObject* head = GameObject::Create("head");
    head->transform()->SetParent(root->transform());
    head->transform()->SetLocalPosition({0, 1.7f, 0});
    auto* rootLink = root->AddComponent<Linker>();
    auto* headLink = head->AddComponent<Linker>();
    rootLink->inside = head;
    rootLink->outside = world;
    rootLink->peer = headLink;
    // Holds one reference inside the cloned tree, one outside it and one empty, so each kind is
    // also tried as a list element.
    rootLink->list = {head, world, nullptr};
    rootLink->hitPoints = 42;
    rootLink->scratch = "changed";

    // The position applies to the root of the copy. Its head keeps the local offset of 1.7 and so
    // ends up at (5, 1.7, 0).
    GameObject* copy = Object::Instantiate(root, {5, 0, 0}, Quaternion::identity());
    ASSERT_NE(copy, root);
    auto* copyLink = copy->GetComponent<Linker>();
    GameObject* copyHead = copy->transform()->Find("head")->gameObject();
    EXPECT_EQ(copyLink->inside.get(), copyHead);
    EXPECT_EQ(copyLink->outside.get(), world);
    EXPECT_EQ(copyLink->peer.get(), copyHead->GetComponent<Linker>());
    EXPECT_EQ(copyLink->list[0].get(), copyHead);
    EXPECT_EQ(copyLink->list[1].get(), world);
    EXPECT_FALSE(copyLink->list[2]);
    EXPECT_FLOAT_EQ(copyLink->hitPoints, 42);
    EXPECT_EQ(copyLink->scratch, "not registered");  // only registered fields are copied
    EXPECT_EQ(copyHead->transform()->position(), Vector3(5, 1.7f, 0));
    EXPECT_EQ(rootLink->inside.get(), head);  // the original is untouched
}

TEST_F(ObjectModelTest, FieldListsRegisterMemberNamesInOrderBesideRenamedFields) {
    std::vector<std::string> names;
    TypeRegistry::Of<Linker>().ForEachField([&](const FieldInfo& f) { names.push_back(f.name); });
    // Fields inherited from the base types are listed first, so the last five are the ones Linker
    // registers itself.
    const std::vector<std::string> own(names.end() - 5, names.end());
    EXPECT_EQ(own, (std::vector<std::string>{"inside", "outside", "peer", "list", "health"}));
    EXPECT_EQ(TypeRegistry::Of<Linker>().FindField("list")->type->label, "list<Ref<GameObject>>");
    // Lookup goes by registered name, so the member name of a renamed field finds nothing.
    EXPECT_EQ(TypeRegistry::Of<Linker>().FindField("hitPoints"), nullptr);
}

TEST_F(ObjectModelTest, RefsToDestroyedObjectsAndComponentsTestFalse) {
    GameObject* a = GameObject::Create("a");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(a->transform());
    auto* link = child->AddComponent<Linker>();
    Ref<GameObject> refA(a), refChild(child);
    Ref<Linker> refLink(link);
    Ref<Linker> copyOfRef = refLink;

    // Destroys just the component. Its object lives on, so refChild must stay true while both the
    // reference and its copy turn false.
    Object::Destroy(link);
    engine.StepFrames(1);
    EXPECT_FALSE(refLink);
    EXPECT_FALSE(copyOfRef);
    EXPECT_TRUE(refChild);
    EXPECT_EQ(child->GetComponent<Linker>(), nullptr);

    Object::Destroy(a);
    engine.StepFrames(1);
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refChild);  // children go with their parent
}

TEST_F(ObjectModelTest, DereferencingADeadRefStopsNamingItsType) {
    if (!kCheckedRefs) GTEST_SKIP() << "release builds leave dead Refs unchecked";
    GameObject* soldier = GameObject::Create("soldier");
    Ref<Linker> link = soldier->AddComponent<Linker>();
    Object::Destroy(soldier);
    engine.StepFrames(1);
    ASSERT_FALSE(link);
    // EXPECT_DEATH runs the statement in a child process and matches the message it dies with, so
    // the test itself carries on.
    EXPECT_DEATH(link->Die(), "destroyed Ref<Linker>");
    // A reference that was never set must stop in the same way as one whose object is gone.
    EXPECT_DEATH((void)*Ref<GameObject>(), "Ref<GameObject>");
}

TEST_F(ObjectModelTest, FindByNamePathAndTagSeesActiveObjectsOnly) {
    GameObject* rig = GameObject::Create("!!!FPS Camera");
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetParent(rig->transform());
    cam->tag = "MainCamera";
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);

    // A path walks down from parent to child, and a leading slash is accepted too. A bare name
    // also finds an object that is not at the root, as the third lookup shows.
    EXPECT_EQ(GameObject::Find("!!!FPS Camera/Main Camera"), cam);
    EXPECT_EQ(GameObject::Find("/!!!FPS Camera/Main Camera"), cam);
    EXPECT_EQ(GameObject::Find("Main Camera"), cam);
    EXPECT_EQ(GameObject::Find("Main Camera/Nope"), nullptr);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), cam);
    // The camera itself stays active, but an inactive parent is enough to hide it from the search.
    rig->SetActive(false);
    EXPECT_EQ(GameObject::Find("!!!FPS Camera/Main Camera"), nullptr);
}

TEST_F(ObjectModelTest, MessagesReachReceiversUpwardsAndDownwards) {
    GameObject* body = GameObject::Create("body");
    GameObject* arm = GameObject::Create("arm");
    GameObject* hand = GameObject::Create("hand");
    arm->transform()->SetParent(body->transform());
    hand->transform()->SetParent(arm->transform());
    auto* bodyLink = body->AddComponent<Linker>();
    auto* handLink = hand->AddComponent<Linker>();

    hand->SendMessage("ApplyDamage", 10);  // an int converts to the float parameter
    EXPECT_FLOAT_EQ(handLink->hitPoints, 90);
    // The arm has no Linker, so the message climbs to the body. The hand lies below the arm and
    // stays at 90.
    arm->SendMessageUpwards("ApplyDamage", 5.0f);
    EXPECT_FLOAT_EQ(bodyLink->hitPoints, 95);
    body->BroadcastMessage("Die");
    EXPECT_EQ(bodyLink->deaths + handLink->deaths, 2);

    // Started after the successful messages, so that it counts just the errors provoked below.
    LogCapture capture;
    arm->SendMessage("Die");  // nobody on "arm" answers
    // This option makes a missing receiver acceptable, so the count of "no receiver" errors stays
    // at 1.
    arm->SendMessage("Die", {}, SendMessageOptions::DontRequireReceiver);
    // The receiver exists, but text cannot become a float. The call is dropped with an error and
    // hitPoints keeps its value.
    hand->SendMessage("ApplyDamage", std::string("lots"));
    EXPECT_EQ(capture.Count(LogLevel::Error, "no receiver"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "wrong type"), 1);
    EXPECT_FLOAT_EQ(handLink->hitPoints, 90);
}

TEST_F(ObjectModelTest, ComponentsInChildrenAreRootFirstDepthFirst) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a");
    GameObject* a1 = GameObject::Create("a1");
    GameObject* b = GameObject::Create("b");
    a->transform()->SetParent(root->transform());
    a1->transform()->SetParent(a->transform());
    b->transform()->SetParent(root->transform());
    // Adds the components in an order unlike the hierarchy, so the expected names can come from
    // walking the tree but not from the order of creation.
    for (GameObject* g : {b, a1, a, root}) g->AddComponent<Linker>();
    b->SetActive(false);

    std::vector<std::string> names;
    for (Linker* l : root->GetComponentsInChildren<Linker>()) names.push_back(l->name());
    EXPECT_EQ(names, (std::vector<std::string>{"root", "a", "a1"}));
    // Passing true includes inactive objects, which brings b back in.
    EXPECT_EQ(root->GetComponentsInChildren<Linker>(true).size(), 4u);
    // The upward search starts at the object itself, so its own component wins over those of its
    // parents.
    EXPECT_EQ(a1->GetComponentInParent<Linker>(), a1->GetComponent<Linker>());
}

TEST_F(ObjectModelTest, ReparentingKeepsTheWorldPose) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child");
    child->transform()->SetPosition({10, 0, 4});

    // The child is 4 along world z from the parent. The parent's yaw of 90 points its local x axis
    // along world -z, so that offset is -4 on local x, and the scale of 2 halves it to -2.
    child->transform()->SetParent(parent->transform());
    EXPECT_EQ(child->transform()->position(), Vector3(10, 0, 4));
    EXPECT_EQ(child->transform()->localPosition(), Vector3(-2, 0, 0));
    EXPECT_EQ(parent->transform()->InverseTransformPoint({10, 0, 4}), Vector3(-2, 0, 0));
    EXPECT_EQ(parent->transform()->TransformDirection(Vector3::forward()), Vector3(1, 0, 0));

    parent->transform()->DetachChildren();
    EXPECT_EQ(child->transform()->parent(), nullptr);
    EXPECT_EQ(child->transform()->position(), Vector3(10, 0, 4));
}

TEST_F(ObjectModelTest, PersistentObjectsSurviveASceneLoad) {
    engine.scenes().builders().Register("Next", [](Scene& s) { s.CreateObject("fresh"); });
    GameObject* kept = GameObject::Create("Persistent");
    GameObject* lost = GameObject::Create("temporary");
    Ref<GameObject> keptRef(kept), lostRef(lost);
    Object::DontDestroyOnLoad(kept);

    ASSERT_TRUE(SceneManager::LoadScene("Next"));
    EXPECT_TRUE(lostRef);  // the switch waits for the end of the frame
    engine.StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(lostRef);
    // The same object has to survive, not a copy of it, so the pointers are compared.
    EXPECT_EQ(GameObject::Find("Persistent"), kept);
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
}

TEST_F(ObjectModelTest, SeveralEnginesAreIndependent) {
    GameObject::Create("only-in-first");
    {
        // A new engine becomes the current one, so the lookups and the frame count in this block
        // belong to second.
        EngineContext second;
        EXPECT_EQ(GameObject::Find("only-in-first"), nullptr);
        second.StepFrames(5);
        EXPECT_EQ(Time::frameCount(), 5);
    }
    // With second gone, static calls have to be pointed back at this engine. It was never stepped
    // itself, so its frame count is still 0.
    engine.MakeCurrent();
    EXPECT_NE(GameObject::Find("only-in-first"), nullptr);
    EXPECT_EQ(Time::frameCount(), 0);
}

TEST_F(ObjectModelTest, EndingAnotherEngineKeepsTheCurrentOne) {
    auto other = std::make_unique<EngineContext>();
    // Takes over from other before it is destroyed, so that its destructor runs while a different
    // engine is current and must leave that one in place.
    engine.MakeCurrent();
    other.reset();
    EXPECT_EQ(EngineContext::CurrentOrNull(), &engine);
}

}  // namespace
}  // namespace strike
