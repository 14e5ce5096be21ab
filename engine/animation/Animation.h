#pragma once
// Clip animation: named states, each playing one clip, blended by weight within a layer and
// overriding by layer. Sampled in the Animate phase, after Update and before LateUpdate, so
// what Update asks for this frame is visible to LateUpdate.
//
//   anim->CrossFade("WeaponFire", 0.35f);
//   anim->State("RifleSprinting")->speed = -2;   // back to the start pose
//
// States are made from the engine's AnimationLibrary for every name in `clips` and `clip`
// (also when code asks for a listed name later), or added in code with AddClip.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/AnimationState.h"

namespace strike {

class Animation : public AnimationPlayer {
    STRIKE_TYPE(Animation, AnimationPlayer)
    static void Reflect(TypeBuilder<Animation>& b);

    std::string clip;                       // the default clip: Play() and playAutomatically
    std::vector<std::string> clips;         // library clips to make states for
    bool playAutomatically = true;          // play `clip` when the component starts
    WrapMode wrapMode = WrapMode::Default;  // for clips whose own wrap mode is Default (else Once)

    // Adds (or replaces) the state `name` (default: the clip's name) playing `clip`.
    AnimationState* AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    // The state, or null (logged once per name) when neither a state nor the library has it.
    AnimationState* State(std::string_view name);
    AnimationState* operator[](std::string_view name) { return State(name); }
    const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

    // Plays at full weight at once, stopping the other states of its layer. A state already
    // playing keeps its time; a stopped one starts at the beginning (at the end when its
    // speed is negative). False when the state does not exist.
    bool Play(std::string_view name);
    bool Play();  // the default clip
    // Fades `name` in and the other playing states of its layer out over `fadeLength`
    // seconds; those stop when their weight reaches 0. A fade of 0 is Play.
    bool CrossFade(std::string_view name, float fadeLength = 0.3f);
    // Back to the start of playback: time 0, or the end for a negative speed.
    void Rewind(std::string_view name);
    void Rewind();
    // Stopped states have weight 0 and time 0.
    void Stop(std::string_view name);
    void Stop();
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;
    // Sets `wrapMode` and gives it to every state (Default: each clip's own again).
    void SetWrapMode(WrapMode mode);

    void Awake() override;
    void Start() override;
    void Tick(float deltaTime) override;

  private:
    AnimationState* Find(std::string_view name) const;
    WrapMode ResolveWrap(const AnimationClip& c) const;
    void Begin(AnimationState& s);
    static void FadeTo(AnimationState& s, float target, float length);
    static void Halt(AnimationState& s);
    void Sample();

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<AnimationState*> sampling_;  // reused each frame
    std::vector<std::string> reported_;      // missing names already logged
};

}  // namespace strike
