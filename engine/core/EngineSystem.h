#pragma once
// A subsystem the frame loop drives (physics, animation, audio, input, rendering). Each
// phase is called at its place in EngineContext::RunFrame.
namespace strike {

class Scene;

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}            // before time advances: sample input
    virtual void PhysicsStep(float) {}      // after FixedUpdate: step, then contact callbacks
    virtual void AfterUpdate() {}           // after Update and its sequences: audio model
    virtual void Animate() {}               // animation sampling, before LateUpdate
    virtual void AfterLateUpdate() {}       // before deferred destroys
    virtual void Render() {}                // drawing and the GUI pass (draws only when windowed)
    virtual void Present() {}               // after every system rendered: show the image
    virtual void EndFrame() {}              // after end-of-frame sequences
    virtual void SceneUnloading(Scene&) {}  // before a scene's objects are destroyed
};

}  // namespace strike
