#pragma once
// One named clip of an Animation component and how it is playing. Code may change the
// public fields at any time; they take effect at the next Animate phase.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace strike {

class AnimationState {
  public:
    AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip, WrapMode wrap)
        : wrapMode(wrap), name_(std::move(name)), clip_(std::move(clip)) {}

    float speed = 1;   // 1 normal, 2 twice as fast, -1 backwards (starts from the end)
    float time = 0;    // seconds into the clip
    float weight = 0;  // blend weight within its layer, 0..1; Play sets 1
    int layer = 0;     // higher layers override lower ones on the properties they drive
    WrapMode wrapMode;
    bool enabled = false;  // playing (also while fading out)

    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }
    float length() const { return clip_->length; }  // seconds
    // time / length: 0 at the start, 1 at the end; 0 for a zero-length clip.
    float normalizedTime() const { return length() > 0 ? time / length() : 0.0f; }
    void SetNormalizedTime(float t) { time = t * length(); }

  private:
    friend class Animation;
    std::string name_;
    std::shared_ptr<const AnimationClip> clip_;
    std::vector<int> channels_;  // per clip curve, in the Animation's bindings
    // A running fade: weight goes from fadeFrom_ to fadeTarget_ over fadeLength_ seconds.
    bool fading_ = false;
    float fadeFrom_ = 0;
    float fadeTarget_ = 0;
    float fadeLength_ = 0;
    float fadeElapsed_ = 0;
};

}  // namespace strike
