#pragma once
// A start-up component: when it first runs it makes the persistent banner holder
// "myGameObject" (once per run) and loads the menu scene "Main".
#include "engine/core/Behaviour.h"

namespace strike {

class AdmobStart : public Behaviour {
    STRIKE_TYPE(AdmobStart, Behaviour)

    static constexpr const char* kBannerHolder = "myGameObject";

    void Start() override;
};

}  // namespace strike
