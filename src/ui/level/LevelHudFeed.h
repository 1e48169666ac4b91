#pragma once

#include "gameplay/duel/Duel.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ui/framework/Listeners.h"

namespace Kestro::Scene::MainScene::UI {

class CircularFeverGauge;
class VsPlayerGauge;
class VsPlayerInfo;

// What the game panel's gauges hear of the play: each coin picked up in play is a step of the fever
// gauge, a fever makes the level's coins count double while it runs, and the duel's scores move the
// versus banner and the versus gauge.
class LevelHudFeed : public Engine::Component {
public:
    static constexpr int kFeverCoinMultiplier = 2;

    // Set by the builder; each may be absent.
    Engine::Ref<CircularFeverGauge> m_feverGauge;
    Engine::Ref<VsPlayerInfo> m_banner;
    Engine::Ref<VsPlayerGauge> m_versusGauge;

    void OnCreate() override;
    // The panel empties the fever gauge as it is enabled, without a word: the coins count single again.
    void OnEnable() override;

private:
    void OnCoinPickedUp();
    void SetCoinsDoubled(bool doubled);
    void ShowScores(Duel::Scores scores);

    Kestro::UI::Listeners m_listeners;
};

} // namespace Kestro::Scene::MainScene::UI
