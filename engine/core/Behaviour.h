#pragma once
// A component with lifecycle hooks. The engine calls a hook only on classes that
// override it. Order within a frame is written down once, in EngineContext::RunFrame.
//
//   Awake      once, when the object is first active (scene load, Instantiate, activation)
//   OnEnable   each time the behaviour becomes active and enabled (after Awake)
//   Start      once, before the first FixedUpdate/Update
//   OnDisable  each time it stops being active and enabled (before OnDestroy)
//   OnDestroy  once, when the behaviour or its object is destroyed
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/PhysicsEvents.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace strike {

class Behaviour : public Component {
    STRIKE_TYPE(Behaviour, Component)
    static void Reflect(TypeBuilder<Behaviour>& b);

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnGUI() {}

    // Physics callbacks, fired after the physics step. Delivered to every behaviour on the
    // collider's object and on its rigid body's object.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    // Fired during CharacterController::Move, for each collider the capsule touched.
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}

    // Timed sequences. A name lets StopCoroutine(name) end it.
    RoutineHandle StartCoroutine(Routine routine, std::string_view name = {});
    RoutineHandle StartCoroutine(std::string_view registeredName);
    void StopCoroutine(std::string_view name);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Delayed calls of registered methods, in game time.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

  protected:
    bool enabled_ = true;

  private:
    friend class EngineContext;
    friend class GameObject;
    bool started_ = false;
    bool live_ = false;  // OnEnable has run and OnDisable has not
    int listSlot_[4] = {-1, -1, -1, -1};
};

// Which lifecycle hooks T overrides. A hook is overridden when its name, looked up in T,
// no longer resolves to Behaviour's own empty version.
template <class T>
unsigned HookMaskOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        unsigned m = 0;
#define STRIKE_HOOK_BIT(Hook, Bit) \
    if constexpr (!std::is_same_v<decltype(&T::Hook), void (Behaviour::*)()>) m |= Bit;
        STRIKE_HOOK_BIT(Awake, kHookAwake)
        STRIKE_HOOK_BIT(OnEnable, kHookOnEnable)
        STRIKE_HOOK_BIT(Start, kHookStart)
        STRIKE_HOOK_BIT(Update, kHookUpdate)
        STRIKE_HOOK_BIT(FixedUpdate, kHookFixedUpdate)
        STRIKE_HOOK_BIT(LateUpdate, kHookLateUpdate)
        STRIKE_HOOK_BIT(OnDisable, kHookOnDisable)
        STRIKE_HOOK_BIT(OnDestroy, kHookOnDestroy)
        STRIKE_HOOK_BIT(OnGUI, kHookOnGUI)
#undef STRIKE_HOOK_BIT
        return m;
    }
}

}  // namespace strike
