// The settings toggles, the shared sound player and the tab highlights.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/AssetRegistry.h"
#include "engine/render/RenderQuality.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/PrefKeys.h"
#include "game/enemies/MiniMapController.h"
#include "game/menus/SoundController.h"
#include "game/menus/TextureController.h"
#include "game/menus/graphicsController.h"
#include "game/menus/musicController.h"
#include "game/menus/playActive.h"
#include "game/menus/settingactive.h"
#include "game/menus/soundfxController.h"
#include "tests/support/GameAdsFixture.h"

namespace strike {
namespace {

// Builds each settings control on a bare object, presses it through its button event and checks
// the stored preference, the icon and the click sound. A control takes up its stored value in the
// first frame, so tests write preferences before that frame and press after it. A press changes
// the preference and icon at once, while values written elsewhere, the music object and the
// renderer preset are checked after another frame. Nearly everything passes through the
// preferences, except the tab highlights, which follow a static value.
class SettingsTest : public testkit::GameAdsFixture {
  protected:
    Asset<Texture> Icon(const char* name) {
        return engine.GetSystem<AssetRegistry>().Get<Texture>(name);
    }
    Asset<AudioClip> ClickClip() {
        return engine.GetSystem<AssetRegistry>().Get<AudioClip>("Click");
    }

    // A toggle on an image and a button, as the menus lay them out; icons "Green" and "Red".
    template <class T>
    T* Toggle() {
        // Works for any component type that has a TypeName and a btnClick clip. The image and the
        // button are added before it, so both are there when the component arrives.
        GameObject* obj = GameObject::Create(std::string(T::TypeName));
        obj->AddComponent<Image>();
        obj->AddComponent<Button>();
        T* toggle = obj->AddComponent<T>();
        toggle->btnClick = ClickClip();
        return toggle;
    }
    // Fires the pointer-down event directly, without a pointer or a frame, so the effects of a
    // press can be checked straight away.
    static void Press(Component* toggle) { toggle->GetComponent<Button>()->onPointerDown.Invoke(); }
    static std::string IconOf(Component* toggle) {
        return toggle->GetComponent<Image>()->sprite.name;
    }
    // A missing source counts as silence, because a toggle that has not clicked yet may have none.
    static bool Clicking(Component* toggle) {
        const AudioSource* source = toggle->GetComponent<AudioSource>();
        return source && source->isPlaying();
    }
};

// Runs the same rules over the four toggles; the parameter is a number that Make turns into a
// component, its preference key and its start value.
class EveryToggle : public SettingsTest, public ::testing::WithParamInterface<int> {
  protected:
    // Must be called before key or start is used. It gives each toggle Green for on and Red for
    // off, so the tests need not know which kind they hold.
    Component* Make() {
        switch (GetParam()) {
            case 0: {
                musicController* t = Toggle<musicController>();
                t->OnTexture = Icon("Green");
                t->OffTexture = Icon("Red");
                key = &keys::music;
                start = kSettingOn;
                return t;
            }
            case 1: {
                soundfxController* t = Toggle<soundfxController>();
                t->OnTexture = Icon("Green");
                t->OffTexture = Icon("Red");
                key = &keys::soundfx;
                start = kSettingOn;
                return t;
            }
            case 3: {
                MiniMapController* t = Toggle<MiniMapController>();
                t->OnTexture = Icon("Green");
                t->OffTexture = Icon("Red");
                key = &keys::minimap;
                start = kSettingOn;
                return t;
            }
            // Number 2, the quality toggle. Its High and Low textures play the parts of on and
            // off, and unlike the other three it starts as off.
            default: {
                graphicsController* t = Toggle<graphicsController>();
                t->HighTexture = Icon("Green");
                t->LowTexture = Icon("Red");
                key = &keys::Quality;
                start = kSettingOff;
                return t;
            }
        }
    }
    // Null until Make has run.
    const IntKey* key = nullptr;
    std::int32_t start = 0;
};

// The start value is stored, not merely shown: the preference reads as never written before the
// first frame and holds the start value after it.
TEST_P(EveryToggle, ANeverWrittenValueTakesTheStartValueWhenFirstShown) {
    Component* toggle = Make();
    EXPECT_EQ(ReadPref(*key), kSettingNeverWritten);
    engine.StepFrames(1);
    EXPECT_EQ(ReadPref(*key), start);
    EXPECT_EQ(IconOf(toggle), start == kSettingOn ? "Green" : "Red");
}

TEST_P(EveryToggle, PressesAlternateAndAnyOtherValueCountsAsOffAndBecomesOn) {
    Component* toggle = Make();
    // 5 is neither on nor off. It is shown as off and left in storage, and the first press turns
    // it into on; the stored values run 5, on, off, and then on again from outside.
    WritePref(*key, 5);
    engine.StepFrames(1);
    EXPECT_EQ(ReadPref(*key), 5);  // only 0 is replaced
    EXPECT_EQ(IconOf(toggle), "Red");
    Press(toggle);
    EXPECT_EQ(ReadPref(*key), kSettingOn);
    EXPECT_EQ(IconOf(toggle), "Green");
    Press(toggle);
    EXPECT_EQ(ReadPref(*key), kSettingOff);
    EXPECT_EQ(IconOf(toggle), "Red");
    WritePref(*key, kSettingOn);  // written elsewhere: the icon follows next frame
    engine.StepFrames(1);
    EXPECT_EQ(IconOf(toggle), "Green");
}

// The names stand in the same order as the numbers in Make, so a new toggle needs an entry in both
// places and in the value list below.
std::string ToggleName(const ::testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"music", "soundfx", "Quality", "minimap"};
    return names[info.param];
}
INSTANTIATE_TEST_SUITE_P(Toggles, EveryToggle, ::testing::Values(0, 1, 2, 3), ToggleName);

// This toggle decides on its click after the change: going from on to off it finds effects off and
// stays silent, going from off to on it clicks.
TEST_F(SettingsTest, TurningSoundEffectsOnClicksAndTurningThemOffIsSilent) {
    soundfxController* sound = Toggle<soundfxController>();
    WritePref(keys::soundfx, kSettingOn);
    engine.StepFrames(1);
    Press(sound);  // off
    EXPECT_FALSE(Clicking(sound));
    Press(sound);  // on
    EXPECT_TRUE(Clicking(sound));
}

TEST_F(SettingsTest, TheMusicQualityAndMinimapTogglesClickBeforeTheChangeOnlyWithEffectsOn) {
    musicController* music = Toggle<musicController>();
    graphicsController* quality = Toggle<graphicsController>();
    MiniMapController* minimap = Toggle<MiniMapController>();
    WritePref(keys::soundfx, kSettingOff);
    engine.StepFrames(1);
    // The list type is spelled out because the three pointers have different types and need a
    // common base to be looped over.
    for (Component* toggle : std::initializer_list<Component*>{music, quality, minimap}) {
        Press(toggle);
        EXPECT_FALSE(Clicking(toggle));
    }
    // The same three toggles now click on their second press, so the sound depends on the effects
    // setting and not on which way a toggle moves.
    WritePref(keys::soundfx, kSettingOn);
    for (Component* toggle : std::initializer_list<Component*>{music, quality, minimap}) {
        Press(toggle);
        EXPECT_TRUE(Clicking(toggle));
    }
}

// Playing is judged by whether the music object is active. The stored value goes from never
// written to on, off, 5 and on, and the object is active for the two on values.
TEST_F(SettingsTest, TheBackgroundMusicPlaysExactlyWhileMusicIsOn) {
    GameObject* bgmusic = GameObject::Create("Music");
    musicController* music = Toggle<musicController>();
    music->bgmusic = bgmusic;
    engine.StepFrames(1);  // never written: on
    EXPECT_TRUE(bgmusic->activeSelf());
    Press(music);
    engine.StepFrames(1);
    EXPECT_FALSE(bgmusic->activeSelf());
    WritePref(keys::music, 5);
    engine.StepFrames(1);
    EXPECT_FALSE(bgmusic->activeSelf());
    Press(music);
    engine.StepFrames(1);
    EXPECT_TRUE(bgmusic->activeSelf());
}

// Follows the setting through to the renderer: the start value gives the low preset, one press the
// high one with shadows, and an unknown 7 the low one again.
TEST_F(SettingsTest, QualityOneIsTheHighRendererPresetAndAnythingElseTheLowOne) {
    graphicsController* quality = Toggle<graphicsController>();
    engine.StepFrames(1);  // never written: low
    EXPECT_EQ(RenderQuality::level(), QualityLevel::Low);
    EXPECT_LT(RenderQuality::current().renderScale, 1.0f);
    EXPECT_FALSE(RenderQuality::current().shadows);
    Press(quality);
    engine.StepFrames(1);
    EXPECT_EQ(RenderQuality::level(), QualityLevel::High);
    EXPECT_TRUE(RenderQuality::current().shadows);
    WritePref(keys::Quality, 7);  // the main menu or another screen wrote it
    engine.StepFrames(1);
    EXPECT_EQ(RenderQuality::level(), QualityLevel::Low);
}

TEST_F(SettingsTest, TheSharedPlayerAlternatesSoTwoClicksOverlap) {
    GameObject* obj = GameObject::Create("Sounds");
    // The coin sound plays on the source beside the controller, separate from the two that take
    // turns with clicks.
    AudioSource* coin = obj->AddComponent<AudioSource>();
    SoundController* sounds = obj->AddComponent<SoundController>();
    AudioSource* a = GameObject::Create("A")->AddComponent<AudioSource>();
    AudioSource* b = GameObject::Create("B")->AddComponent<AudioSource>();
    sounds->audioSources = {a, b};
    sounds->clickSound = ClickClip();
    sounds->coinHitSound = engine.GetSystem<AssetRegistry>().Get<AudioClip>("Coin");
    // No frame has run yet, so the shared instance is available as soon as the component is added.
    EXPECT_EQ(SoundController::Static.get(), sounds);

    WritePref(keys::soundfx, kSettingOff);  // the shared player ignores it
    sounds->PlayClickSound();
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    // The first source is still busy with the click from before, so this one goes to the second
    // and both sound together.
    sounds->swithAudioSources(sounds->clickSound);
    EXPECT_TRUE(b->isPlaying());
    // Half a second is longer than the click clip, so the first source is free again.
    Seconds(0.5f);
    EXPECT_FALSE(a->isPlaying());
    sounds->PlayClickSound();
    EXPECT_TRUE(a->isPlaying());  // the first again once it is free

    sounds->playCoinHit();
    EXPECT_TRUE(coin->isPlaying());
}

TEST_F(SettingsTest, TabHighlightsFollowTheActiveTab) {
    GameObject* play = GameObject::Create("PlayTab");
    play->AddComponent<Image>();
    playActive* playTab = play->AddComponent<playActive>();
    GameObject* settings = GameObject::Create("SettingsTab");
    settings->AddComponent<Image>();
    settingactive* settingsTab = settings->AddComponent<settingactive>();
    // Both highlights share a base type that holds the two textures, so one loop over base
    // pointers fills them.
    for (TabHighlight* tab : std::initializer_list<TabHighlight*>{playTab, settingsTab}) {
        tab->activetexture = Icon("Yellow");
        tab->normaltexture = Icon("Gray");
    }
    // The highlights are told nothing directly; each compares the shared tab state with its own
    // tab when a frame runs.
    TextureController::texturestate = TextureController::kPlayTab;
    engine.StepFrames(1);
    EXPECT_EQ(IconOf(playTab), "Yellow");
    EXPECT_EQ(IconOf(settingsTab), "Gray");
    TextureController::texturestate = TextureController::kSettingsTab;
    engine.StepFrames(1);
    EXPECT_EQ(IconOf(playTab), "Gray");
    EXPECT_EQ(IconOf(settingsTab), "Yellow");
    // The state is static and this fixture does not reset it, so the test puts the Play tab back
    // for those that follow.
    TextureController::texturestate = TextureController::kPlayTab;
}

}  // namespace
}  // namespace strike
