#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorTransition.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/tween/Tween.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// A named state: the clip it plays, whether the clip loops, and its own speed.
struct AnimatorState {
    std::string name;
    AnimationClip clip;
    bool loop = false;
    float speed = 1;
};

// Plays clips (sequences of tweens) by state, switching on triggers and bools. It runs in the animation
// phase of the frame; when enabled it starts in its default state (the first one added).
class Animator : public Component {
public:
    ~Animator() override;

    // Authoring.
    AnimatorState& AddState(std::string name, AnimationClip clip, bool loop = false);
    void SetDefaultState(std::string name) { m_defaultState = std::move(name); }
    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);
    bool HasState(std::string_view name) const { return FindState(name) != nullptr; }

    // Parameters. A trigger stays set until a transition consumes it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(std::string_view name) const;

    // Playback speed of every state, 1 by default.
    float speed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed < 0 ? 0 : speed; }
    bool useUnscaledTime = false;

    // Starts `state` at a point of its clip given in clip lengths (0 = the start); no-op for unknown names.
    void Play(const std::string& state, float normalizedTime = 0);
    const std::string& currentState() const { return m_current ? m_current->name : m_noState; }
    bool IsInState(std::string_view name) const { return m_current && m_current->name == name; }
    // Time in the current state in clip lengths; it goes past 1 for a finished or looping clip.
    float normalizedTime() const;

    // Raised with the state's name each time its clip reaches its end (every loop of a looping clip).
    Event<const std::string&> onClipEnded;

    // One step of the state machine, called by the animation service.
    void Step(float scaledDelta, float unscaledDelta);

    void OnEnable() override;
    void OnDisable() override;

private:
    const AnimatorState* FindState(std::string_view name) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    bool TakeTransition();
    void Advance(float seconds);

    std::deque<AnimatorState> m_states; // stable addresses as states are added
    std::vector<AnimatorTransition> m_transitions;
    std::vector<std::string> m_triggers;
    std::vector<std::pair<std::string, bool>> m_bools;
    std::string m_defaultState;
    const AnimatorState* m_current = nullptr;
    Sequence m_clip;
    float m_clipLength = 0;
    double m_stateTime = 0;
    float m_speed = 1;
    bool m_endRaised = false;
    bool m_registered = false;
    inline static const std::string m_noState;
};

} // namespace Engine
