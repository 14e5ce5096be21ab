#pragma once
// An on/off settings button over one preference (1 on, 2 off, 0 never written). When it
// first runs a stored 0 becomes the toggle's start value; every frame its own image shows the
// first icon for 1 and the second for anything else; a finger coming down on its own Button
// turns 1 into 2 and anything else into 1. The click plays before the change when "soundfx"
// is 1, or, for toggles that ask for it, after the change when the new value is 1.
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/data/Texture.h"
#include "engine/ui/UIEvent.h"
#include "game/core/PrefKeys.h"

namespace strike {

class Button;

class SettingToggle : public Behaviour {
    STRIKE_TYPE(SettingToggle, Behaviour)
    static void Reflect(TypeBuilder<SettingToggle>& b);

    Asset<AudioClip> btnClick;

    // The pointer press; the own Button's onPointerDown calls it.
    void OnPress();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  protected:
    SettingToggle() = default;
    virtual const IntKey& key() const = 0;
    virtual std::int32_t startValue() const { return kSettingOn; }
    virtual const Asset<Texture>& firstIcon() const = 0;
    virtual const Asset<Texture>& secondIcon() const = 0;
    // The sound toggle clicks after the change, and only when turned on.
    virtual bool clicksAfterChange() const { return false; }
    // What the value drives besides the icon; called every frame.
    virtual void Follow(std::int32_t /*value*/) {}

  private:
    void ShowIcon(std::int32_t value);
    void Click();

    Ref<Button> button_;
    ListenerToken pressListener_ = 0;
};

}  // namespace strike
