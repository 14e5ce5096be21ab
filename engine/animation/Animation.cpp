/*
 * Plays clips by keeping one state per name and advancing the enabled ones on each tick. Play,
 * CrossFade and Stop only change a state's flags, weight, time and fade; Tick then moves these
 * forward, and Sample hands the weighted curve values to AnimationBindings. AddClip stores the
 * channel of curve i at channels_[i], so both lists must keep the same length and order. Higher
 * layers are sampled first, because the bindings leave lower ones only the weight that remains.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/animation/AnimationLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace strike {

void Animation::Reflect(TypeBuilder<Animation>& b) {
    b.Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("wrapMode", &Animation::wrapMode);
}

// State is called for its side effect of creating and binding each listed clip. A default clip
// that is also in the list is found the second time, not added twice.
void Animation::Awake() {
    for (const std::string& name : clips) State(name);
    if (!clip.empty()) State(clip);
}

void Animation::Start() {
    if (playAutomatically && !clip.empty()) Play(clip);
}

AnimationState* Animation::AddClip(std::shared_ptr<const AnimationClip> c, std::string name) {
    assert(c && "AddClip needs a clip");
    if (!c) return nullptr;
    const std::vector<std::string> problems = c->Validate();
    for (const std::string& p : problems) Log::Error(p);
    if (!problems.empty()) return nullptr;
    if (name.empty()) name = c->name;
    const WrapMode wrap = ResolveWrap(*c);
    AnimationState* s = Find(name);
    // Replacing a clip reuses the state object, so pointers held by callers stay valid. Playback
    // is reset, but speed and layer are kept.
    if (s) {
        Halt(*s);
        s->clip_ = std::move(c);
        s->wrapMode = wrap;
        s->channels_.clear();
    } else {
        s = states_.emplace_back(std::make_unique<AnimationState>(name, std::move(c), wrap)).get();
    }
    for (const ClipCurve& curve : s->clip_->curves) s->channels_.push_back(bindings().Bind(curve));
    return s;
}

AnimationState* Animation::Find(std::string_view name) const {
    for (const auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

AnimationState* Animation::State(std::string_view name) {
    if (AnimationState* s = Find(name)) return s;
    // Only names listed on this component are looked up in the library; a state added in code is
    // found above without being listed.
    const bool listed = name == clip || std::find(clips.begin(), clips.end(), name) != clips.end();
    if (listed)
        if (auto c = library().FindClip(name)) return AddClip(std::move(c));
    if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
        reported_.emplace_back(name);
        Log::Warning("Animation on '" + gameObject()->name + "' has no clip '" + std::string(name) +
                     "'" + (listed ? " in the animation library" : ""));
    }
    return nullptr;
}

WrapMode Animation::ResolveWrap(const AnimationClip& c) const {
    if (c.wrapMode != WrapMode::Default) return c.wrapMode;
    return wrapMode != WrapMode::Default ? wrapMode : WrapMode::Once;
}

void Animation::SetWrapMode(WrapMode mode) {
    // Stored first because ResolveWrap reads it: after Default, a clip with no mode of its own
    // falls back to Once.
    wrapMode = mode;
    for (auto& s : states_) s->wrapMode = mode == WrapMode::Default ? ResolveWrap(s->clip()) : mode;
}

void Animation::Begin(AnimationState& s) {
    s.enabled = true;
    // A state at speed -2 and time 0 with a length of 1.5 starts at 1.5; left at 0, it would count
    // as finished on its first tick.
    if (s.speed < 0 && s.time <= 0) s.time = s.length();
    bindings().Refresh();  // children may have arrived since the clip was bound
}

void Animation::Halt(AnimationState& s) {
    s.enabled = false;
    // Zero weight makes a later cross-fade start from nothing.
    s.weight = 0;
    s.time = 0;
    s.fading_ = false;
}

bool Animation::Play(std::string_view name) {
    AnimationState* s = State(name);
    if (!s) return false;
    for (auto& other : states_)
        if (other.get() != s && other->layer == s->layer) Halt(*other);
    if (!s->enabled) Begin(*s);
    s->weight = 1;
    // Cancels a running fade, which would otherwise overwrite the full weight on the next tick.
    s->fading_ = false;
    return true;
}

bool Animation::Play() {
    if (clip.empty()) {
        Log::Warning("Animation on '" + gameObject()->name + "' has no default clip to play");
        return false;
    }
    return Play(clip);
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
    // Written as a negation so that NaN also goes to Play. Tick divides by the fade length, and an
    // infinite fade would never end.
    if (!(fadeLength > 0) || !std::isfinite(fadeLength)) return Play(name);
    AnimationState* s = State(name);
    if (!s) return false;
    for (auto& other : states_)
        if (other.get() != s && other->layer == s->layer && other->enabled)
            FadeTo(*other, 0, fadeLength);
    if (!s->enabled) Begin(*s);
    FadeTo(*s, 1, fadeLength);
    return true;
}

void Animation::FadeTo(AnimationState& s, float target, float length) {
    // Asking again for the fade that is running keeps its pace, so a cross-fade asked for
    // every frame still ends within its length.
    if (s.fading_ && s.fadeTarget_ == target) return;
    s.fading_ = true;
    // Starts from the current weight, so a state caught at 0.4 while fading out climbs from 0.4
    // without a jump.
    s.fadeFrom_ = s.weight;
    s.fadeTarget_ = target;
    s.fadeLength_ = length;
    s.fadeElapsed_ = 0;
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = State(name)) s->time = s->speed < 0 ? s->length() : 0;
}

void Animation::Rewind() {
    for (auto& s : states_) s->time = s->speed < 0 ? s->length() : 0;
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = State(name)) Halt(*s);
}

void Animation::Stop() {
    for (auto& s : states_) Halt(*s);
}

bool Animation::IsPlaying(std::string_view name) const {
    // Uses Find rather than State, so a query neither creates a state nor logs a missing name.
    const AnimationState* s = Find(name);
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

void Animation::Tick(float deltaTime) {
    // Halting is put off until after Sample, since a halted state has weight 0 and would be left
    // out.
    std::vector<AnimationState*> ended;
    for (auto& owned : states_) {
        AnimationState& s = *owned;
        if (!s.enabled) continue;
        if (s.fading_) {
            s.fadeElapsed_ += deltaTime;
            const float f = s.fadeElapsed_ / s.fadeLength_;
            // Summed frame times miss the fade length by float noise; close enough is the end.
            if (f >= 1 - 1e-5f) {
                s.weight = s.fadeTarget_;
                s.fading_ = false;
                // A finished fade-out stops here and is not sampled this frame.
                if (s.weight == 0) {
                    Halt(s);
                    continue;
                }
            } else {
                // From 1 to 0 over 0.5 seconds, 0.2 seconds in, f is 0.4 and the weight 0.6.
                s.weight = s.fadeFrom_ + (s.fadeTarget_ - s.fadeFrom_) * f;
            }
        }
        s.time += deltaTime * s.speed;
        const float length = s.length();
        switch (s.wrapMode) {
            case WrapMode::Loop:
                s.time = length > 0 ? Mathf::Repeat(s.time, length) : 0;
                break;
            case WrapMode::ClampForever:
                // Time runs on past the end and the state stays enabled; Sample clamps its own
                // copy, so the last pose holds.
                break;
            default:
                // The end depends on direction: the clip's length when playing forward, 0 when
                // playing backward. A forward clip of zero length is shown once and then ends.
                if (s.speed >= 0 ? s.time >= length : s.time <= 0) ended.push_back(&s);
                break;
        }
    }
    Sample();
    // A clip that ran out shows its last pose this frame, then stops.
    for (AnimationState* s : ended) Halt(*s);
}

void Animation::Sample() {
    sampling_.clear();
    for (auto& s : states_)
        if (s->enabled && s->weight > 0) sampling_.push_back(s.get());
    // With nothing to sample, no values are written and the targets keep their last pose.
    if (sampling_.empty()) return;
    std::stable_sort(
        sampling_.begin(), sampling_.end(),
        [](const AnimationState* a, const AnimationState* b) { return a->layer > b->layer; });
    AnimationBindings& out = bindings();
    for (std::size_t i = 0; i < sampling_.size();) {
        const int layer = sampling_[i]->layer;
        out.BeginLayer();
        // Takes one run of equal layers: sorted layers 2, 2, 0 make two groups.
        for (; i < sampling_.size() && sampling_[i]->layer == layer; ++i) {
            const AnimationState& s = *sampling_[i];
            const float t = Mathf::Clamp(s.time, 0.0f, s.length());
            const auto& curves = s.clip().curves;
            for (std::size_t c = 0; c < curves.size(); ++c)
                out.Add(s.channels_[c], s.weight, curves[c].curve.Evaluate(t));
        }
        out.EndLayer();
    }
    out.Apply();
}

}  // namespace strike
