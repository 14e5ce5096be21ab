/*
 * Builds a controller's data in code, looks up states and parameters by name, and checks the whole
 * for consistency. The Add functions append without checking, so mistakes surface in Validate,
 * which gathers every problem instead of stopping at the first. Lookups are linear and return the
 * first match or -1. Animator uses several of these indices directly, so the names a controller
 * refers to must pass Validate before it is played.
 */
#include "engine/animation/AnimatorController.h"

#include <cmath>
#include <set>

namespace strike {
namespace {

// Conditions on triggers can test for set but not for unset. Equality is limited to ints:
// parameter values are held as floats and compared exactly, which suits whole numbers but not a
// continuously changing value.
bool Fits(ConditionMode mode, AnimatorParameterType type) {
    using T = AnimatorParameterType;
    switch (mode) {
        case ConditionMode::IsTrue:
            return type == T::Bool || type == T::Trigger;
        case ConditionMode::IsFalse:
            return type == T::Bool;
        case ConditionMode::Greater:
        case ConditionMode::Less:
            return type == T::Float || type == T::Int;
        case ConditionMode::Equals:
        case ConditionMode::NotEqual:
            return type == T::Int;
    }
    return false;
}

}  // namespace

AnimatorController& AnimatorController::AddParameter(std::string paramName,
                                                     AnimatorParameterType type,
                                                     float defaultValue) {
    parameters.push_back({std::move(paramName), type, defaultValue});
    return *this;
}

// The reference points into the states vector, so finish setting blend, speed and the like before
// the next AddState, which may move the elements.
AnimatorState& AnimatorController::AddState(std::string stateName, std::string clip) {
    AnimatorState& s = states.emplace_back();
    s.name = std::move(stateName);
    s.clip = std::move(clip);
    return s;
}

// As with AddState, the reference is good until the next transition is added. Neither name is
// looked up here, so transitions may be added before their states.
AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to,
                                                      std::vector<AnimatorCondition> conditions,
                                                      float duration) {
    AnimatorTransition& t = transitions.emplace_back();
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.duration = duration;
    return t;
}

int AnimatorController::StateIndex(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::ParameterIndex(std::string_view paramName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == paramName) return static_cast<int>(i);
    return -1;
}

// With no default named, the first state added is the start. A controller without states gives -1,
// as does a default that does not exist.
int AnimatorController::DefaultStateIndex() const {
    if (defaultState.empty()) return states.empty() ? -1 : 0;
    return StateIndex(defaultState);
}

std::vector<std::string> AnimatorController::Validate() const {
    std::vector<std::string> problems;
    const std::string who = "animator controller '" + name + "'";
    auto problem = [&](const std::string& text) { problems.push_back(who + ": " + text); };
    if (name.empty()) problems.push_back("an animator controller has no name");

    // Insertion fails on a name already present, which is how duplicates are found; a second entry
    // of that name could never be reached by index lookup. The set is emptied before the states,
    // so a state and a parameter may share a name.
    std::set<std::string, std::less<>> seen;
    for (const AnimatorParameter& p : parameters) {
        if (p.name.empty()) problem("a parameter has no name");
        if (!seen.insert(p.name).second) problem("parameter '" + p.name + "' is declared twice");
        if (!std::isfinite(p.defaultValue))
            problem("parameter '" + p.name + "' default is not finite");
    }
    seen.clear();
    if (states.empty()) problem("has no states");
    for (const AnimatorState& s : states) {
        const std::string state = "state '" + s.name + "'";
        if (s.name.empty()) problem("a state has no name");
        if (!seen.insert(s.name).second) problem(state + " is declared twice");
        if (!std::isfinite(s.speed)) problem(state + ": speed is not finite");
        // A state without a blend is done here, and one with no clip either is accepted: it works
        // as an empty state.
        if (s.blend.empty()) {
            if (!s.blendParameter.empty())
                problem(state + ": blends along " + s.blendParameter + " but lists no clips");
            continue;
        }
        if (!s.clip.empty()) problem(state + ": has both a clip and a blend");
        const int p = ParameterIndex(s.blendParameter);
        // The -1 test must come first, since the index is used on the list right after it.
        if (p < 0 || parameters[p].type != AnimatorParameterType::Float)
            problem(state + ": blends along '" + s.blendParameter +
                    "', which is not a float parameter");
        for (const BlendMotion& m : s.blend) {
            if (m.clip.empty()) problem(state + ": a blend entry names no clip");
            if (!std::isfinite(m.threshold)) problem(state + ": a blend threshold is not finite");
        }
    }
    if (!defaultState.empty() && StateIndex(defaultState) < 0)
        problem("default state '" + defaultState + "' does not exist");

    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        // The position, counted from 0, tells apart transitions between the same two states, as in
        // "transition 2 (Idle -> Walk)".
        const std::string tr =
            "transition " + std::to_string(i) + " (" + t.from + " -> " + t.to + ")";
        // Any State is accepted as a source without a lookup. As a target it gets no such
        // exception and must match a real state.
        if (t.from != AnimatorTransition::kAnyState && StateIndex(t.from) < 0)
            problem(tr + ": no state '" + t.from + "'");
        if (StateIndex(t.to) < 0) problem(tr + ": no state '" + t.to + "'");
        // NaN passes a plain "less than 0" test, hence the separate finite check. A duration of 0
        // is valid and means an instant cut.
        if (!std::isfinite(t.duration) || t.duration < 0)
            problem(tr + ": duration must be 0 or more seconds");
        if (!std::isfinite(t.exitTime) || t.exitTime < 0)
            problem(tr + ": exit time must be 0 or more");
        if (t.conditions.empty() && !t.hasExitTime)
            problem(tr + ": needs a condition or an exit time, or it would fire every frame");
        for (const AnimatorCondition& c : t.conditions) {
            const int p = ParameterIndex(c.parameter);
            // An unknown parameter has no type to compare, so it is reported once as missing and
            // the fit test is skipped.
            if (p < 0) {
                problem(tr + ": no parameter '" + c.parameter + "'");
            } else if (!Fits(c.mode, parameters[p].type)) {
                problem(tr + ": the condition on '" + c.parameter + "' does not fit its type");
            }
            // Checked for every mode, including IsTrue and IsFalse, which do not use the
            // threshold.
            if (!std::isfinite(c.threshold)) problem(tr + ": a condition threshold is not finite");
        }
    }
    return problems;
}

}  // namespace strike
