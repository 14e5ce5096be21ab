/*
 * Keeps named axis values from two sources, analog values stored by SetAnalog and key pairs that
 * Update turns into -1 to 1. Get merges the two when a name has both. Key changes show up in Get
 * after the next Update, which advances the smoothing by dt.
 */
#include "engine/input/InputAxes.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace strike {

InputAxes::InputAxes() {
    keyAxes_.push_back(
        {"Horizontal", {KeyCode::A, KeyCode::LeftArrow}, {KeyCode::D, KeyCode::RightArrow}});
    keyAxes_.push_back(
        {"Vertical", {KeyCode::S, KeyCode::DownArrow}, {KeyCode::W, KeyCode::UpArrow}});
    Reset();
}

void InputAxes::Reset() {
    analog_.clear();
    // Entering the names with 0 makes Get recognise them before a device reports anything. The
    // clear above drops names added later by SetAnalog.
    for (const char* name :
         {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Left Stick X",
          "Left Stick Y", "Right Stick X", "Right Stick Y", "Left Trigger", "Right Trigger"})
        analog_[name] = 0;
    for (KeyAxis& a : keyAxes_) a.raw = a.smoothed = 0;
}

void InputAxes::SetAnalog(const std::string& name, float value) {
    // An infinite or NaN value would upset the size comparison in Get, so it is stored as 0.
    analog_[name] = std::isfinite(value) ? value : 0.0f;
}

void InputAxes::Update(float dt, const std::function<bool(KeyCode)>& held) {
    for (KeyAxis& a : keyAxes_) {
        const bool neg = held(a.negative[0]) || held(a.negative[1]);
        const bool pos = held(a.positive[0]) || held(a.positive[1]);
        // Opposite keys held together cancel to 0.
        a.raw = float(pos) - float(neg);
        // On a reversal the old motion is dropped: from 0.8 with raw -1, smoothing restarts at 0
        // instead of first sinking through 0.8.
        if (a.raw != 0 && a.smoothed != 0 && (a.raw > 0) != (a.smoothed > 0)) a.smoothed = 0;
        const float rate = a.raw != 0 ? kSensitivity : kGravity;
        a.smoothed = Mathf::MoveTowards(a.smoothed, a.raw, rate * dt);
    }
}

const InputAxes::KeyAxis* InputAxes::FindKeyAxis(std::string_view name) const {
    for (const KeyAxis& a : keyAxes_)
        if (a.name == name) return &a;
    return nullptr;
}

float InputAxes::Analog(std::string_view name) const {
    auto it = analog_.find(name);
    return it == analog_.end() ? 0.0f : it->second;
}

// An empty result means an unknown name, which differs from a known axis at rest.
std::optional<float> InputAxes::Get(std::string_view name, bool raw) const {
    const bool known = analog_.find(name) != analog_.end();
    const KeyAxis* keys = FindKeyAxis(name);
    if (!known && !keys) return std::nullopt;
    const float analog = Analog(name);
    if (!keys) return analog;
    const float fromKeys = raw ? keys->raw : keys->smoothed;
    // The stronger source wins with its sign: keys at 0.3 and a stick at -0.7 give -0.7. On a tie
    // the keys win.
    return std::fabs(fromKeys) >= std::fabs(analog) ? fromKeys : analog;
}

}  // namespace strike
