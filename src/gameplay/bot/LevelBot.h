#pragma once

#include "gameplay/bot/PlayerStyle.h"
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

// Plays a level as a person would, with one finger on the screen only: it pulls the slingshot towards
// the arrival zone with a strength it judges from the distance, then slides sideways to follow the
// track and keep clear of obstacles. Its pull varies a little with the random seed; its style says how
// well it plays (an expert by default, see PlayerStyle). It starts when told (the screen bot does, once
// the level is on and its HUD shown) and stops at the level's end.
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

    const PlayerStyle& style() const { return m_style; }
    void setStyle(const PlayerStyle& style) { m_style = style; }
    const std::vector<Result>& results() const { return m_results; }
    bool finished() const { return levelsToPlay > 0 && static_cast<int>(m_results.size()) >= levelsToPlay; }
    // Between the launch of its pull and the level's end.
    bool playing() const { return m_phase != Phase::Idle; }
    // Pulls it has begun, over all levels: one per level unless a pull launched nothing.
    int pullsBegun() const { return m_pullsBegun; }
    // Starts on the current level when it is loaded, in play and its slingshot is ready; false otherwise
    // (and while it is already playing, or has played the levels asked of it).
    bool Play();

    // The launch strength (as the slingshot measures it) the bot would choose for a clear run of
    // `distance` metres, before its seeded variation.
    static float StrengthForDistance(float distance, float shootDistance, float mass, float gravity,
                                     float wheelRadius, float speedLossPerSecond);
    // Half the room an obstacle takes across the track, from its trigger box as the level built it.
    static float ObstacleHalfWidth(const Obstacle& obstacle);

    void OnCreate() override;
    void OnUpdate() override;

private:
    enum class Phase { Idle, Aim, Pull, Release, Steer };
    // What it saw of the car at one moment.
    struct Observation {
        double time = 0;
        Engine::Vector3 position{0}, forward{0, 0, 1}, velocity{0};
        float yawRate = 0; // degrees per second
    };
    struct Seen {
        Engine::Ref<Engine::Component> object;
        float along, side, halfWidth;
        bool onScreenOnce = false;
    };

    // Whether the level it started is still the one in play.
    bool StillInItsLevel() const;
    void PlanShot();
    void Pull();
    // A newcomer's guessed pull: straight down from the car by a drawn share of its height on screen.
    void GuessPull(const Engine::Vector3& carDrawn, float aimError);
    bool MaySlide() const;
    bool AimedStopInZone() const;
    bool DrawnOnScreen(const Engine::Vector3& world) const;
    void Steer();
    // A person's steering: a new pace for the finger a few times a second, from what it saw a moment ago.
    void SteerAsAPerson(const CarController& car, const TrackLayout& layout, float pixelsPerUnit);
    // The steer angle it wants, in degrees, for the car as observed.
    float SteerAngleFor(const Observation& car, const TrackLayout& layout);
    float ChooseLane(const TrackLayout& layout, float along);
    void Observe(const CarController& car);
    Observation Delayed() const;
    void Press(Engine::Vector2 position);
    void MoveTo(Engine::Vector2 position);
    void Lift();
    // Puts the finger down on the side it will slide away from, to have room for the slide.
    void PressToSlide(float direction);
    // What it has of the level's track objects, gathered once per level.
    void LookAtLevel(const TrackLayout& layout);
    // Notes which of them the camera shows now.
    void LookThroughTheCamera();
    bool Sees(const Seen& thing) const { return !m_style.seesOnlyTheCamera || thing.onScreenOnce; }
    float PixelsPerUnitOfSlide() const;
    // A draw from the normal law, from the game's seeded random generator.
    static float Gaussian(float deviation);

    PlayerStyle m_style = PlayerStyle::Expert();
    Phase m_phase = Phase::Idle;
    Engine::Vector2 m_finger{0, 0};
    bool m_fingerDown = false;
    float m_steer = 0;
    Engine::Vector2 m_pullStart{0, 0};
    Engine::Vector2 m_pullEnd{0, 0};
    int m_frame = 0;
    int m_pullFrames = 0;
    int m_releasedAtFrame = 0;
    bool m_sawLaunch = false;
    int m_pullsBegun = 0;
    int m_levelIndex = 0;
    Engine::Ref<Level> m_level;
    std::vector<Result> m_results;
    Engine::Ref<TrackLayout> m_seenLayout;
    Engine::Ref<Engine::Camera> m_camera;
    std::vector<Seen> m_obstacles;
    std::vector<Seen> m_coins;
    // A person's state: the car as seen lately, its reaction this level, the finger's pace.
    std::vector<Observation> m_observed; // oldest first; a short list that keeps its storage
    float m_reaction = 0;
    double m_nextDecision = 0;
    double m_fingerBackAt = 0;
    float m_fingerPace = 0;       // pixels per second, signed
    bool m_shownTheSlide = false; // a lesson has shown a newcomer how to steer
    Engine::Subscription m_onLevelEnd, m_onShot, m_onSlideShown;
    struct Near {
        float along, side, halfWidth;
    };
    std::vector<Near> m_nearObstacles, m_nearCoins; // this frame's, kept for their storage
};

} // namespace Kestro
