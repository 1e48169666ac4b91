#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <vector>

namespace Engine {
class Camera;
}

namespace Kestro {

class CarController;
class Collectible;
class Level;
class Obstacle;
class TrackLayout;

// Plays levels as a person would, with one finger on the screen only: it pulls the slingshot towards
// the arrival zone with a strength it judges from the distance, then slides sideways to follow the
// track and keep clear of obstacles. Its pull varies a little with the random seed.
class LevelBot : public Engine::Component {
public:
    struct Result {
        int levelIndex = 0;
        bool won = false;
    };

    // Bounds of the seeded variation of the pull strength.
    static constexpr float kStrengthJitter = 0.04f;

    // Stop after this many finished levels; 0 plays on forever.
    int levelsToPlay = 0;
    // Whether it starts levels and returns to the menu by itself (until the menus drive it).
    bool driveMenus = true;

    const std::vector<Result>& results() const { return m_results; }
    bool finished() const { return levelsToPlay > 0 && static_cast<int>(m_results.size()) >= levelsToPlay; }

    // The launch strength (as the slingshot measures it) the bot would choose for a clear run of
    // `distance` metres, before its seeded variation.
    static float StrengthForDistance(float distance, float shootDistance, float mass, float gravity,
                                     float wheelRadius, float speedLossPerSecond);

    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    enum class Phase { WaitLevel, Aim, Pull, Release, Steer, WaitEnd };

    void WaitForLevel();
    void PlanShot();
    void Pull();
    void Steer();
    // The steer angle it wants this frame, in degrees.
    float SteerAngleFor(const CarController& car, const TrackLayout& layout);
    float ChooseLane(const TrackLayout& layout, float along);
    void Press(Engine::Vector2 position);
    void MoveTo(Engine::Vector2 position);
    void Lift();
    Engine::Routine ReturnToMenuLater();
    // What it has seen of the level's track objects, gathered once per level.
    void LookAtLevel(const TrackLayout& layout);

    Phase m_phase = Phase::WaitLevel;
    Engine::Vector2 m_finger{0, 0};
    bool m_fingerDown = false;
    float m_steer = 0;
    Engine::Vector2 m_pullStart{0, 0};
    Engine::Vector2 m_pullEnd{0, 0};
    int m_frame = 0;
    int m_levelIndex = 0;
    std::vector<Result> m_results;
    Engine::Ref<TrackLayout> m_seenLayout;
    Engine::Ref<Engine::Camera> m_camera;
    struct Seen {
        Engine::Ref<Engine::Component> object;
        float along, side, halfWidth;
    };
    std::vector<Seen> m_obstacles;
    std::vector<Seen> m_coins;
    Engine::EventId m_onLevelEnd;
};

} // namespace Kestro
