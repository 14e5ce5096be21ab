/*
 * Turns JSON control settings into a list of inputs per action, a set of axis names and two look
 * speeds, and answers from them whether an action is held. Load applies the game's block first and
 * the player's file second, both through Apply, so the later one wins entry by entry. Apply checks
 * the outer shape and hands each part to its own helper, which logs a bad value and carries on
 * with the next. The queries ask Input for the live state at the time of the call; no key state is
 * stored here.
 */
#include "game/player/ControlBindings.h"

#include <cmath>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/data/Config.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"

namespace strike {
namespace {

constexpr float kAxisPressed = 0.5f;  // an axis bound as a button counts past half way

// In PlayerAction order.
constexpr std::array<std::string_view, kPlayerActionCount> kActionNames = {
    "fire",     "aim",     "forward",  "back",         "left",       "right",      "sprint",
    "crouch",   "prone",   "leanLeft", "leanRight",    "jump",       "use",        "reload",
    "fireMode", "holster", "drop",     "grab",         "throw",      "bulletTime", "help",
    "pause",    "restart", "exit",     "captureMouse", "nextWeapon", "prevWeapon", "weapon1",
    "weapon2",  "weapon3", "weapon4",  "weapon5",      "weapon6",    "weapon7",    "weapon8",
    "weapon9",  "weapon0", "padLeft",  "padRight",     "padUp",      "padDown"};

// Ties a settings name to the BoundAxes member it fills, so ApplyAxes can look the target up
// instead of branching per axis.
struct AxisSlot {
    const char* name;
    std::string BoundAxes::*member;
};
constexpr AxisSlot kAxisSlots[] = {{"moveX", &BoundAxes::moveX},
                                   {"moveY", &BoundAxes::moveY},
                                   {"lookX", &BoundAxes::lookX},
                                   {"lookY", &BoundAxes::lookY},
                                   {"weaponWheel", &BoundAxes::weaponWheel}};

std::string Joined(const auto& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

// Nothing for an entry that is neither a key name nor "+Axis" / "-Axis".
std::optional<BoundInput> ParseInput(const std::string& text) {
    BoundInput input;
    // The key name is tried first, so a sign matters only in text that names no key. "+Right
    // Trigger" becomes axis "Right Trigger" with direction 1, while a lone "+" has no axis name
    // and is refused. The axis name itself is taken as written.
    if (KeyCode key = KeyCodeFromName(text); key != KeyCode::None) {
        input.key = key;
        return input;
    }
    if (text.size() > 1 && (text[0] == '+' || text[0] == '-')) {
        input.axis = text.substr(1);
        input.direction = text[0] == '+' ? 1.0f : -1.0f;
        return input;
    }
    return std::nullopt;
}

}  // namespace

bool BoundInput::isMouseButton() const {
    return key == KeyCode::Mouse0 || key == KeyCode::Mouse1 || key == KeyCode::Mouse2;
}

bool BoundInput::Held() const {
    if (key != KeyCode::None) return Input::GetKey(key);
    // The direction folds both halves of the axis into one test: at -0.7 a direction of -1 gives
    // 0.7 and counts, +1 gives -0.7 and does not. Exactly half way does not count.
    return Input::GetAxisRaw(axis) * direction > kAxisPressed;
}

std::string_view ControlBindings::Name(PlayerAction action) {
    const int i = static_cast<int>(action);
    // Count and anything outside the enum give an empty name instead of reading past the table.
    return i >= 0 && i < kPlayerActionCount ? kActionNames[static_cast<std::size_t>(i)] : "";
}

const std::vector<BoundInput>& ControlBindings::Inputs(PlayerAction action) const {
    // The index is not checked, so `action` must be a real action and not Count. The list behind
    // the reference changes with the next Apply that names the action.
    return inputs_[static_cast<std::size_t>(action)];
}

bool ControlBindings::Held(PlayerAction action, bool mouseButtons) const {
    for (const BoundInput& input : Inputs(action))
        if ((mouseButtons || !input.isMouseButton()) && input.Held()) return true;
    return false;
}

std::string_view ControlBindings::KeyName(PlayerAction action) const {
    // Inputs bound to an axis have no key and are passed over: for "+Right Trigger" followed by
    // "F" the hint is the name of F.
    for (const BoundInput& input : Inputs(action))
        if (input.key != KeyCode::None) return KeyCodeName(input.key);
    return {};
}

void ControlBindings::Load(const Config& config, const std::filesystem::path& dataDir) {
    Apply(config.GetObject("controls"), config.file(), "/controls");
    const std::filesystem::path own = dataDir / kPlayerFile;
    // With an error code exists() does not throw; a path that cannot be examined counts as having
    // no player file, and the game's controls stand.
    std::error_code ec;
    if (!std::filesystem::exists(own, ec)) return;
    const DataFile file = ReadDataFile(own);
    if (!file.ok()) {
        Log::Warning(file.file + ": " + file.error + "; keeping the game's controls");
        return;
    }
    Apply(file.root, file.file);
}

std::string ControlBindings::Where(const std::string& file, const std::string& pointer) {
    return file + ": " + pointer;
}

void ControlBindings::Apply(const DataJson& block, const std::string& file,
                            const std::string& pointer) {
    // Grows by one step per level, so a bad first input of fire in the game's block is reported at
    // "/controls/actions/fire/0" after the file name.
    const std::string where = Where(file, pointer);
    if (!block.is_object()) {
        Log::Warning(Where(file, pointer.empty() ? "/" : pointer) +
                     ": expected an object of controls; keeping the controls as they are");
        return;
    }
    // This pass hands on the nested blocks and reports unknown names. The two speeds are let
    // through here because they are read by key after the loop.
    for (const auto& [key, value] : block.items()) {
        if (key == "actions")
            ApplyActions(value, where + "/actions");
        else if (key == "axes")
            ApplyAxes(value, where + "/axes");
        else if (key != "mouseLook" && key != "stickLook")
            Log::Warning(where + "/" + key +
                         ": unknown setting; use actions, axes, mouseLook or stickLook");
    }
    ApplySpeed(block, "mouseLook", mouseLook_, where);
    ApplySpeed(block, "stickLook", stickLook_, where);
}

void ControlBindings::ApplyActions(const DataJson& actions, const std::string& where) {
    if (!actions.is_object()) {
        Log::Warning(where + ": expected an object {\"fire\": [\"Mouse0\"], ...}");
        return;
    }
    for (const auto& [name, list] : actions.items()) {
        const std::string at = where + "/" + name;
        // The position in kActionNames is also the index into inputs_, so the two must keep the
        // same order. A search that reaches the end means the name is unknown.
        std::size_t index = 0;
        while (index < kActionNames.size() && kActionNames[index] != name) ++index;
        if (index == kActionNames.size()) {
            Log::Warning(at + ": no such action; the actions are " + Joined(kActionNames));
            continue;
        }
        if (!list.is_array()) {
            Log::Warning(at + ": expected a list of inputs such as [\"W\", \"JoystickButton0\"]");
            continue;
        }
        std::vector<BoundInput>& bound = inputs_[index];
        // Cleared before the entries are read, so an empty list unbinds the action, and so does a
        // list in which no entry can be read. A value that is not a list was turned away above and
        // leaves the old inputs.
        bound.clear();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const DataJson& entry = list[i];
            // An entry that is not a string takes the same path as text that cannot be parsed, so
            // both get one message and the later entries are still read.
            std::optional<BoundInput> input =
                entry.is_string() ? ParseInput(entry.get<std::string>()) : std::nullopt;
            if (input)
                bound.push_back(*input);
            else
                Log::Warning(at + "/" + std::to_string(i) + ": " + entry.dump() +
                             " is no input; give a key name such as \"LeftShift\" or an axis "
                             "as \"+Right Trigger\"");
        }
    }
}

void ControlBindings::ApplyAxes(const DataJson& axes, const std::string& where) {
    if (!axes.is_object()) {
        Log::Warning(where + ": expected an object {\"moveX\": \"Left Stick X\", ...}");
        return;
    }
    for (const auto& [name, value] : axes.items()) {
        const std::string at = where + "/" + name;
        const AxisSlot* slot = nullptr;
        for (const AxisSlot& s : kAxisSlots)
            if (name == s.name) slot = &s;
        if (!slot) {
            Log::Warning(at + ": no such axis; use moveX, moveY, lookX, lookY or weaponWheel");
            continue;
        }
        if (!value.is_string()) {
            Log::Warning(at + ": expected an axis name such as \"Right Stick X\"");
            continue;
        }
        // The name is stored without asking whether such an axis exists. An empty string is
        // accepted too and switches the axis off.
        axes_.*(slot->member) = value.get<std::string>();
    }
}

void ControlBindings::ApplySpeed(const DataJson& block, const char* key, float& out,
                                 const std::string& where) {
    auto it = block.find(key);
    if (it == block.end()) return;
    // A value that is not a number becomes -1 and so fails the same test as a negative one. The
    // finite check also keeps NaN and infinity out of the look speeds. On failure the earlier
    // speed stays.
    const float v = it->is_number() ? it->get<float>() : -1.0f;
    if (!(std::isfinite(v) && v >= 0)) {
        Log::Warning(where + "/" + key + ": expected a number of 0 or more, got " + it->dump());
        return;
    }
    out = v;
}

}  // namespace strike
