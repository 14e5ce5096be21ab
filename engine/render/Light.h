#pragma once
// A directional light (the sun): it shines along its transform's forward axis on every lit
// surface. Several enabled lights add up; the backend uses the first four.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace strike {

class Light : public Behaviour {
    STRIKE_TYPE(Light, Behaviour)
    static void Reflect(TypeBuilder<Light>& b);

    Color color = Color::white();
    float intensity = 1;  // multiplies color; >= 0, 0.5..1.5 typical

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace strike
