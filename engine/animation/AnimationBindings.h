#pragma once
// The properties a player (Animation or Animator) drives under its object, and the blend of
// one frame's samples into them.
//
// Blending: layers are folded from the highest down. Within a layer the states' weights add
// up (normalised when they pass 1); a layer with total weight w on a property takes that
// share of it and leaves 1 - w to the layers below. What no layer takes goes to the
// property's rest value, read when the property was first bound. Only properties sampled
// this frame are written, so a property nothing plays keeps whatever it was last given.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace strike {

class Component;
class GameObject;
class Transform;
struct FieldInfo;

class AnimationBindings {
  public:
    // Binds paths relative to `root`; `owner` names the player in log lines.
    AnimationBindings(GameObject* root, std::string owner);

    // The channel for this curve's property. A property that cannot be found yet (missing
    // child, component or field) still gets a channel; it is skipped and logged once, and
    // tried again whenever it is sampled (and by Refresh).
    int Bind(const ClipCurve& curve);
    // Re-resolves channels whose target is missing (children may be added after binding).
    void Refresh();

    void BeginLayer();
    // A state of the current layer puts `value` on `channel` with `weight` (> 0).
    void Add(int channel, float weight, float value);
    void EndLayer();
    // Writes every channel sampled since the last Apply and clears the frame.
    void Apply();

  private:
    struct Channel {
        std::string path;
        std::string type;
        std::string property;
        bool pose = false;
        PoseProperty poseProperty{PoseChannel::Position, 0};
        Ref<Transform> transform;
        Ref<Component> component;
        const FieldInfo* field = nullptr;
        bool resolved = false;
        bool reported = false;
        bool inLayer = false;
        bool inFrame = false;
        float rest = 0;
        // This frame: what the layers above left, and the blended value so far.
        float remaining = 1;
        float total = 0;
        // This layer.
        float layerWeight = 0;
        float layerSum = 0;
    };

    // A transform vector with some of its components driven this frame.
    struct PoseWrite {
        Transform* transform;
        PoseChannel channel;
        Vector3 value;
        bool driven[3];
    };

    static bool Live(const Channel& c);
    void Resolve(Channel& c);
    float Current(const Channel& c) const;
    void QueuePose(const Channel& c, float value);

    GameObject* root_;
    std::string owner_;
    std::vector<Channel> channels_;
    std::vector<int> layerTouched_;
    std::vector<int> frameTouched_;
    std::vector<PoseWrite> poseWrites_;
};

}  // namespace strike
