/*
 * Checks what the audio system hands to its output device, with a recording backend in the
 * device's place. Tests change sources, listeners or time, step a frame, and read the copy of the
 * last Sync kept in the fixture. Sync normally comes once per frame, after LateUpdate, but pausing
 * or resuming the application triggers one at once. Voices carry ids, seek flags and an advancing
 * flag, so the device can follow the game's model.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/ToneClip.h"

namespace strike {
namespace {

// The arguments of the latest Sync, kept outside the backend because the audio system takes
// ownership of that. The master of -1 can't be mistaken for a real volume before the first call.
struct Synced {
    std::vector<AudioVoiceView> voices;
    AudioListenerView listener;
    float master = -1;
    int calls = 0;
};

// Overwrites the record on each call, so a test sees just the last state; the counter shows
// whether extra syncs happened.
class RecordingBackend : public AudioBackend {
  public:
    explicit RecordingBackend(Synced& out) : out_(out) {}
    void Sync(const std::vector<AudioVoiceView>& voices, const AudioListenerView& listener,
              float master) override {
        out_.voices = voices;
        out_.listener = listener;
        out_.master = master;
        ++out_.calls;
    }

  private:
    Synced& out_;
};

// Moves its object in LateUpdate, as a camera rig following the player does.
class LateMover : public Behaviour {
    STRIKE_TYPE(LateMover, Behaviour)
    Vector3 to;
    void LateUpdate() override { transform()->SetPosition(to); }
};

class BackendSyncTest : public ::testing::Test {
  protected:
    // Runs after the member initialisers below, so source and clip already exist. Those run in
    // declaration order: engine has to stay first, as the system and the objects are created from
    // it.
    BackendSyncTest() {
        audio.SetBackend(std::make_unique<RecordingBackend>(synced));
        source->playOnAwake = false;
        source->clip = clip;
    }
    EngineContext engine;
    AudioSystem& audio = engine.GetSystem<AudioSystem>();
    Synced synced;
    GameObject* speaker = GameObject::Create("speaker");
    AudioSource* source = speaker->AddComponent<AudioSource>();
    Asset<AudioClip> clip = ToneClip(1.0f);
};

TEST_F(BackendSyncTest, GainCombinesVolumeOneShotScaleMuteAndMaster) {
    source->volume = 0.5f;
    source->Play();
    source->PlayOneShot(clip, 2.5f);
    audio.SetMasterVolume(0.8f);
    engine.StepFrames(1);
    ASSERT_EQ(synced.voices.size(), 2u);
    // Voices come in the order they were started. The one-shot's gain is 0.5 * 2.5 = 1.25, so
    // gains may exceed 1, and the master volume is passed separately rather than multiplied in.
    EXPECT_FLOAT_EQ(synced.voices[0].gain, 0.5f);
    EXPECT_FLOAT_EQ(synced.voices[1].gain, 1.25f);
    EXPECT_FLOAT_EQ(synced.master, 0.8f);

    source->mute = true;
    source->volume = 7;        // clamped to 1
    audio.SetMasterVolume(0);  // --mute
    engine.StepFrames(1);
    EXPECT_EQ(synced.voices[0].gain, 0.0f);
    EXPECT_EQ(synced.voices[1].gain, 0.0f);
    EXPECT_EQ(synced.master, 0.0f);
    source->mute = false;
    engine.StepFrames(1);
    // Volume is clamped before the scale is applied: 1 * 2.5, not 7 * 2.5. Muting kept both voices
    // alive, so they are simply heard again.
    EXPECT_FLOAT_EQ(synced.voices[1].gain, 2.5f);
}

TEST_F(BackendSyncTest, HeldVoicesAreNotAdvancing) {
    source->Play();
    struct Case {
        float timeScale, pitch;
        bool paused, advancing;
    };
    // The first row plays normally, and each later one changes a single thing: time scale, pitch,
    // then pause.
    const Case cases[] = {
        {1, 1, false, true}, {0, 1, false, false}, {1, 0, false, false}, {1, 1, true, false}};
    for (const Case& c : cases) {
        Time::SetTimeScale(c.timeScale);
        source->pitch = c.pitch;
        c.paused ? source->Pause() : source->UnPause();
        engine.StepFrames(1);
        // A held voice is still synced, with its flag off, so the device can tell a hold from an
        // end.
        ASSERT_EQ(synced.voices.size(), 1u);
        EXPECT_EQ(synced.voices[0].advancing, c.advancing)
            << c.timeScale << " " << c.pitch << " " << c.paused;
    }
}

TEST_F(BackendSyncTest, ApplicationPauseHoldsTheDeviceAtOnceAndLeavesTheGameAlone) {
    source->Play();
    engine.StepFrames(1);
    const int calls = synced.calls;
    audio.SetApplicationPaused(true);
    ASSERT_EQ(synced.calls, calls + 1) << "no frame runs while paused: the device hears now";
    ASSERT_EQ(synced.voices.size(), 1u);
    EXPECT_FALSE(synced.voices[0].advancing);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Differs from pausing the source itself, after which isPlaying() is false.
    EXPECT_TRUE(source->isPlaying());
    engine.StepFrames(1);
    EXPECT_FALSE(synced.voices.at(0).advancing) << "held until the window comes back";

    audio.SetApplicationPaused(false);
    // One sync for the pause, one for the stepped frame and one for the resume.
    EXPECT_EQ(synced.calls, calls + 3);
    EXPECT_TRUE(synced.voices.at(0).advancing);
    audio.SetApplicationPaused(false);
    EXPECT_EQ(synced.calls, calls + 3) << "no change, nothing to tell";
}

TEST_F(BackendSyncTest, VoicesKeepTheirIdUntilTheyEndAndSeeksAreReportedOnce) {
    source->Play();
    engine.StepFrames(1);
    const auto first = synced.voices.at(0).id;
    source->SetTime(0.5f);
    engine.StepFrames(1);
    EXPECT_EQ(synced.voices.at(0).id, first);
    EXPECT_TRUE(synced.voices[0].seek);
    // The frame advances the voice before the sync, so the device gets 0.5 plus 1/60, about 0.517.
    EXPECT_NEAR(synced.voices[0].time, 0.5 + 1.0 / 60, 1e-4);
    engine.StepFrames(1);
    EXPECT_FALSE(synced.voices.at(0).seek);

    source->Play();  // a restart is a new sound
    engine.StepFrames(1);
    // A new id sets a restart apart from a seek, which keeps the old one.
    EXPECT_NE(synced.voices.at(0).id, first);
    engine.StepSeconds(1.1f);
    EXPECT_TRUE(synced.voices.empty()) << "an ended voice is no longer synced";
}

TEST_F(BackendSyncTest, PositionsAreTakenAfterLateUpdate) {
    source->spatialBlend = 1;
    source->minDistance = 2;
    source->maxDistance = 40;
    speaker->AddComponent<LateMover>()->to = {5, 0, -3};
    GameObject* camera = GameObject::Create("camera");
    camera->AddComponent<AudioListener>();
    camera->AddComponent<LateMover>()->to = {1, 2, 3};
    camera->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    source->Play();
    // A single frame, so a sync made before LateUpdate would still report the starting positions.
    engine.StepFrames(1);
    ASSERT_EQ(synced.voices.size(), 1u);
    const AudioVoiceView& v = synced.voices[0];
    EXPECT_TRUE(v.spatial);
    EXPECT_EQ(v.position, Vector3(5, 0, -3));
    EXPECT_EQ(v.minDistance, 2.0f);
    EXPECT_EQ(v.maxDistance, 40.0f);
    EXPECT_EQ(synced.listener.position, Vector3(1, 2, 3));
    // A yaw of 90 degrees turns forward from +Z to +X.
    EXPECT_EQ(synced.listener.forward, Vector3(1, 0, 0));
    EXPECT_EQ(synced.listener.up, Vector3(0, 1, 0));
}

TEST_F(BackendSyncTest, LastEnabledListenerIsUsedAndNoneMeansTheOrigin) {
    GameObject* a = GameObject::Create("a");
    a->transform()->SetPosition({1, 0, 0});
    a->AddComponent<AudioListener>();
    GameObject* b = GameObject::Create("b");
    b->transform()->SetPosition({2, 0, 0});
    auto* lb = b->AddComponent<AudioListener>();
    engine.StepFrames(1);
    EXPECT_EQ(synced.listener.position, Vector3(2, 0, 0));
    // b still exists, but its listener no longer counts, so the earlier one on a takes over.
    lb->SetEnabled(false);
    engine.StepFrames(1);
    EXPECT_EQ(synced.listener.position, Vector3(1, 0, 0));
    Object::Destroy(a);
    engine.StepFrames(2);
    // a is gone and the listener on b is still disabled, so the defaults are reported.
    EXPECT_EQ(synced.listener.position, Vector3::zero());
    EXPECT_EQ(synced.listener.forward, Vector3::forward());
}

}  // namespace
}  // namespace strike
