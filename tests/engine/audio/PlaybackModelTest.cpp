/*
 * Checks the timing and voice bookkeeping of audio sources without any output device, purely by
 * stepping frames. At 60 frames per second a one-second clip lasts 60 frames at pitch 1, and most
 * tests look one frame before and right at such a boundary. The main clip started by Play has one
 * voice that a restart replaces, while each one-shot gets its own. The audio system's voice count
 * shows whether ended, stopped or refused sounds leave anything behind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/ToneClip.h"

namespace strike {
namespace {

class PlaybackModelTest : public ::testing::Test {
  protected:
    EngineContext engine;  // 60 frames per second
    AudioSystem& audio = engine.GetSystem<AudioSystem>();
    GameObject* speaker = GameObject::Create("speaker");
    AudioSource* source = speaker->AddComponent<AudioSource>();
    Asset<AudioClip> oneSecond = ToneClip(1.0f);
};

TEST_F(PlaybackModelTest, ClipPlaysForItsLengthDividedByPitchInGameTime) {
    struct Case {
        float pitch;
        int frames;
    };
    // The frame count is 60 / pitch, so half pitch takes 120 frames and double pitch 30.
    for (const Case c : {Case{1.0f, 60}, Case{0.5f, 120}, Case{2.0f, 30}}) {
        source->clip = oneSecond;
        source->pitch = c.pitch;
        source->Play();
        const float start = Time::time();
        engine.StepFrames(c.frames - 1);
        EXPECT_TRUE(source->isPlaying()) << "pitch " << c.pitch;
        EXPECT_NEAR(source->time(), (c.frames - 1) * c.pitch / 60.0f, 1e-4) << "pitch " << c.pitch;
        // The clip must end on exactly this frame. If rounding in the summed frame times left it
        // just short of its length, it would last one frame more.
        engine.StepFrames(1);
        EXPECT_FALSE(source->isPlaying()) << "pitch " << c.pitch;
        EXPECT_NEAR(Time::time() - start, 1.0f / c.pitch, 1e-4);
        // Once ended, the position reads 0 rather than the clip's length, and the voice is already
        // released.
        EXPECT_EQ(source->time(), 0.0f);
        EXPECT_EQ(audio.voiceCount(), 0u);
    }
}

TEST_F(PlaybackModelTest, PausedGameOrPitchZeroHoldsTheClip) {
    struct Case {
        float timeScale;
        float pitch;
    };
    for (const Case c : {Case{0, 0}, Case{0, 1}, Case{1, 0}}) {
        source->clip = oneSecond;
        source->pitch = 1;
        source->Play();
        engine.StepFrames(30);
        Time::SetTimeScale(c.timeScale);
        source->pitch = c.pitch;
        // Ten seconds' worth of frames, far longer than the clip, so even a slow drift would show.
        engine.StepFrames(600);
        EXPECT_TRUE(source->isPlaying()) << c.timeScale << " " << c.pitch;
        EXPECT_NEAR(source->time(), 0.5f, 1e-4) << c.timeScale << " " << c.pitch;

        // Both are restored so that the held half second can play out, and so that the next case
        // starts at normal speed.
        Time::SetTimeScale(1);
        source->pitch = 1;
        engine.StepFrames(30);
        EXPECT_FALSE(source->isPlaying()) << "the held half second plays out";
    }
}

TEST_F(PlaybackModelTest, LoopWrapsAndKeepsPlaying) {
    source->clip = oneSecond;
    source->loop = true;
    source->Play();
    engine.StepFrames(150);
    EXPECT_TRUE(source->isPlaying());
    // 150 frames are 2.5 s, which is two full passes and half of a third.
    EXPECT_NEAR(source->time(), 0.5f, 1e-4);
    source->loop = false;  // the current pass is the last
    // Half a pass is left, 30 frames, so the clip is still playing after 29.
    engine.StepFrames(29);
    EXPECT_TRUE(source->isPlaying());
    engine.StepFrames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(PlaybackModelTest, OneShotsOverlapOnVoicesOfTheirOwn) {
    source->PlayOneShot(oneSecond);
    engine.StepFrames(30);
    source->PlayOneShot(oneSecond, 2.5f);
    source->clip = ToneClip(2.0f);
    source->Play();  // the main clip doesn't cut the one-shots
    // Counted from the start, the first one-shot runs for frames 0 to 60, the second for 30 to 90
    // and the main clip for 30 to 150. That gives three voices now, two at frame 60 and one at 90.
    EXPECT_EQ(audio.voiceCount(), 3u);
    engine.StepFrames(30);
    EXPECT_EQ(audio.voiceCount(), 2u) << "the first one-shot has ended";
    EXPECT_TRUE(source->isPlaying());
    engine.StepFrames(30);
    EXPECT_EQ(audio.voiceCount(), 1u);
    source->Stop();
    // Stop releases the voice at once, with no frame in between.
    EXPECT_EQ(audio.voiceCount(), 0u);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(PlaybackModelTest, PlayRestartsOnlyTheMainClip) {
    source->clip = oneSecond;
    source->Play();
    source->PlayOneShot(oneSecond);
    engine.StepFrames(45);
    source->Play();
    // The restart shows immediately, before a frame runs.
    EXPECT_EQ(source->time(), 0.0f);
    engine.StepFrames(15);
    // The one-shot reaches its 60th frame here, while the restarted clip has played 15 frames, or
    // 0.25 s.
    EXPECT_EQ(audio.voiceCount(), 1u);  // the one-shot ended on time
    EXPECT_NEAR(source->time(), 0.25f, 1e-4);
}

TEST_F(PlaybackModelTest, PauseHoldsEveryVoiceAndUnPauseContinues) {
    source->clip = oneSecond;
    source->Play();
    source->PlayOneShot(oneSecond);
    engine.StepFrames(30);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    engine.StepFrames(120);
    // isPlaying() is false while paused, yet both voices are kept. The 120 frames would have ended
    // them if they were still running.
    EXPECT_EQ(audio.voiceCount(), 2u);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    engine.StepFrames(30);
    EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(PlaybackModelTest, SetTimeMovesTheMainClipWithinItsLength) {
    source->clip = oneSecond;
    source->SetTime(0.5f);  // nothing playing: no effect
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    source->SetTime(0.75f);
    EXPECT_FLOAT_EQ(source->time(), 0.75f);
    // From 0.75 s a quarter second remains, which is 15 frames.
    engine.StepFrames(14);
    EXPECT_TRUE(source->isPlaying());
    engine.StepFrames(1);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->SetTime(-3.0f);
    // A negative time is clamped to the start.
    EXPECT_EQ(source->time(), 0.0f);
    // A time past the end is accepted and finishes the clip on the next frame.
    source->SetTime(9.0f);
    engine.StepFrames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(PlaybackModelTest, PlayClipAtPointObjectIsDestroyedAfterTheClip) {
    AudioSource::PlayClipAtPoint(oneSecond, {3, 1, 4}, 0.6f);
    // The Ref turns false once the object is destroyed, which the checks below rely on. The plain
    // pointer s has no such protection and must not be used after that.
    Ref<GameObject> temp = GameObject::Find("One shot audio");
    ASSERT_TRUE(temp);
    EXPECT_EQ(temp->transform()->position(), Vector3(3, 1, 4));
    auto* s = temp->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->volume, 0.6f);
    EXPECT_EQ(s->spatialBlend, 1.0f);

    engine.StepFrames(59);
    ASSERT_TRUE(temp);
    EXPECT_TRUE(s->isPlaying());
    // The 60th frame ends the clip and removes the object too, so nothing lingers for another
    // frame.
    engine.StepFrames(1);
    EXPECT_FALSE(temp);
    EXPECT_EQ(audio.voiceCount(), 0u);

    LogCapture log;
    AudioSource::PlayClipAtPoint({}, {0, 0, 0});  // no clip: nothing plays, nothing stays
    engine.StepFrames(1);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
    EXPECT_TRUE(log.Contains("no clip"));
}

TEST_F(PlaybackModelTest, EnablingPlaysOnAwakeAndDisablingStops) {
    GameObject* music = GameObject::Create("music");
    // Inactive before the source is added, so that clip and loop can be set first and activation
    // is what starts the sound.
    music->SetActive(false);
    auto* m = music->AddComponent<AudioSource>();
    m->clip = oneSecond;
    m->loop = true;
    EXPECT_FALSE(m->isPlaying());
    music->SetActive(true);
    EXPECT_TRUE(m->isPlaying());
    engine.StepFrames(30);
    music->SetActive(false);
    EXPECT_FALSE(m->isPlaying());
    EXPECT_EQ(audio.voiceCount(), 0u);
    music->SetActive(true);
    // Deactivating ended the voice instead of pausing it, so the 30 frames already played are
    // forgotten.
    EXPECT_EQ(m->time(), 0.0f) << "starts over";

    Object::Destroy(music);
    engine.StepFrames(1);
    // A looping voice never ends by itself, so destroying its object has to release it.
    EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(PlaybackModelTest, UnplayableRequestsWarnOncePerSource) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) source->Play();  // no clip
    EXPECT_EQ(log.Count(LogLevel::Warning, "speaker: no clip"), 1);

    // A clip without samples is treated like a missing one, so it falls under the warning already
    // given.
    auto empty = std::make_shared<AudioClip>();
    empty->name = "silence";
    source->PlayOneShot(Asset<AudioClip>(empty));
    EXPECT_EQ(log.Count(LogLevel::Warning, "no clip"), 1) << "one warning per source and kind";

    speaker->SetActive(false);
    source->clip = oneSecond;
    source->Play();
    source->PlayOneShot(oneSecond);
    // A different kind of problem gets its own warning, still just one for the two calls.
    EXPECT_EQ(log.Count(LogLevel::Warning, "disabled or inactive"), 1);
    EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(PlaybackModelTest, SettingsOutOfRangeArePlayedClampedWithOneWarning) {
    LogCapture log;
    source->clip = oneSecond;
    source->pitch = -2;
    // NaN fails every comparison, so a plain minimum and maximum check could let it through.
    source->volume = std::nanf("");
    source->Play();
    source->Play();
    // Both bad settings share one message, and the second Play adds none.
    EXPECT_EQ(log.Count(LogLevel::Warning, "volume, pitch out of range"), 1);
    engine.StepFrames(10);
    EXPECT_EQ(source->time(), 0.0f) << "a negative pitch holds";
}

}  // namespace
}  // namespace strike
