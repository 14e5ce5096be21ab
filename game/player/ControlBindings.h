#pragma once
// The desktop's bindings of one engine: which keys, mouse buttons and gamepad inputs hold
// each player action, which analog axes move and look, and how fast the mouse and the look
// stick turn. Read at start from the "controls" block of config.json; a player's own
// controls.json in the data directory, in the same form, replaces what it names.
//
//   "controls": {
//     "actions": {"fire": ["Mouse0", "+Right Trigger"], "jump": ["Space", "JoystickButton0"]},
//     "axes": {"moveX": "Left Stick X", "moveY": "Left Stick Y", "lookX": "Right Stick X",
//              "lookY": "Right Stick Y", "weaponWheel": "Mouse ScrollWheel"},
//     "mouseLook": 0.15,  // degrees per pixel of mouse motion at the default sensitivity 0.5
//     "stickLook": 150    // degrees per second with the look stick pushed fully, at 0.5
//   }
//
// An input is a key name (see engine/input/KeyNames.h: "W", "LeftShift", "Mouse1",
// "JoystickButton3") or an axis pushed past half way, "+Right Trigger" or "-Left Stick Y".
// An action listed replaces its inputs; one not listed keeps them. Bad entries are reported
// with the file and the JSON pointer, and skipped.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/data/DataFile.h"
#include "engine/input/KeyCode.h"

namespace strike {

class Config;
class EngineContext;

// clang-format off
enum class PlayerAction {
    Fire, Aim, Forward, Back, Left, Right, Sprint, Crouch, Prone, LeanLeft, LeanRight, Jump,
    Use, Reload, FireMode, Holster, Drop, Grab, Throw, BulletTime, Help, Pause, Restart, Exit,
    CaptureMouse, NextWeapon, PrevWeapon, Weapon1, Weapon2, Weapon3, Weapon4, Weapon5, Weapon6,
    Weapon7, Weapon8, Weapon9, Weapon0, PadLeft, PadRight, PadUp, PadDown,
    Count  // number of actions, not an action
};
// clang-format on

inline constexpr int kPlayerActionCount = static_cast<int>(PlayerAction::Count);

struct BoundInput {
    KeyCode key = KeyCode::None;  // a key or button, or None for an axis
    std::string axis;
    float direction = 0;  // +1 or -1: the axis counts past +0.5 or below -0.5

    bool isMouseButton() const;
    // Held this frame.
    bool Held() const;
};

// The analog axes the desktop reads, by input name ("" reads nothing).
struct BoundAxes {
    std::string moveX, moveY, lookX, lookY, weaponWheel;
};

class ControlBindings : public EngineSystem {
  public:
    static constexpr SystemStage kStage = SystemStage::Content;  // data only, no frame work
    static constexpr const char* kPlayerFile = "controls.json";

    explicit ControlBindings(EngineContext&) {}

    // The "controls" block of `config`, then dataDir/controls.json when it exists.
    void Load(const Config& config, const std::filesystem::path& dataDir);
    // One block; what it names replaces what is there. Messages name `file` and the JSON
    // pointer of the bad value below `pointer` (where the block is in the file).
    void Apply(const DataJson& block, const std::string& file, const std::string& pointer = "");

    const std::vector<BoundInput>& Inputs(PlayerAction action) const;
    // Any of the action's inputs is held; mouse buttons count only with `mouseButtons`.
    bool Held(PlayerAction action, bool mouseButtons) const;
    // The first key bound to the action, for hints on screen ("L"); "" when none.
    std::string_view KeyName(PlayerAction action) const;
    // The action's name in data ("captureMouse").
    static std::string_view Name(PlayerAction action);

    const BoundAxes& axes() const { return axes_; }
    float mouseLook() const { return mouseLook_; }
    float stickLook() const { return stickLook_; }

  private:
    void ApplyActions(const DataJson& actions, const std::string& where);
    void ApplyAxes(const DataJson& axes, const std::string& where);
    void ApplySpeed(const DataJson& block, const char* key, float& out, const std::string& where);
    // Messages below a block: "file: /pointer".
    static std::string Where(const std::string& file, const std::string& pointer);

    std::array<std::vector<BoundInput>, kPlayerActionCount> inputs_;
    BoundAxes axes_;
    float mouseLook_ = 0;
    float stickLook_ = 0;
};

}  // namespace strike
