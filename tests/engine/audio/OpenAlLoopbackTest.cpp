#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/ToneClip.h"

namespace strike {
namespace {

struct Loudness {
    float left = 0, right = 0, peak = 0;  // RMS per channel, largest magnitude
};

// What the device would send to the speakers: the model played through OpenAL, mixed into
// memory instead of a sound card.
class OpenAlLoopbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = OpenAlBackend::OpenLoopback();
        if (!backend) GTEST_SKIP() << "OpenAL has no ALC_SOFT_loopback here; nothing to listen to";
        al = backend.get();
        audio.SetBackend(std::move(backend));
        listener->AddComponent<AudioListener>();
        source->playOnAwake = false;
        source->clip = ToneClip(1.0f);
    }

    // Runs a frame (the model syncs the device), then listens to 50 ms of output.
    Loudness FrameAndListen() {
        engine.StepFrames(1);
        std::vector<float> out(2 * 2205);
        al->RenderSamples(out.data(), 2205);
        double l = 0, r = 0;
        Loudness result;
        for (std::size_t i = 0; i < out.size(); i += 2) {
            l += out[i] * out[i];
            r += out[i + 1] * out[i + 1];
            result.peak = std::max({result.peak, std::fabs(out[i]), std::fabs(out[i + 1])});
        }
        result.left = float(std::sqrt(l / 2205));
        result.right = float(std::sqrt(r / 2205));
        return result;
    }

    EngineContext engine;
    AudioSystem& audio = engine.GetSystem<AudioSystem>();
    OpenAlBackend* al = nullptr;
    GameObject* listener = GameObject::Create("Main Camera");
    GameObject* speaker = GameObject::Create("speaker");
    AudioSource* source = speaker->AddComponent<AudioSource>();
};

TEST_F(OpenAlLoopbackTest, AudibleWhilePlayingAndSilentOnceStoppedOrEnded) {
    EXPECT_EQ(FrameAndListen().peak, 0.0f) << "nothing plays yet";
    source->Play();
    Loudness playing = FrameAndListen();
    EXPECT_GT(playing.left, 0.1f);
    EXPECT_NEAR(playing.left, playing.right, 1e-3) << "2D sounds sit in the middle";
    EXPECT_EQ(al->sourceCount(), 1);
    EXPECT_NE(source->clip->alBuffer, 0u) << "uploaded on first play";

    source->Stop();
    EXPECT_EQ(FrameAndListen().peak, 0.0f);
    EXPECT_EQ(al->sourceCount(), 0);

    source->clip = ToneClip(0.05f);
    source->Play();
    EXPECT_GT(FrameAndListen().left, 0.05f);
    engine.StepFrames(5);  // the model reaches the end of the clip
    EXPECT_EQ(FrameAndListen().peak, 0.0f);
}

TEST_F(OpenAlLoopbackTest, StereoClipWithAStraySampleIsHeardAsTheModelPlaysIt) {
    // The model plays whole frames; a trailing half frame must not make the device refuse it.
    auto stereo = std::make_shared<AudioClip>(*ToneClip(1.0f).get());
    stereo->name = "stereo tone";
    stereo->channels = 2;
    stereo->samples.push_back(0.0f);  // odd count: one sample past the last whole frame
    source->clip = Asset<AudioClip>(stereo, stereo->name);
    source->loop = true;
    LogCapture log;
    source->Play();
    EXPECT_GT(FrameAndListen().left, 0.1f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(OpenAlLoopbackTest, PausedGameAndMasterVolumeZeroAreSilent) {
    source->loop = true;
    source->Play();
    EXPECT_GT(FrameAndListen().left, 0.1f);
    Time::SetTimeScale(0);
    EXPECT_EQ(FrameAndListen().peak, 0.0f);
    Time::SetTimeScale(1);
    EXPECT_GT(FrameAndListen().left, 0.1f);
    audio.SetMasterVolume(0);
    FrameAndListen();  // the mixer fades gain changes in instead of clicking
    EXPECT_EQ(FrameAndListen().peak, 0.0f);
}

TEST_F(OpenAlLoopbackTest, SoundsComeFromTheSideTheyAreOn) {
    struct Case {
        float listenerYaw;
        Vector3 at;
        bool louderRight;
    };
    const Case cases[] = {
        {0, {3, 0, 0}, true},                             // facing +Z, +X is the right
        {0, {-3, 0, 0}, false}, {180, {3, 0, 0}, false},  // turned round
        {90, {0, 0, 3}, false},                           // facing +X, +Z is the left
        {90, {0, 0, -3}, true},
    };
    source->spatialBlend = 1;
    source->loop = true;
    source->Play();
    for (const Case& c : cases) {
        listener->transform()->SetRotation(Quaternion::Euler(0, c.listenerYaw, 0));
        speaker->transform()->SetPosition(c.at);
        FrameAndListen();  // let the panning settle
        const Loudness heard = FrameAndListen();
        const float louder = c.louderRight ? heard.right : heard.left;
        const float quieter = c.louderRight ? heard.left : heard.right;
        EXPECT_GT(louder, 2 * quieter + 0.01f) << "yaw " << c.listenerYaw << " at " << c.at;
    }
}

TEST_F(OpenAlLoopbackTest, ThreeDimensionalSoundsFallOffBeyondMinDistance) {
    source->spatialBlend = 1;
    source->minDistance = 1;
    source->loop = true;
    source->Play();
    auto levelAt = [&](float distance) {
        speaker->transform()->SetPosition({0, 0, distance});
        FrameAndListen();
        const Loudness l = FrameAndListen();
        return l.left + l.right;
    };
    const float near = levelAt(0.5f);
    EXPECT_NEAR(levelAt(1), near, near * 0.05f) << "full volume within minDistance";
    EXPECT_NEAR(levelAt(8) / near, 1.0f / 8, 0.02f) << "inverse distance beyond it";
}

TEST_F(OpenAlLoopbackTest, ASourceFreedByAnEndedVoiceIsReusedTheSameFrame) {
    // Fill the device with silent loops, more than it has sources for.
    const Asset<AudioClip> hush = ToneClip(1.0f, 440, 0.0f);
    std::vector<AudioSource*> fillers;
    for (int i = 0; i < 400; ++i) {
        auto* filler = GameObject::Create("filler")->AddComponent<AudioSource>();
        filler->clip = hush;
        filler->loop = true;
        filler->Play();
        fillers.push_back(filler);
    }
    LogCapture log;
    engine.StepFrames(1);
    const int capacity = al->sourceCount();
    ASSERT_LT(capacity, 400) << "the device should run out of sources";
    EXPECT_EQ(log.Count(LogLevel::Warning, "no more sources"), 1);

    // Those without a source, and one with, end in the frame the tone starts.
    for (std::size_t i = std::size_t(capacity) - 1; i < fillers.size(); ++i) fillers[i]->Stop();
    source->Play();
    EXPECT_GT(FrameAndListen().left, 0.1f) << "the tone takes the freed source at once";
    EXPECT_EQ(al->sourceCount(), capacity);
}

TEST(OpenAlDevice, WithoutASoundCardOneLineIsLoggedAndTheGameGoesOnSilently) {
    LogCapture log;
    auto device = OpenAlBackend::OpenDevice();
    if (device) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("no sound device"));

    EngineContext engine;  // the model runs on without a device
    GameObject* speaker = GameObject::Create("speaker");
    auto* source = speaker->AddComponent<AudioSource>();
    source->clip = ToneClip(0.1f);
    source->Play();
    engine.StepFrames(3);
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace strike
