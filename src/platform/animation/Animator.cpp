/*
 * Runs a state machine whose states each play a tween sequence, built anew whenever the state is
 * entered. Step, called by AnimatorSystem between OnEnable and OnDisable, enters the default state
 * if none is current, takes at most one transition and then advances the sequence by hand. Advance
 * keeps a clock of its own, m_stateTime, from which exit times and end events are worked out.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/AnimatorSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Animator::~Animator() {
    // The system holds a raw pointer, so an animator destroyed while registered has to take itself
    // out.
    if (m_registered)
        if (auto* system = world().FindService<AnimatorSystem>()) system->Unregister(*this);
}

AnimatorState& Animator::AddState(std::string name, AnimationClip clip, bool loop) {
    // Copied here because the next line moves the name away.
    if (m_defaultState.empty()) m_defaultState = name;
    m_states.push_back(AnimatorState{std::move(name), std::move(clip), loop, 1});
    return m_states.back();
}

AnimatorTransition& Animator::AddTransition(std::string from, std::string to) {
    m_transitions.push_back(AnimatorTransition{std::move(from), std::move(to), {}, false, 1, true});
    // The reference lasts only until the next transition is added, as the vector may reallocate;
    // finish setting up one transition before adding another.
    return m_transitions.back();
}

AnimatorTransition& Animator::AddAnyStateTransition(std::string to) {
    // The empty source name is what TakeTransition reads as any state.
    return AddTransition("", std::move(to));
}

const AnimatorState* Animator::FindState(std::string_view name) const {
    for (const AnimatorState& state : m_states)
        if (state.name == name) return &state;
    return nullptr;
}

void Animator::SetTrigger(const std::string& name) {
    if (!IsTriggerSet(name)) m_triggers.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
    std::erase(m_triggers, name);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(m_triggers.begin(), m_triggers.end(), name) != m_triggers.end();
}

void Animator::SetBool(const std::string& name, bool value) {
    for (auto& entry : m_bools)
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    m_bools.emplace_back(name, value);
}

// A bool that was never set reads as false, so a condition asking for false holds from the start.
bool Animator::GetBool(std::string_view name) const {
    for (const auto& entry : m_bools)
        if (entry.first == name) return entry.second;
    return false;
}

float Animator::normalizedTime() const {
    if (!m_current) return 0;
    // A clip without length counts as finished, so a wait for its end passes at once.
    return m_clipLength > 0 ? static_cast<float>(m_stateTime / m_clipLength) : 1.f;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    const AnimatorState* state = FindState(stateName);
    if (!state) return;
    m_clip.Kill();
    m_current = state;
    Sequence clip = Tweens::NewSequence();
    if (state->clip.build) state->clip.build(clip);
    // A length given by the clip wins over the duration of the built sequence.
    m_clipLength = state->clip.length > 0 ? state->clip.length : clip.Duration(false);
    clip.SetTarget(*this).SetManualUpdate().SetAutoKill(false);
    if (state->loop) clip.SetLoops(-1);
    // A start of 0.5 in a 2 second clip is 1 second in; negative values start at 0.
    m_stateTime = std::max(0.f, normalizedTime) * m_clipLength;
    // Entering a one-shot clip at or past its end marks the end as already raised, so no event
    // follows. A clip without length stays unmarked and raises its event in the next Advance.
    m_endRaised = !state->loop && m_clipLength > 0 && m_stateTime >= m_clipLength;
    if (m_stateTime > 0) clip.Goto(static_cast<float>(m_stateTime), true);
    m_clip = clip;
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        const bool holds = condition.kind == AnimatorCondition::Kind::Trigger
                               ? IsTriggerSet(condition.parameter)
                               : GetBool(condition.parameter) == condition.value;
        if (!holds) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions)
        if (condition.kind == AnimatorCondition::Kind::Trigger) ResetTrigger(condition.parameter);
}

bool Animator::TakeTransition() {
    // The order of adding is the priority: the first transition that passes is taken and the rest
    // wait for a later step.
    for (const AnimatorTransition& transition : m_transitions) {
        const bool fromHere = transition.from.empty()
                                  ? transition.canTransitionToSelf || transition.to != m_current->name
                                  : transition.from == m_current->name;
        if (!fromHere) continue;
        // With nothing to wait for, a transition waits for the end of the clip rather than firing every
        // frame.
        const bool waitsForEnd = transition.hasExitTime || transition.conditions.empty();
        // An exit time of 0.5 in a 2 second clip opens the transition from 1 second on.
        const float exitTime = transition.hasExitTime ? transition.exitTime : 1.f;
        if (waitsForEnd && normalizedTime() < exitTime) continue;
        if (!ConditionsHold(transition)) continue;
        // Only the transition taken uses up its triggers. Doing so before Play lets a trigger set
        // by the new clip's builder survive.
        ConsumeTriggers(transition);
        Play(transition.to, 0);
        return true;
    }
    return false;
}

void Animator::Advance(float seconds) {
    const double before = m_stateTime;
    m_stateTime += seconds;
    m_clip.ManualUpdate(seconds);
    if (m_clipLength <= 0) {
        if (!m_current->loop && !m_endRaised) {
            m_endRaised = true;
            onClipEnded.Invoke(m_current->name);
        }
        return;
    }
    if (m_current->loop) {
        // Counts the clip ends crossed in this step: with a length of 2, going from 1.5 to 6.1
        // gives 3 - 0 = 3.
        const double ends = std::floor(m_stateTime / m_clipLength) - std::floor(before / m_clipLength);
        // States live as long as the animator, so the name stays valid if a handler switches state.
        const AnimatorState* state = m_current;
        // The cap of 16 bounds the events when a long frame meets a very short clip.
        for (int i = 0; i < std::min(ends, 16.0) && m_current == state; ++i)
            onClipEnded.Invoke(state->name);
        return;
    }
    // The clock runs on past the end, so the flag keeps the event to one per entry into the state.
    if (!m_endRaised && m_stateTime >= m_clipLength) {
        m_endRaised = true;
        onClipEnded.Invoke(m_current->name);
    }
}

void Animator::Step(float scaledDelta, float unscaledDelta) {
    if (!m_current) {
        const AnimatorState* start = FindState(m_defaultState);
        if (!start) return;
        Play(start->name, 0);
    }
    TakeTransition();
    if (!m_current) return; // a clip's builder may have switched the animator off
    const float delta = useUnscaledTime ? unscaledDelta : scaledDelta;
    // The speeds multiply: animator speed 2 and state speed 0.5 cancel out.
    Advance(delta * m_speed * m_current->speed);
}

void Animator::OnEnable() {
    world().Service<AnimatorSystem>().Register(*this);
    m_registered = true;
}

void Animator::OnDisable() {
    if (auto* system = world().FindService<AnimatorSystem>()) system->Unregister(*this);
    m_registered = false;
    // Re-enabled, it starts over in its default state, as a freshly bound animator does.
    m_clip.Kill();
    m_current = nullptr;
    // Bools are kept across disabling; pending triggers are dropped.
    m_triggers.clear();
}

} // namespace Engine
