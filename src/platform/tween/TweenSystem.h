#pragma once

#include "platform/core/Subsystem.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenState.h"

#include <memory>
#include <vector>

namespace Engine {

class World;
class Object;

// Runs every tween of a world once per frame, after the routines. Tweens whose target is destroyed
// are killed before they touch it; finished ones are dropped unless told to stay.
class TweenSystem : public Subsystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;

    void Run(FramePhase phase) override;
    void OnSceneUnloading() override;

    // Takes a new tween, stamped with the default ease, and starts it on the next update.
    template <class State> std::shared_ptr<State> Add(std::shared_ptr<State> tween) {
        tween->ease = m_defaultEase;
        Register(tween);
        return tween;
    }
    void Register(std::shared_ptr<TweenState> tween);

    // Advances every playing tween by these scaled and unscaled seconds.
    void Update(float deltaTime, float unscaledDeltaTime);

    // By target; each returns how many tweens it reached.
    int Kill(const Object& target, bool complete = false);
    int Complete(const Object& target);
    int Pause(const Object& target);
    int Play(const Object& target);
    bool IsTweening(const Object& target) const;
    int KillAll(bool complete = false);

    // Tweens that are alive: running, paused, or finished and kept.
    int activeCount() const;

    Ease defaultEase() const { return m_defaultEase; }
    void setDefaultEase(Ease ease) { m_defaultEase = ease; }

private:
    template <class Action> int ForEachOf(const Object* target, Action action);
    void DropDeadTweens();

    World& m_world;
    std::vector<std::shared_ptr<TweenState>> m_tweens;
    std::vector<std::shared_ptr<TweenState>> m_added; // made while updating; they join afterwards
    Ease m_defaultEase = Ease::OutQuad;
    bool m_updating = false;
};

} // namespace Engine
