/*
 * Switches the menu between its two tabs. OnPress plays the click, then uses the object's name to
 * choose ShowPlayTab or ShowSettingsTab; each records the new tab in texturestate before starting
 * the panels' animations. The selected campaign is shared through Compaign1Controller, which tells
 * ShowSettingsTab which panel to send out.
 */
#include "game/menus/TextureController.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/core/PrefKeys.h"
#include "game/menus/Compaign1Controller.h"

namespace strike {
namespace {

// These strings are passed to the animators exactly as spelled, so a change here needs the same
// change in the animation states.
constexpr const char* kLevelIncoming = "Base Layer.LevelsSelectBGincomingAnimation";
constexpr const char* kLevelOutgoing = "Base Layer.LevelsSelectBGOutgoingAnimation";
constexpr const char* kSettingIncoming = "SettingIncomeAnimation";
constexpr const char* kSettingOutgoing = "SettingOutGoingnimation";

void PlayState(const Ref<GameObject>& panel, const std::string& state) {
    if (!panel) return;
    if (Animator* animator = panel->GetComponent<Animator>()) animator->Play(state);
}

std::string CampaignState(int campaign, const char* way) {
    // Campaign 2 with "outgoing" gives "Compaign2outgoing".
    return "Compaign" + std::to_string(campaign) + way;
}

}  // namespace

void TextureController::Reflect(TypeBuilder<TextureController>& b) {
    STRIKE_FIELDS(b, Levelloadobject, Settingobject, compaign1Levels, compaign2Levels,
                  compaign3Levels, btnClick);
}

// Gives null for a number outside 1 to 3, and the caller then animates no campaign panel.
const Ref<GameObject>* TextureController::CampaignPanel(int campaign) const {
    switch (campaign) {
        case 1:
            return &compaign1Levels;
        case 2:
            return &compaign2Levels;
        case 3:
            return &compaign3Levels;
        default:
            return nullptr;
    }
}

void TextureController::OnPress() {
    // Tested before the source is looked up, so a silent press never adds an AudioSource.
    if (btnClick && SettingIsOn(ReadPref(keys::soundfx))) {
        AudioSource* source = GetComponent<AudioSource>();
        if (!source) source = gameObject()->AddComponent<AudioSource>();
        source->PlayOneShot(btnClick, kClickVolume);
    }
    // Without the state check, pressing the active Play tab would run its incoming animations
    // again and reset the campaign to 1.
    if (name() == "PlayBtn" && texturestate != kPlayTab) ShowPlayTab();
    if (name() == "Settings") ShowSettingsTab();
}

void TextureController::ShowPlayTab() {
    texturestate = kPlayTab;
    Compaign1Controller::compaingSelected = 1;
    PlayState(compaign1Levels, CampaignState(1, "incoming"));
    PlayState(Settingobject, kSettingOutgoing);
    PlayState(Levelloadobject, kLevelIncoming);
}

void TextureController::ShowSettingsTab() {
    texturestate = kSettingsTab;
    PlayState(Levelloadobject, kLevelOutgoing);
    PlayState(Settingobject, kSettingIncoming);
    const int selected = Compaign1Controller::compaingSelected;
    if (const Ref<GameObject>* panel = CampaignPanel(selected))
        PlayState(*panel, CampaignState(selected, "outgoing"));
}

}  // namespace strike
