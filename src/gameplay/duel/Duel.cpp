#include "gameplay/duel/Duel.h"

#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/duel/GhostWheels.h"
#include "gameplay/slingshot/Slingshot.h"
#include "gameplay/track/Arrival.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace Kestro {

void Duel::OnCreate() {
    Singleton<Duel>::OnCreate();
    if (Instance() != this) return;
    const Engine::Ref<Duel> self(this);
    m_onLevelLoaded = GameManager::onLevelLoaded.In(world()).Add([self] {
        if (self) self->PrepareForLevel();
    });
    m_onShot = Slingshot::onObjectShot.In(world()).Add([self](ObjectToShoot*) {
        if (self) self->OnPlayerLaunch();
    });
    m_onArrived = Arrival::onCarArrived.In(world()).Add([self] {
        if (self && self->m_launched && !self->m_playerArrivalSeconds)
            self->m_playerArrivalSeconds = self->SecondsSinceLaunch();
    });
    m_onLevelEnd = GameManager::onLevelEnd.In(world()).Add([self](bool) {
        if (self) self->OnLevelEnd();
    });
    m_onRevive = GameManager::onRevive.In(world()).Add([self] {
        if (self) self->m_playerWon.reset();
    });
}

int Duel::ZoneBonus() {
    return ApplicationManager::config().meta.duelZoneBonus;
}

void Duel::PrepareForLevel() {
    GameManager* manager = GameManager::Instance();
    Level* level = manager ? manager->level() : nullptr;
    m_run = {};
    m_launched = false;
    m_playerArrivalSeconds.reset();
    m_scores = {};
    m_playerWon.reset();
    m_bonusPaid = 0;
    m_hasOpponent = false;
    if (!level || !ApplicationManager::isInitialized()) return;
    ChooseOpponent();
    Rehearse(manager->currentLevelIndex());
    SpawnGhostCar(*level);
}

void Duel::ChooseOpponent() {
    const int progression = ApplicationManager::datas().levelProgression();
    m_opponent.name = m_drawNickname ? m_drawNickname() : std::string();
    const int draw = Engine::Random::Range(-DuelRules::kOpponentRankBelow, DuelRules::kOpponentRankAbove + 1);
    m_opponent.rank = DuelRules::OpponentRank(progression, draw);
    m_opponent.ranksAbovePlayer = static_cast<int>(m_opponent.rank - DuelRules::PlayerRank(progression));
    m_hasOpponent = true;
}

void Duel::Rehearse(int levelIndex) {
    // The rehearsal draws from a seed of its own, taken from the game's sequence, which it leaves as it
    // was: the same seed and save give the same ghost, and the player's run does not change with it, nor
    // without it (the seed is drawn all the same).
    const auto seed = static_cast<std::uint64_t>(Engine::Random::Range(1, 1 << 30));
    if (!m_rehearse) return;
    m_run = m_rehearse(levelIndex, DuelRules::StyleAtRank(m_opponent.ranksAbovePlayer), seed);
}

void Duel::SpawnGhostCar(Level& level) {
    if (!m_ghostCarTemplate || m_run.empty()) return;
    const GhostRun::Pose start = m_run.PoseAt(0);
    Engine::GameObject& car =
        Engine::Instantiate(m_ghostCarTemplate, start.position, start.rotation, &level.transform());
    // Out of sight until the player launches: at rest it would sit in the player's car.
    car.SetActive(false);
    m_ghostCar = &car;
    m_ghostWheels = car.GetComponent<GhostWheels>();
}

void Duel::OnPlayerLaunch() {
    // A revived car is launched again; the ghost keeps the run it began with the first launch.
    if (m_launched || m_run.empty()) return;
    m_launched = true;
    m_launchTime = Engine::Time::time();
    if (Engine::GameObject* car = m_ghostCar.get()) car->SetActive(true);
}

float Duel::SecondsSinceLaunch() const {
    return m_launched ? static_cast<float>(Engine::Time::time() - m_launchTime) : 0.f;
}

DuelRules::Side Duel::PlayerSide() const {
    DuelRules::Side side;
    const GameManager* manager = GameManager::Instance();
    if (const Level* level = manager ? manager->level() : nullptr) {
        side.coins = level->coinsPickedUp();
        side.arrived = level->carArrived();
        side.progress = level->progress();
    }
    side.arrivalSeconds = m_playerArrivalSeconds.value_or(0.f);
    return side;
}

DuelRules::Side Duel::OpponentSide() const {
    return DuelRules::SideOf(m_run);
}

Duel::Scores Duel::CurrentScores() const {
    const DuelRules::Side player = PlayerSide();
    const float seconds = SecondsSinceLaunch();
    return {DuelRules::Score(player.coins, player.arrived, ZoneBonus()),
            m_launched ? DuelRules::Score(m_run.CoinsBy(seconds), m_run.ArrivedBy(seconds), ZoneBonus()) : 0};
}

// Late, so that a coin picked up this frame counts in this frame's scores.
void Duel::OnLateUpdate() {
    if (!m_launched) return;
    const float seconds = SecondsSinceLaunch();
    if (Engine::GameObject* car = m_ghostCar.get()) {
        const GhostRun::Pose pose = m_run.PoseAt(seconds);
        car->transform().SetPositionAndRotation(pose.position, pose.rotation);
        if (GhostWheels* wheels = m_ghostWheels.get()) wheels->Show(pose.steerDegrees, pose.wheelSpinDegrees);
        // A ghost that has fallen behind would fill the lens of the camera that follows the player.
        const Engine::Camera* camera = Engine::Camera::main();
        car->SetActive(!camera ||
                       glm::distance(camera->transform().position(), pose.position) > kHiddenNearTheLens);
    }
    if (m_playerWon) return; // the banner keeps the scores it ended on
    const Scores now = CurrentScores();
    if (now == m_scores) return;
    m_scores = now;
    onScoresChanged.In(world()).Invoke(now);
}

void Duel::OnLevelEnd() {
    if (m_run.empty()) return;
    m_playerWon = DuelRules::PlayerWins(PlayerSide(), OpponentSide(), ZoneBonus());
    // A failure revived and then won is decided again; a duel pays once.
    if (!*m_playerWon || m_bonusPaid > 0) return;
    m_bonusPaid = std::max(0, ApplicationManager::config().meta.duelWinBonus);
    if (m_bonusPaid > 0) ApplicationManager::AddSoftCurrency(static_cast<std::uint64_t>(m_bonusPaid));
}

} // namespace Kestro
