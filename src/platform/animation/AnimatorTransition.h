#pragma once

#include <string>
#include <vector>

namespace Engine {

// One requirement of a transition: a trigger that is set (and is consumed by the transition),
// or a bool with a given value.
struct AnimatorCondition {
    enum class Kind { Trigger, Bool };
    Kind kind = Kind::Trigger;
    std::string parameter;
    bool value = true;
};

// A move from one state (or from any state, when `from` is empty) to another, taken when all its
// conditions hold and, with an exit time, once the current clip has played that far (in clip lengths).
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    // May an any-state transition restart the state it leads to.
    bool canTransitionToSelf = true;

    AnimatorTransition& WhenTrigger(std::string trigger) {
        conditions.push_back({AnimatorCondition::Kind::Trigger, std::move(trigger), true});
        return *this;
    }
    AnimatorTransition& WhenBool(std::string parameter, bool value) {
        conditions.push_back({AnimatorCondition::Kind::Bool, std::move(parameter), value});
        return *this;
    }
    AnimatorTransition& AfterExitTime(float normalizedTime = 1) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
};

} // namespace Engine
