#pragma once
// The state machine an Animator runs: parameters, states (a clip, a blend of clips along a
// float parameter, or nothing) and the transitions between them. Built in code or read from
// JSON, then registered by name in the AnimationLibrary; immutable once registered.
#include <string>
#include <string_view>
#include <vector>

namespace strike {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bool and trigger: non-zero is set
};

// One clip of a blend and the parameter value at which it plays alone.
struct BlendMotion {
    std::string clip;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    std::string clip;                // played alone; empty with a blend or for an empty state
    std::string blendParameter;      // a float parameter; set with `blend` to blend clips
    std::vector<BlendMotion> blend;  // clips along blendParameter, any order
    float speed = 1;                 // times the Animator's speed
};

enum class ConditionMode {
    IsTrue,    // bool or trigger set
    IsFalse,   // bool clear
    Greater,   // float or int above threshold
    Less,      // float or int below threshold
    Equals,    // int equal to threshold
    NotEqual,  // int not equal to threshold
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::IsTrue;
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr std::string_view kAnyState = "Any State";

    std::string from;  // a state name, or kAnyState (checked first, never to the current state)
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold; triggers used are consumed
    bool hasExitTime = false;
    float exitTime = 1;      // normalized time of `from` after which it may leave
    float duration = 0.25f;  // cross-fade, seconds of Animator time
};

class AnimatorController {
  public:
    std::string name;
    std::string layerName = "Base Layer";  // Play accepts "Base Layer.State" as well as "State"
    std::string defaultState;              // empty: the first state
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    AnimatorController& AddParameter(std::string paramName, AnimatorParameterType type,
                                     float defaultValue = 0);
    AnimatorState& AddState(std::string stateName, std::string clip = {});
    AnimatorTransition& AddTransition(std::string from, std::string to,
                                      std::vector<AnimatorCondition> conditions,
                                      float duration = 0.25f);

    int StateIndex(std::string_view stateName) const;  // -1 when absent
    int ParameterIndex(std::string_view paramName) const;
    int DefaultStateIndex() const;

    // Lines describing what is wrong (unknown states or parameters, conditions that do not
    // fit their parameter, bad numbers); empty when the controller can run.
    std::vector<std::string> Validate() const;
};

}  // namespace strike
