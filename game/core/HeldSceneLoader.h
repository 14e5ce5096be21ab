#pragma once
// A loader that brings in its target scene in the background and holds it ready before the
// switch, so a loading page shows for a moment whatever the speed of the load. The sequence
// starts when the component is made:
//   1. wait kStartDelay game seconds;
//   2. start loading the target with scene activation held;
//   3. every frame: once the load is done, log "load done" and stop; while the load has
//      reached kReadyProgress, is still held and `done` is clear, ContinueGame is due
//      kContinueDelay seconds later;
//   4. ContinueGame sets `done` and, kReleaseDelay seconds later, lets the scene activate,
//      which switches to it.
// The switch therefore comes about kContinueDelay + kReleaseDelay after the load was ready.
#include <memory>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace strike {

class AsyncOperation;

class HeldSceneLoader : public Behaviour {
    STRIKE_TYPE(HeldSceneLoader, Behaviour)
    static void Reflect(TypeBuilder<HeldSceneLoader>& b);

    static constexpr float kStartDelay = 1.0f;
    static constexpr float kReadyProgress = 0.89f;
    static constexpr float kContinueDelay = 1.0f;
    static constexpr float kReleaseDelay = 1.0f;

    std::shared_ptr<AsyncOperation> asyncOperation;  // the running load
    bool done = false;                               // ContinueGame has run

    // Releases the held scene kReleaseDelay seconds from now (a delayed-call target).
    void ContinueGame();

    void Awake() override;

  protected:
    HeldSceneLoader() = default;
    virtual std::string_view target() const = 0;

  private:
    Routine LoadTarget();
    Routine ReleaseLater();
};

}  // namespace strike
