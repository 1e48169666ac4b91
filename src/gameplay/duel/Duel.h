#pragma once

#include "core/Singleton.h"
#include "gameplay/bot/PlayerStyle.h"
#include "gameplay/duel/DuelRules.h"
#include "gameplay/duel/GhostRun.h"
#include "platform/core/ClassEvent.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Kestro {

class GhostWheels;
class Level;

// The duel of every level against a ghost opponent: a made-up player of a rank near the player's whose
// run is rehearsed when the level loads and replayed as a see-through car from the player's launch. It
// keeps both scores while the level is played, decides the duel at the level's end and pays a won duel.
class Duel : public Singleton<Duel> {
public:
    struct Opponent {
        std::string name; // in capitals, as the banner shows it
        std::int64_t rank = 1;
        int ranksAbovePlayer = 0;
    };
    struct Scores {
        int player = 0, opponent = 0;
        bool operator==(const Scores&) const = default;
    };
    // Plays `levelIndex` in a world of its own in `style`, from `seed`, and records the run.
    using Rehearsal = std::function<GhostRun(int levelIndex, const PlayerStyle& style, std::uint64_t seed)>;

    // The ghost is not drawn this close to the camera, in metres.
    static constexpr float kHiddenNearTheLens = 7;

    // The scores changed (a coin, an arrival), on either side.
    static inline const Engine::ClassEvent<Scores> onScoresChanged;

    // Set by the scene: how runs are rehearsed, the see-through car, and the nicknames drawn.
    Rehearsal m_rehearse;
    Engine::Prefab m_ghostCarTemplate;
    std::function<std::string()> m_drawNickname;

    const Opponent& opponent() const { return m_opponent; }
    // An opponent was drawn for the level loaded now.
    bool hasOpponent() const { return m_hasOpponent; }
    const GhostRun& ghostRun() const { return m_run; }
    bool ghostLaunched() const { return m_launched; }
    Engine::GameObject* ghostCar() const { return m_ghostCar.get(); }
    Scores scores() const { return m_scores; }
    // Decided at the level's end (empty before): whether the player won the duel, and the coins it paid.
    std::optional<bool> playerWon() const { return m_playerWon; }
    int bonusPaid() const { return m_bonusPaid; }

    // The player's side as it stands, and the ghost's over its whole run.
    DuelRules::Side PlayerSide() const;
    DuelRules::Side OpponentSide() const;

    void OnCreate() override;
    void OnLateUpdate() override;

private:
    void PrepareForLevel();
    void ChooseOpponent();
    void Rehearse(int levelIndex);
    void SpawnGhostCar(Level& level);
    void OnPlayerLaunch();
    void OnLevelEnd();
    float SecondsSinceLaunch() const;
    Scores CurrentScores() const;
    static int ZoneBonus();

    Opponent m_opponent;
    bool m_hasOpponent = false;
    GhostRun m_run;
    Engine::Ref<Engine::GameObject> m_ghostCar;
    Engine::Ref<GhostWheels> m_ghostWheels;
    bool m_launched = false;
    double m_launchTime = 0;
    std::optional<float> m_playerArrivalSeconds;
    Scores m_scores;
    std::optional<bool> m_playerWon;
    int m_bonusPaid = 0;
    Engine::Subscription m_onLevelLoaded, m_onShot, m_onArrived, m_onLevelEnd, m_onRevive;
};

} // namespace Kestro
