#pragma once
// Named axes. "Horizontal" and "Vertical" combine keys (A/D and the left/right arrows;
// S/W and the down/up arrows) with an analog source of the same name (a gamepad stick):
// whichever is further from zero wins. The key part is smoothed the usual way: it moves
// toward its target at 3 units per second, falls back at 3 per second, and snaps to 0 when
// the opposite key is pressed. Analog axes ("Mouse X", "Mouse Y", "Mouse ScrollWheel",
// sticks, scripted values) are reported as the backend set them.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"

namespace strike {

class InputAxes {
  public:
    static constexpr float kSensitivity = 3.0f;  // units per second toward a pressed key
    static constexpr float kGravity = 3.0f;      // units per second back to rest

    InputAxes();

    void SetAnalog(const std::string& name, float value);
    // Advances the key smoothing by `dt` real seconds with the keys as they are now.
    void Update(float dt, const std::function<bool(KeyCode)>& held);
    // nullopt for a name no one defined.
    std::optional<float> Get(std::string_view name, bool raw) const;
    // Analog values back to 0 and smoothing to rest (focus lost, backend replaced).
    void Reset();

  private:
    struct KeyAxis {
        std::string name;
        KeyCode negative[2];
        KeyCode positive[2];
        float raw = 0;
        float smoothed = 0;
    };
    const KeyAxis* FindKeyAxis(std::string_view name) const;
    float Analog(std::string_view name) const;

    std::vector<KeyAxis> keyAxes_;
    std::map<std::string, float, std::less<>> analog_;
};

}  // namespace strike
