#pragma once
// A subsystem the frame loop drives (physics, animation, audio, input, interface, rendering).
// Each phase is called at its place in EngineContext::RunFrame; within a phase the systems run
// in the order of their stages, whatever order they were made in.
namespace strike {

class Scene;

// Where a system runs among the others, in every phase it takes part in. Each system class
// declares its own: `static constexpr SystemStage kStage = SystemStage::Audio;`. Systems of
// one stage run in the order of their type names.
enum class SystemStage {
    Input,      // samples the devices: everything after sees this frame's touches and keys
    Physics,    // steps the world in the physics ticks
    Tween,      // moves things right after Update, so what runs next sees where they are
    Animation,  // samples poses before LateUpdate
    Effects,    // ages particles, after tweens moved their emitters
    Audio,      // hands sources and listener over once everything has moved
    Render,     // opens the frame and draws the 3D image, ...
    Interface,  // ... then the interface over it
    Content,    // templates and assets: looked up, never driven
};

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}            // before time advances: sample input
    virtual void PhysicsStep(float) {}      // after FixedUpdate: step, then contact callbacks
    virtual void AfterUpdate() {}           // after Update and its sequences: audio model
    virtual void Animate() {}               // animation sampling, before LateUpdate
    virtual void AfterLateUpdate() {}       // before deferred destroys
    virtual void UpdateInterface() {}       // after the scene switch, headless too: routing, OnGUI
    virtual void Render() {}                // drawing (only when windowed)
    virtual void Present() {}               // after every system rendered: show the image
    virtual void EndFrame() {}              // after end-of-frame sequences
    virtual void SceneUnloading(Scene&) {}  // before a scene's objects are destroyed
};

}  // namespace strike
