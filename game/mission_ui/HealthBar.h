#pragma once
// The health bar beside the heads-up health text: every frame it fills its image from the
// left to the published hit points over `maximum` and colours it like the health text, red
// at kCritical or fewer, yellow at kLow or fewer.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace strike {

class Image;

class HealthBar : public Behaviour {
    STRIKE_TYPE(HealthBar, Behaviour)
    static void Reflect(TypeBuilder<HealthBar>& b);

    static constexpr float kCritical = 25;  // hit points
    static constexpr float kLow = 40;

    Ref<Image> bar;       // a filled image; this object's when not set
    float maximum = 100;  // hit points of a full bar; 0 or less shows an empty bar
    Color fullColor{0.3f, 0.85f, 0.35f, 1};
    Color lowColor{1, 0.85f, 0.1f, 1};
    Color criticalColor{0.95f, 0.15f, 0.1f, 1};

    void Start() override;
    void Update() override;
};

}  // namespace strike
