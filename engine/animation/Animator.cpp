/*
 * Runs an AnimatorController as a state machine and writes the blended pose each frame. Bind
 * resolves the controller name and BuildRuntime turns its clips, curves and transitions into
 * indices; parameter and state calls and Tick go through Bind first, so a changed name takes
 * effect there. Tick advances the current and next states, tests transitions when no fade is
 * running, then samples both states into the shared bindings. Runtime states and parameter values
 * sit at the same indices as in the controller, and all the rest relies on that.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace strike {
namespace {

// Indexed by the enum's numeric value, so the order here must follow AnimatorParameterType.
constexpr std::string_view kTypeNames[] = {"float", "int", "bool", "trigger"};

std::string ParamTypeName(AnimatorParameterType t) {
    return std::string(kTypeNames[static_cast<int>(t)]);
}

}  // namespace

void Animator::Reflect(TypeBuilder<Animator>& b) {
    b.Field("controller", &Animator::controller).Field("speed", &Animator::speed);
}

void Animator::Awake() {
    Bind();
}

// Keys are kept for the component's lifetime, even across a change of controller, so a problem met
// every frame gives one warning. The prefix in each key ("clip:", "param:") keeps a clip and a
// parameter of the same name apart.
void Animator::Report(const std::string& key, const std::string& text) {
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
    reported_.push_back(key);
    Log::Warning("Animator on '" + gameObject()->name + "' " + text);
}

bool Animator::Bind() {
    // The test for a non-null controller_ means a failed lookup is tried again on the next call,
    // so a controller registered late is still picked up. After a success the shared pointer is
    // kept until the name changes.
    if (controller_ && boundName_ == controller) return true;
    boundName_ = controller;
    controller_ = controller.empty() ? nullptr : library().FindController(controller);
    // BuildRuntime appends to these lists, so they must be empty first. The playing states hold
    // indices into the old controller and would be meaningless in the new one.
    runtime_.clear();
    anyTransitions_.clear();
    current_ = {};
    next_ = {};
    if (!controller_) {
        if (!controller.empty())
            Report("controller:" + controller, "has no controller '" + controller + "'");
        return false;
    }
    BuildRuntime();
    return true;
}

void Animator::BuildRuntime() {
    const AnimatorController& c = *controller_;
    params_.clear();
    // Parameters restart from their defaults on every bind, so values set under an earlier
    // controller are lost. Bools and triggers are reduced to 0 or 1: a default of 5 becomes 1, and
    // a trigger with a nonzero default starts out set.
    for (const AnimatorParameter& p : c.parameters)
        params_.push_back(p.type == AnimatorParameterType::Float ||
                                  p.type == AnimatorParameterType::Int
                              ? p.defaultValue
                              : (p.defaultValue != 0 ? 1.0f : 0.0f));
    // Pairs a clip with one binding channel per curve, in curve order, which SampleState relies
    // on. A missing clip is left out of its state rather than failing the whole controller.
    auto motion = [&](const std::string& clipName, float threshold) -> std::optional<Motion> {
        auto clip = library().FindClip(clipName);
        if (!clip) {
            Report("clip:" + clipName, "has no clip '" + clipName + "' in the animation library");
            return std::nullopt;
        }
        Motion m{clip, {}, threshold};
        for (const ClipCurve& curve : clip->curves) m.channels.push_back(bindings().Bind(curve));
        return m;
    };
    for (const AnimatorState& s : c.states) {
        // Added even when no clip is found, so that runtime_[i] always matches states[i].
        StateRuntime& r = runtime_.emplace_back();
        if (!s.clip.empty()) {
            if (auto m = motion(s.clip, 0)) r.motions.push_back(std::move(*m));
        }
        for (const BlendMotion& b : s.blend)
            if (auto m = motion(b.clip, b.threshold)) r.motions.push_back(std::move(*m));
        // BlendWeights needs ascending thresholds. The stable sort keeps the listed order for
        // equal ones.
        std::stable_sort(r.motions.begin(), r.motions.end(), [](const Motion& a, const Motion& b) {
            return a.threshold < b.threshold;
        });
        r.blendParameter = s.blend.empty() ? -1 : c.ParameterIndex(s.blendParameter);
        // The lowest-threshold motion decides looping for the whole blend, since all its clips
        // share one normalized time.
        r.loops = !r.motions.empty() && r.motions.front().clip->wrapMode == WrapMode::Loop;
    }
    // Transitions keep the controller's order within each list, and that order is their priority
    // in TryTransitions. A source other than Any State must name an existing state, because its
    // index is used unchecked.
    for (std::size_t i = 0; i < c.transitions.size(); ++i) {
        const AnimatorTransition& t = c.transitions[i];
        if (t.from == AnimatorTransition::kAnyState)
            anyTransitions_.push_back(static_cast<int>(i));
        else
            runtime_[c.StateIndex(t.from)].transitions.push_back(static_cast<int>(i));
    }
    current_ = {c.DefaultStateIndex(), 0};
}

// ---- parameters ------------------------------------------------------------------------

int Animator::Parameter(std::string_view name, AnimatorParameterType type) {
    // Binding here lets parameters be used before the first Tick, and is why even the getters are
    // not const.
    if (!Bind()) return -1;
    const int index = controller_->ParameterIndex(name);
    if (index < 0) {
        Report("param:" + std::string(name), "has no parameter '" + std::string(name) + "'");
        return -1;
    }
    const AnimatorParameterType actual = controller_->parameters[index].type;
    if (actual != type) {
        Report("type:" + std::string(name), "parameter '" + std::string(name) + "' is a " +
                                                ParamTypeName(actual) + ", not a " +
                                                ParamTypeName(type));
        return -1;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, AnimatorParameterType::Bool); i >= 0)
        params_[i] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) {
    const int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && params_[i] != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    // A NaN would fail every range test in BlendWeights and turn the blend weights themselves into
    // NaN. The earlier value stays in place.
    if (!std::isfinite(value)) {
        Report("nan:" + std::string(name),
               "was given a non-finite value for '" + std::string(name) + "'");
        return;
    }
    if (int i = Parameter(name, AnimatorParameterType::Float); i >= 0) params_[i] = value;
}
float Animator::GetFloat(std::string_view name) {
    const int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? params_[i] : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Parameter(name, AnimatorParameterType::Int); i >= 0)
        params_[i] = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) {
    const int i = Parameter(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(params_[i]) : 0;
}
// Setting a trigger that is already set changes nothing: two calls before a transition fires count
// as one.
void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) params_[i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) params_[i] = 0;
}

// ---- states ----------------------------------------------------------------------------

int Animator::ResolveState(std::string_view stateName) {
    if (!Bind()) return -1;
    std::string_view name = stateName;
    const std::string& layer = controller_->layerName;
    // Strips the layer prefix when at least one character follows the dot. With layer "Base Layer"
    // (10 characters), "Base Layer.Walk" has its dot at index 10 and loses 11 characters, leaving
    // "Walk".
    if (name.size() > layer.size() + 1 && name.starts_with(layer) && name[layer.size()] == '.')
        name.remove_prefix(layer.size() + 1);
    const int index = controller_->StateIndex(name);
    if (index < 0)
        Report("state:" + std::string(stateName), "has no state '" + std::string(stateName) + "'");
    return index;
}

bool Animator::Play(std::string_view stateName, float normalizedTime) {
    const int state = ResolveState(stateName);
    if (state < 0) return false;
    // The time is not clamped here; SampleState wraps or clamps it, so 1.5 shows a looping state
    // at its middle and others at their end.
    current_ = {state, std::isfinite(normalizedTime) ? normalizedTime : 0.0f};
    next_ = {};
    bindings().Refresh();
    return true;
}

bool Animator::CrossFade(std::string_view stateName, float duration) {
    const int state = ResolveState(stateName);
    if (state < 0) return false;
    // Interrupting a fade from A to B with one to C makes B current at its present time and drops
    // A's share of the pose.
    if (IsInTransition()) current_ = next_;  // a new fade starts from where the last was going
    next_ = {};
    BeginTransition(state, std::isfinite(duration) ? duration : 0.0f);
    return true;
}

std::string Animator::GetCurrentStateName() const {
    return controller_ && current_.state >= 0 ? controller_->states[current_.state].name
                                              : std::string();
}

std::string Animator::GetNextStateName() const {
    return controller_ && next_.state >= 0 ? controller_->states[next_.state].name : std::string();
}

bool Animator::IsInState(std::string_view stateName) const {
    if (!controller_ || current_.state < 0) return false;
    const std::string& name = controller_->states[current_.state].name;
    const std::string& layer = controller_->layerName;
    return stateName == name || stateName == layer + "." + name;
}

// ---- transitions -----------------------------------------------------------------------

bool Animator::Holds(const AnimatorTransition& t) const {
    // With exitTime 0.75, a looping state at 3.8 passes (fraction 0.8) and at 3.2 does not. An
    // exit time of 1 or more counts total loops instead: 2.5 is reached halfway through the third.
    if (t.hasExitTime) {
        const float nt = current_.normalizedTime;
        // A looping state may leave at the exit point of any loop.
        const bool reached = runtime_[current_.state].loops && t.exitTime < 1
                                 ? nt - std::floor(nt) >= t.exitTime
                                 : nt >= t.exitTime;
        if (!reached) return false;
    }
    // All conditions must hold; with none, the exit time alone decides. The parameter index is
    // used unchecked, so each condition must name a declared parameter, as Validate demands.
    for (const AnimatorCondition& c : t.conditions) {
        const float v = params_[controller_->ParameterIndex(c.parameter)];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::IsTrue:
                ok = v != 0;
                break;
            case ConditionMode::IsFalse:
                ok = v == 0;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::TryTransitions(const std::vector<int>& candidates) {
    for (int index : candidates) {
        const AnimatorTransition& t = controller_->transitions[index];
        const int to = controller_->StateIndex(t.to);
        // Without this, an Any State transition whose condition stays true would restart its own
        // target again and again. A transition that names the state itself as its source may still
        // restart it.
        if (to == current_.state && t.from == AnimatorTransition::kAnyState) continue;
        if (!Holds(t)) continue;
        // Triggers are consumed when the transition fires, not when they are tested, so one that
        // fails on another condition leaves its trigger set for later.
        for (const AnimatorCondition& c : t.conditions) {
            const int p = controller_->ParameterIndex(c.parameter);
            if (controller_->parameters[p].type == AnimatorParameterType::Trigger) params_[p] = 0;
        }
        BeginTransition(to, t.duration);
        return true;
    }
    return false;
}

void Animator::BeginTransition(int state, float duration) {
    // A cut leaves next_ untouched, so callers must have no transition running: CrossFade clears
    // it first and Tick tests transitions only outside a fade. The positive duration stored below
    // also keeps the division in Tick valid.
    if (duration <= 0) {
        current_ = {state, 0};
        return;
    }
    next_ = {state, 0};
    transitionElapsed_ = 0;
    transitionDuration_ = duration;
}

// ---- playback --------------------------------------------------------------------------

void Animator::BlendWeights(const StateRuntime& s, std::vector<float>& out) const {
    const std::size_t n = s.motions.size();
    out.assign(n, 0.0f);
    if (n == 0) return;
    if (n == 1 || s.blendParameter < 0) {
        out[0] = 1;
        return;
    }
    const float x = params_[s.blendParameter];
    if (x <= s.motions.front().threshold) {
        out.front() = 1;
        return;
    }
    if (x >= s.motions.back().threshold) {
        out.back() = 1;
        return;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float a = s.motions[i].threshold;
        const float b = s.motions[i + 1].threshold;
        // Two equal thresholds span no values, so such a pair is skipped and b - a is never zero
        // below.
        if (x < a || x >= b) continue;
        const float f = (x - a) / (b - a);
        out[i] = 1 - f;
        out[i + 1] = f;
        return;
    }
}

float Animator::StateLength(const StateRuntime& s, const std::vector<float>& weights) const {
    float length = 0;
    for (std::size_t i = 0; i < s.motions.size(); ++i)
        length += weights[i] * s.motions[i].clip->length;
    return length > 0 ? length : 1.0f;  // an empty state counts one second per loop
}

void Animator::Advance(Playing& p, float step) {
    const StateRuntime& s = runtime_[p.state];
    BlendWeights(s, weights_);
    p.normalizedTime += step * controller_->states[p.state].speed / StateLength(s, weights_);
}

void Animator::SampleState(const Playing& p, float weight) {
    if (weight <= 0) return;
    const StateRuntime& s = runtime_[p.state];
    // Computed again because weights_ is one scratch buffer, which may hold another state's
    // weights by now.
    BlendWeights(s, weights_);
    // Blended clips share the state's normalized time, so their cycles stay in step.
    const float phase =
        s.loops ? Mathf::Repeat(p.normalizedTime, 1.0f) : Mathf::Clamp01(p.normalizedTime);
    for (std::size_t m = 0; m < s.motions.size(); ++m) {
        if (weights_[m] <= 0) continue;
        const Motion& motion = s.motions[m];
        const float t = phase * motion.clip->length;
        const auto& curves = motion.clip->curves;
        for (std::size_t c = 0; c < curves.size(); ++c)
            bindings().Add(motion.channels[c], weight * weights_[m], curves[c].curve.Evaluate(t));
    }
}

void Animator::Tick(float deltaTime) {
    if (!Bind() || current_.state < 0) return;
    const float step = deltaTime * speed;
    Advance(current_, step);
    if (IsInTransition()) {
        Advance(next_, step);
        // The fade runs on the scaled step, so at speed 2 a 0.5 second transition takes 0.25
        // seconds of game time.
        transitionElapsed_ += step;
        if (transitionElapsed_ >= transitionDuration_) {
            current_ = next_;
            next_ = {};
        }
    }
    // A fade that ended just above can be followed by a new transition in the same frame. At most
    // one starts per Tick, since a fired Any State transition, even an instant one, skips the
    // state's own list.
    if (!IsInTransition() && !TryTransitions(anyTransitions_))
        TryTransitions(runtime_[current_.state].transitions);

    // A transition begun this frame has elapsed 0, so the pose is still wholly the old state. The
    // two shares always add up to 1.
    const float blend =
        IsInTransition() ? Mathf::Clamp01(transitionElapsed_ / transitionDuration_) : 0.0f;
    AnimationBindings& out = bindings();
    out.BeginLayer();
    SampleState(current_, 1 - blend);
    if (IsInTransition()) SampleState(next_, blend);
    out.EndLayer();
    out.Apply();
}

}  // namespace strike
