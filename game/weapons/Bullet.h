#pragma once
// A straight-flying object placed in the mission data: moves along its own forward axis at
// 0.8 units per second of game time and removes itself 2 s of real time after it first ran.
#include "engine/core/Behaviour.h"

namespace strike {

class Bullet : public Behaviour {
    STRIKE_TYPE(Bullet, Behaviour)
    static void Reflect(TypeBuilder<Bullet>& b);

    static constexpr float kLifetime = 2;  // real seconds
    static constexpr float kSpeed = 0.8f;  // units per game second

    float startTime = 0;  // real time since start-up when it first ran

    void Start() override;
    void Update() override;
};

}  // namespace strike
