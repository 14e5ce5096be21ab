#pragma once
// Per-engine render state that exists headless too: the enabled cameras, renderers, lights,
// particle systems and world texts (in the order they were enabled), the scene-wide
// settings and the quality the renderer draws at. Components add themselves in OnEnable and leave
// in OnDisable. Particle systems are simulated here after Update, so effects age the same with or
// without a window.
#include <algorithm>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"

namespace strike {

class Camera;
class EngineContext;
class Light;
class ParticleSystem;
class Renderer;
class TextMesh;

// Members kept in insertion order; adding twice or removing a stranger does nothing.
template <class T>
class MemberList {
  public:
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) { std::erase(items_, item); }
    const std::vector<T*>& items() const { return items_; }

  private:
    std::vector<T*> items_;
};

class RenderWorld : public EngineSystem {
  public:
    static constexpr SystemStage kStage = SystemStage::Effects;

    explicit RenderWorld(EngineContext&) {}

    // The world of the thread's current engine, made on first use.
    static RenderWorld& Current();

    MemberList<Camera>& cameras() { return cameras_; }
    MemberList<Renderer>& renderers() { return renderers_; }
    MemberList<Light>& lights() { return lights_; }
    MemberList<ParticleSystem>& particleSystems() { return particleSystems_; }
    MemberList<TextMesh>& texts() { return texts_; }
    const MemberList<Camera>& cameras() const { return cameras_; }
    const MemberList<Renderer>& renderers() const { return renderers_; }
    const MemberList<Light>& lights() const { return lights_; }
    const MemberList<ParticleSystem>& particleSystems() const { return particleSystems_; }
    const MemberList<TextMesh>& texts() const { return texts_; }

    RenderSettingsValues& settings() { return settings_; }
    const RenderSettingsValues& settings() const { return settings_; }
    RenderQualitySettings& quality() { return quality_; }
    const RenderQualitySettings& quality() const { return quality_; }

    // Advances every enabled particle system by the frame's game time.
    void AfterUpdate() override;

  private:
    MemberList<Camera> cameras_;
    MemberList<Renderer> renderers_;
    MemberList<Light> lights_;
    MemberList<ParticleSystem> particleSystems_;
    MemberList<TextMesh> texts_;
    RenderSettingsValues settings_;
    RenderQualitySettings quality_;
};

}  // namespace strike
