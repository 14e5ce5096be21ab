/*
 * Resolves a button's mission scene and level number once in Start, then uses both on each press.
 * Derived classes supply only the text, and LevelNumberIn parses it. The chosen level reaches the
 * mission scene through the preference store, not through a direct call.
 */
#include "game/core/LevelButton.h"

#include <algorithm>
#include <charconv>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/PrefKeys.h"

namespace strike {
namespace {

// The click outlives the scene it was made in: the level loads at the end of this frame.
void PlayAcrossTheLoad(const Asset<AudioClip>& clip) {
    GameObject* holder = GameObject::Create("Level click");
    Object::DontDestroyOnLoad(holder);
    AudioSource* source = holder->AddComponent<AudioSource>();
    source->PlayOneShot(clip);
    // The holder is exempt from scene unloading, so it has to be destroyed explicitly; the delay
    // is the clip's length, which lets the sound finish.
    Object::Destroy(holder, clip->length());
}

}  // namespace

void LevelButton::Reflect(TypeBuilder<LevelButton>& b) {
    STRIKE_FIELDS(b, loadcampaign, levelname, loadlevel, clickSound);
}

// Parses the first run of digits and ignores what surrounds it: "Level 12b" gives 12, and "-3"
// gives 3 because the sign is skipped. A number too large for int gives nullopt.
std::optional<int> LevelButton::LevelNumberIn(std::string_view text) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto begin = std::find_if(text.begin(), text.end(), digit);
    if (begin == text.end()) return std::nullopt;
    int value = 0;
    const char* first = text.data() + (begin - text.begin());
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;  // too many digits for a level
    return value;
}

void LevelButton::Start() {
    if (loadcampaign == 1) levelname = "GamePlay1";
    if (loadcampaign == 2) levelname = "GamePlay2";
    const std::string text = levelText();
    // When no number is found, loadlevel keeps the value it already had.
    if (const std::optional<int> level = LevelNumberIn(text))
        loadlevel = *level;
    else
        Log::Error(name() + ": no level number in \"" + text +
                   "\"; write the level's number into the button");
}

void LevelButton::OnPress() {
    if (clickSound && SettingIsOn(ReadPref(keys::soundfx))) PlayAcrossTheLoad(clickSound);
    WritePref(keys::currentLevel, loadlevel);
    SceneManager::LoadScene(levelname);
}

}  // namespace strike
