/*
 * Passes gameplay events to the HUD gauges and the fever state back to the level. The listeners
 * are set up in OnCreate: a coin feeds the fever gauge, that gauge's status change sets the
 * level's coin multiplier, and new duel scores go to the banner and the versus gauge.
 */
#include "ui/level/LevelHudFeed.h"

#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/track/CollectibleSoftCurrency.h"
#include "ui/level/CircularFeverGauge.h"
#include "ui/level/VsPlayerGauge.h"
#include "ui/level/VsPlayerInfo.h"

namespace Kestro::Scene::MainScene::UI {

namespace {
// Null when there is no manager or it has no level, so callers have to check.
Level* CurrentLevel() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->level() : nullptr;
}
} // namespace

void LevelHudFeed::OnCreate() {
    m_listeners.Listen(CollectibleSoftCurrency::onSoftCurrencyCollected.In(world()),
                       [this] { OnCoinPickedUp(); });
    m_listeners.Listen(CircularFeverGauge::OnFeverStatusChangeAction.In(world()),
                       [this](bool active) { SetCoinsDoubled(active); });
    m_listeners.Listen(Duel::onScoresChanged.In(world()),
                       [this](Duel::Scores scores) { ShowScores(scores); });
}

void LevelHudFeed::OnEnable() {
    SetCoinsDoubled(false);
}

void LevelHudFeed::OnCoinPickedUp() {
    const GameManager* manager = GameManager::Instance();
    if (!manager || manager->gameState() != GameState::InGame) return;
    if (CircularFeverGauge* gauge = m_feverGauge.get()) gauge->UpdateGaugeFill(-1, false, true);
}

void LevelHudFeed::SetCoinsDoubled(bool doubled) {
    // Sets the multiplier outright instead of scaling the current one, so repeated calls do not
    // stack.
    if (Level* level = CurrentLevel()) level->SetCoinMultiplier(doubled ? kFeverCoinMultiplier : 1);
}

void LevelHudFeed::ShowScores(Duel::Scores scores) {
    const int sides[2] = {scores.player, scores.opponent};
    const float total = static_cast<float>(scores.player + scores.opponent);
    for (int side = 0; side < 2; ++side) {
        if (VsPlayerInfo* banner = m_banner.get(); banner && banner->score(side) != sides[side])
            banner->UpdateValues(side, sides[side]);
        // Each widget is compared with its own last score, so an unchanged side is not updated
        // again. The gauge gets the player's score and the total whichever side changed: at 3 to 1
        // it is passed 3 and 4.
        if (VsPlayerGauge* gauge = m_versusGauge.get(); gauge && gauge->score(side) != sides[side])
            gauge->UpdateValues(side, sides[side], static_cast<float>(scores.player), total);
    }
}

} // namespace Kestro::Scene::MainScene::UI
