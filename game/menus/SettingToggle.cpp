/*
 * Works a toggle whose value lives only in the stored preference: OnPress writes it and Update
 * reads it again every frame, so a change made elsewhere also reaches the icon and Follow.
 */
#include "game/menus/SettingToggle.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace strike {

void SettingToggle::Reflect(TypeBuilder<SettingToggle>& b) {
    STRIKE_FIELDS(b, btnClick);
}

void SettingToggle::Awake() {
    button_ = GetComponent<Button>();
    // The lambda holds this object's pointer; the token is kept so that OnDestroy can remove the
    // listener.
    if (button_) pressListener_ = button_->onPointerDown.AddListener(*this, [this] { OnPress(); });
}

void SettingToggle::OnDestroy() {
    if (button_) button_->onPointerDown.RemoveListener(pressListener_);
}

void SettingToggle::Start() {
    // Only the never-written value is replaced, so a stored 2 stays off.
    if (ReadPref(key()) == kSettingNeverWritten) WritePref(key(), startValue());
}

void SettingToggle::Update() {
    const std::int32_t value = ReadPref(key());
    ShowIcon(value);
    Follow(value);
}

void SettingToggle::OnPress() {
    if (!clicksAfterChange() && SettingIsOn(ReadPref(keys::soundfx))) Click();
    const std::int32_t value = ToggledSetting(ReadPref(key()));
    WritePref(key(), value);
    ShowIcon(value);
    // Judged by the value just written: 2 to 1 clicks, 1 to 2 stays silent.
    if (clicksAfterChange() && SettingIsOn(value)) Click();
}

void SettingToggle::ShowIcon(std::int32_t value) {
    if (Image* image = GetComponent<Image>())
        image->sprite = SettingIsOn(value) ? firstIcon() : secondIcon();
}

void SettingToggle::Click() {
    if (!btnClick) return;
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) source = gameObject()->AddComponent<AudioSource>();
    source->PlayOneShot(btnClick);
}

}  // namespace strike
