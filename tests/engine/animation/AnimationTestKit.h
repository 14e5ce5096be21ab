#pragma once
// What the animation tests share: an engine with its library, a stand-in for a camera kick
// component (registered floats plus one unregistered), and short clip builders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace strike::testkit {

class KickProbe : public Behaviour {
    STRIKE_TYPE(KickProbe, Behaviour)
    static void Reflect(TypeBuilder<KickProbe>& b) {
        b.Field("pitch", &KickProbe::pitch)
            .Field("yaw", &KickProbe::yaw)
            .Field("shots", &KickProbe::shots);
    }
    float pitch = 0;
    float yaw = 0;
    int shots = 0;       // registered, but not a float
    float unlisted = 0;  // not registered at all
};

// A one-curve clip on KickProbe.<field> with linear keys.
inline AnimationClip FieldClip(std::string name, std::string field, std::vector<Keyframe> keys,
                               WrapMode wrap = WrapMode::Once, float length = -1) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.wrapMode = wrap;
    clip.curves.push_back(ClipCurve::Field("", "KickProbe", std::move(field),
                                           AnimationCurve::Linear(std::move(keys))));
    clip.length = length >= 0 ? length : clip.LastKeyTime();
    return clip;
}

// pitch goes 0 -> 1 over `length` seconds.
inline AnimationClip Ramp(std::string name, float length = 1, WrapMode wrap = WrapMode::Once) {
    return FieldClip(std::move(name), "pitch", {{0, 0}, {length, 1}}, wrap);
}

// pitch held at `value` for `length` seconds.
inline AnimationClip Hold(std::string name, float value, float length = 1,
                          WrapMode wrap = WrapMode::Loop) {
    return FieldClip(std::move(name), "pitch", {{0, value}, {length, value}}, wrap);
}

class AnimationFixture : public ::testing::Test {
  protected:
    AnimationFixture() : library(engine.GetSystem<AnimationSystem>().library()) {}

    // An object with a KickProbe and a child "Arms/Gun".
    GameObject* MakeRig(const std::string& name = "rig") {
        GameObject* root = GameObject::Create(name);
        probe = root->AddComponent<KickProbe>();
        GameObject* arms = GameObject::Create("Arms");
        arms->transform()->SetParent(root->transform());
        GameObject* gun = GameObject::Create("Gun");
        gun->transform()->SetParent(arms->transform());
        this->gun = gun->transform();
        return root;
    }

    void StepSeconds(float s) { engine.StepSeconds(s); }

    EngineContext engine;
    AnimationLibrary& library;
    KickProbe* probe = nullptr;
    Transform* gun = nullptr;
};

}  // namespace strike::testkit
