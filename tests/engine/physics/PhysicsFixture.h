/*
 * Gives each test its own engine and puts objects into it through builders that set the transform
 * before adding the collider, so a scene can be queried without a tick. Dynamic() comes last, once
 * the object has its collider.
 */
#pragma once
// A headless engine stepping one physics tick per frame, and builders for small scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace strike {

class PhysicsTest : public ::testing::Test {
  protected:
    // Seconds per tick: 50 ticks simulate one second.
    static constexpr float kTick = 0.02f;

    PhysicsTest() : engine(EngineOptions{.headless = true, .frameTime = kTick}) {}

    void Ticks(int n) { engine.StepFrames(n); }

    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size,
                    int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        // The order matters: a static collider follows later transform changes only at the next
        // tick or sync, so a position set after AddComponent would be missed by an immediate
        // query.
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }

    GameObject* Sphere(const std::string& name, const Vector3& position, float radius,
                       int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition(position);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        return go;
    }

    // A dynamic body of `mass` on an object that already has its collider.
    Rigidbody* Dynamic(GameObject* go, float mass = 1, bool gravity = true) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        rb->SetUseGravity(gravity);
        return rb;
    }

    EngineContext engine;
    // Must stay declared after engine, because members are initialised in declaration order and
    // this one reads it.
    PhysicsWorld& world = engine.GetSystem<PhysicsWorld>();
};

}  // namespace strike
