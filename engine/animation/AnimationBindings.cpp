/*
 * Blends weighted curve samples and writes the results to transforms and float fields. Bind gives
 * each distinct path, type and property one channel, shared by every curve that names it; channels
 * are only appended, so a returned index stays valid. For each frame the caller runs BeginLayer,
 * Add and EndLayer per layer from the highest down, then Apply once. Each layer takes its share of
 * the weight still remaining, and Apply fills what is left with the rest value and resets the sums
 * for the next frame.
 */
#include "engine/animation/AnimationBindings.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace strike {
namespace {

Vector3 PoseVector(const Transform& t, PoseChannel channel) {
    switch (channel) {
        case PoseChannel::Position:
            return t.localPosition();
        case PoseChannel::Euler:
            return t.localEulerAngles();
        case PoseChannel::Scale:
            return t.localScale();
    }
    return {};
}

void SetPoseVector(Transform& t, PoseChannel channel, const Vector3& v) {
    switch (channel) {
        case PoseChannel::Position:
            t.SetLocalPosition(v);
            break;
        case PoseChannel::Euler:
            t.SetLocalEulerAngles(v);
            break;
        case PoseChannel::Scale:
            t.SetLocalScale(v);
            break;
    }
}

}  // namespace

AnimationBindings::AnimationBindings(GameObject* root, std::string owner)
    : root_(root), owner_(std::move(owner)) {}

int AnimationBindings::Bind(const ClipCurve& curve) {
    // Curves that drive a transform share one type name here, so they match the same channel
    // whatever type the curve gives.
    const std::string type = curve.drivesTransform() ? "Transform" : curve.type;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        const Channel& c = channels_[i];
        if (c.path == curve.path && c.type == type && c.property == curve.property)
            return static_cast<int>(i);
    }
    Channel c;
    c.path = curve.path;
    c.type = type;
    c.property = curve.property;
    if (curve.drivesTransform()) {
        // Clips are validated before they are bound, so the property parses.
        c.pose = true;
        c.poseProperty = ParsePoseProperty(curve.property).value_or(c.poseProperty);
    }
    Resolve(c);
    channels_.push_back(std::move(c));
    return static_cast<int>(channels_.size() - 1);
}

// The resolved flag alone is not enough, since the target can go away after it was set.
bool AnimationBindings::Live(const Channel& c) {
    return c.resolved && (c.pose ? bool(c.transform) : bool(c.component));
}

void AnimationBindings::Refresh() {
    // Live channels are skipped, so they keep their rest value instead of taking a new one from
    // the middle of an animation.
    for (Channel& c : channels_)
        if (!Live(c)) Resolve(c);
}

void AnimationBindings::Resolve(Channel& c) {
    // Cleared first, so a failed lookup leaves no old target behind.
    c.resolved = false;
    c.transform = nullptr;
    c.component = nullptr;
    c.field = nullptr;
    std::string problem;
    Transform* target = c.path.empty() ? root_->transform() : root_->transform()->Find(c.path);
    if (!target) {
        problem = "has no child '" + c.path + "'";
    } else if (c.pose) {
        c.transform = target;
    } else if (!TypeRegistry::Find(c.type)) {
        problem = "animates unknown component type " + c.type;
    } else if (Component* comp = target->gameObject()->GetComponent(c.type); !comp) {
        problem = "has no " + c.type + " on '" + target->gameObject()->name + "'";
    } else if (const FieldInfo* f = comp->type().FindField(c.property);
               !f || f->type->kind != FieldKind::Float) {
        problem = "animates " + c.type + "." + c.property + ", which is not a registered float";
    } else {
        c.component = comp;
        c.field = f;
    }
    if (!problem.empty()) {
        // The flag is not cleared on success, so a channel warns at most once in its life.
        if (!c.reported) Log::Warning(owner_ + " " + problem + "; that curve is skipped");
        c.reported = true;
        return;
    }
    c.resolved = true;
    // The value found at this moment fills in wherever the layers' weights add up to less than 1.
    c.rest = Current(c);
}

float AnimationBindings::Current(const Channel& c) const {
    if (c.pose) return PoseVector(*c.transform, c.poseProperty.channel)[c.poseProperty.axis];
    // The cast relies on Resolve having accepted only fields of kind Float.
    return *static_cast<float*>(c.field->access(c.component.get()));
}

void AnimationBindings::BeginLayer() {
    layerTouched_.clear();
}

void AnimationBindings::Add(int channel, float weight, float value) {
    Channel& c = channels_[channel];
    // A target added (or replaced) while the clip plays is picked up on its next sample.
    if (!Live(c)) Resolve(c);
    if (!c.resolved) return;
    // Angles blend as offsets from the rest angle, so 350 and 10 meet at 0, not at 180.
    if (c.pose && c.poseProperty.channel == PoseChannel::Euler)
        value = c.rest + Mathf::DeltaAngle(c.rest, value);
    if (!c.inLayer) {
        c.inLayer = true;
        layerTouched_.push_back(channel);
    }
    // Lists a channel once per frame even when several states or layers drive it. A second entry
    // would make Apply write again after its sums were reset, replacing the blend with the rest
    // value.
    if (!c.inFrame) {
        c.inFrame = true;
        frameTouched_.push_back(channel);
    }
    c.layerWeight += weight;
    c.layerSum += weight * value;
}

void AnimationBindings::EndLayer() {
    for (int index : layerTouched_) {
        Channel& c = channels_[index];
        // Weights above 1 are averaged: 10 and 20, each at weight 0.8, sum to 24, and 24 / 1.6
        // gives 15. Nothing remains for lower layers.
        if (c.layerWeight > 1) {
            c.total += c.remaining * c.layerSum / c.layerWeight;
            c.remaining = 0;
        } else {
            // A value of 8 at weight 0.25 adds 2 and leaves 0.75; a lower layer with 4 at full
            // weight then adds 3, for a total of 5.
            c.total += c.remaining * c.layerSum;
            c.remaining *= 1 - c.layerWeight;
        }
        c.layerWeight = 0;
        c.layerSum = 0;
        c.inLayer = false;
    }
    layerTouched_.clear();
}

void AnimationBindings::Apply() {
    for (int index : frameTouched_) {
        Channel& c = channels_[index];
        const float value = c.total + c.remaining * c.rest;
        c.total = 0;
        c.remaining = 1;
        c.inFrame = false;
        if (c.pose) {
            // A target lost since Add is dropped, but its sums are already reset.
            if (c.transform) QueuePose(c, value);
        } else if (c.component) {
            *static_cast<float*>(c.field->access(c.component.get())) = value;
        }
    }
    frameTouched_.clear();
    // One write per transform vector: Euler angles set one axis at a time would go through
    // the rotation three times and could come back decomposed differently.
    for (PoseWrite& w : poseWrites_) {
        // Starts from the current vector, so axes that no curve drives keep their values.
        Vector3 v = PoseVector(*w.transform, w.channel);
        for (int axis = 0; axis < 3; ++axis)
            if (w.driven[axis]) v[axis] = w.value[axis];
        SetPoseVector(*w.transform, w.channel, v);
    }
    poseWrites_.clear();
}

void AnimationBindings::QueuePose(const Channel& c, float value) {
    Transform* t = c.transform.get();
    const PoseChannel channel = c.poseProperty.channel;
    // Position, Euler and scale of one transform are separate entries; the axes of each are merged
    // into one. The raw pointers last only until Apply clears the list.
    auto it = std::find_if(poseWrites_.begin(), poseWrites_.end(), [&](const PoseWrite& w) {
        return w.transform == t && w.channel == channel;
    });
    if (it == poseWrites_.end())
        it =
            poseWrites_.insert(poseWrites_.end(), PoseWrite{t, channel, {}, {false, false, false}});
    it->value[c.poseProperty.axis] = value;
    it->driven[c.poseProperty.axis] = true;
}

}  // namespace strike
