/*
 * Tests how scenes are loaded, replaced and timed. The fixture registers a builder for each scene
 * name, and a build list gives some of those names a position. LoadNow switches at once and sets
 * the starting point, whereas LoadScene and LoadSceneAsync only place a request that takes effect
 * while frames are stepped, so the tests step the engine before looking at the active scene.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace strike {
namespace {

class SceneManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A name's place in this list is its build index, so "GamePlay1" is 2. "garage" gets a
        // builder below but no place here, and so reports -1.
        engine.scenes().SetBuildList({"Notice", "Main", "GamePlay1"});
        for (const char* name : {"Notice", "Main", "GamePlay1", "garage"})
            engine.scenes().builders().Register(
                name, [](Scene& s) { s.CreateObject(s.name() + " root"); });
    }
    EngineContext engine;
};

// Takes its marker with it when it goes.
class MarkerOwner : public Behaviour {
    STRIKE_TYPE(MarkerOwner, Behaviour)
    static void Reflect(TypeBuilder<MarkerOwner>& b) { b.Field("marker", &MarkerOwner::marker); }
    Ref<GameObject> marker;
    // Runs while the scene is being taken down, so it asks for the destruction of an object that
    // is going away with the same scene.
    void OnDestroy() override { Object::Destroy(marker); }
};

TEST_F(SceneManagerTest, DestroysQueuedWhileASceneUnloadsDoNotOutliveIt) {
    engine.scenes().builders().Register("Marked", [](Scene& s) {
        GameObject* marker = s.CreateObject("marker");
        s.CreateObject("owner")->AddComponent<MarkerOwner>()->marker = marker;
    });
    engine.scenes().LoadNow("Marked");
    SceneManager::LoadScene("Main");
    // More than one frame, so that a destroy left over from the unloading would come due while
    // "Main" is active.
    engine.StepFrames(3);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    EXPECT_NE(GameObject::Find("Main root"), nullptr);
}

TEST_F(SceneManagerTest, LoadsByNameAndByBuildPosition) {
    ASSERT_TRUE(SceneManager::LoadScene(2));
    engine.StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GamePlay1");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);

    ASSERT_TRUE(SceneManager::LoadScene("garage"));
    engine.StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "garage");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), -1);  // by name only
}

TEST_F(SceneManagerTest, UnknownScenesAreErrorsAndChangeNothing) {
    engine.scenes().LoadNow("Main");
    LogCapture capture;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    // The build list has three entries, so 7 lies past its end.
    EXPECT_FALSE(SceneManager::LoadScene(7));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    engine.StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    EXPECT_EQ(capture.Count(LogLevel::Error), 3);
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    engine.scenes().LoadNow("Main");
    auto op = SceneManager::LoadSceneAsync("GamePlay1");
    ASSERT_NE(op, nullptr);
    // Must be set before any frame is stepped, or the load could activate the scene first.
    op->allowSceneActivation = false;
    // The limit of 200 rounds makes a load that stalls fail the check below instead of hanging the
    // test.
    for (int i = 0; i < 200 && op->progress() < 0.9f; ++i) {
        engine.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    // Ten more frames show that 0.9 is a holding point and not just a value passed on the way to
    // 1.
    engine.StepFrames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");

    op->allowSceneActivation = true;
    engine.StepFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "GamePlay1");
    EXPECT_NE(GameObject::Find("GamePlay1 root"), nullptr);
}

TEST_F(SceneManagerTest, TimeSinceLevelLoadRestartsWithEachScene) {
    engine.scenes().LoadNow("Main");
    engine.StepSeconds(1.0f);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0f, 1e-4);
    SceneManager::LoadScene("GamePlay1");
    engine.StepFrames(1);
    // The frame that brings in the new scene adds nothing to its clock, although a second had
    // built up in the old one.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-4);
}

}  // namespace
}  // namespace strike
