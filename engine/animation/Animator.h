#pragma once
// State-machine animation: runs the AnimatorController named by `controller` from the
// engine's AnimationLibrary. Parameters set in Update are seen in the same frame's Animate
// phase: time advances, then the first transition whose conditions hold starts (transitions
// from "Any State" are tried first), then the pose is sampled.
//
// During a transition the current state is still the one being left; it becomes the target
// when the cross-fade ends (IsInTransition and GetNextStateName tell about the target).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/AnimatorController.h"

namespace strike {

struct AnimationClip;

class Animator : public AnimationPlayer {
    STRIKE_TYPE(Animator, AnimationPlayer)
    static void Reflect(TypeBuilder<Animator>& b);

    std::string controller;  // controller name; a change is picked up by the next call or frame
    float speed = 1;         // playback speed of states and transitions; 0 holds the pose

    // Parameters. An unknown name or the wrong type is logged once and ignored (getters
    // give 0 / false).
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name);
    // Set until a transition that tests it fires (or ResetTrigger).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Jumps to a state ("Walk" or "Base Layer.Walk") at `normalizedTime`, ending any
    // transition. False (logged) for an unknown state.
    bool Play(std::string_view stateName, float normalizedTime = 0);
    // Starts a transition to a state over `duration` seconds (0: Play).
    bool CrossFade(std::string_view stateName, float duration);

    std::string GetCurrentStateName() const;  // empty before a controller is bound
    bool IsInState(std::string_view stateName) const;
    bool IsInTransition() const { return next_.state >= 0; }
    std::string GetNextStateName() const;  // the transition's target; empty when none
    // Of the current state: 0 at its start, 1 at its end, counting on past 1 (and through
    // loops).
    float GetCurrentNormalizedTime() const { return current_.normalizedTime; }
    // The bound controller, or null.
    const AnimatorController* runtimeController() const { return controller_.get(); }

    void Awake() override;
    void Tick(float deltaTime) override;

  private:
    struct Motion {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<int> channels;
        float threshold = 0;
    };
    struct StateRuntime {
        std::vector<Motion> motions;  // by threshold
        int blendParameter = -1;
        bool loops = false;
        std::vector<int> transitions;  // indices into the controller's transitions
    };
    struct Playing {
        int state = -1;
        float normalizedTime = 0;
    };

    bool Bind();
    void BuildRuntime();
    int Parameter(std::string_view name, AnimatorParameterType type);
    int ResolveState(std::string_view stateName);
    void Report(const std::string& key, const std::string& text);
    bool Holds(const AnimatorTransition& t) const;
    bool TryTransitions(const std::vector<int>& candidates);
    void BeginTransition(int state, float duration);
    void BlendWeights(const StateRuntime& s, std::vector<float>& out) const;
    float StateLength(const StateRuntime& s, const std::vector<float>& weights) const;
    void Advance(Playing& p, float step);
    void SampleState(const Playing& p, float weight);

    std::shared_ptr<const AnimatorController> controller_;
    std::string boundName_;
    std::vector<StateRuntime> runtime_;
    std::vector<int> anyTransitions_;
    std::vector<float> params_;  // bools and triggers as 0 / 1
    Playing current_;
    Playing next_;
    float transitionElapsed_ = 0;
    float transitionDuration_ = 0;
    std::vector<float> weights_;  // reused each frame
    std::vector<std::string> reported_;
};

}  // namespace strike
