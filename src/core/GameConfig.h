#pragma once

#include "platform/core/Event.h"

#include <cstdint>
#include <vector>

namespace Engine {
class World;
}

namespace Kestro {

struct ApplicationConfig {
    int targetFrameRate = 60;
    bool enableShop = true;
    bool enableSettings = true;
    bool enableRemoteSettings = false;
    bool enableAds = false;
    bool enableFakeRV = false;
    bool enableWinPanelUnlockItemGauge = true;
    bool enableBonusCardPanel = false;
    bool enableDailyGift = true;
    bool enablePostProcessing = false;
    float vibrationOnUpdateTick = 0.5f;
    float vibrationOnUpdateResetTimer = 1.0f;
};

struct GameSettings {};

struct UISettings {
    std::uint64_t softGainWithFreeRV = 250;
    float fadeTransitionDuration = 0.5f;
    float defaultCounterGainTimer = 1.5f;
    float defaultCounterLooseTimer = 1.0f;
    float noThankBtnApparitionDelay = 3.5f;
    float gaugeMultiplierRVLoopDuration = 0.9f;
    bool bonusCardAppearOnlyAfterSimpleCollect = false;
    float bonusCardItemDropRate = 0.2f;
    float bonusCardGemBestGemDropRate = 0.4f;
    std::vector<int> bonusCardGemSmallRewardAvailableArray;
    std::vector<int> bonusCardGemBigRewardAvailableArray;
    int firstChestItemTypeIndex = -1;
    int firstChestItemIndex = -1;
    std::vector<int> chestSmallCoinsGainArray;
};

struct ProgressionSettings {
    int onBoardingGameLevelToSkipCount = 0;
    int levelCountToUnlockBonus = 4;
    int levelEarning = 100;
    std::uint64_t dailySoftCurrencyGiftValue = 500;
    int softGainPerCollectible = 1;
    // The duel against the ghost opponent: the points for reaching the zone (a coin is one), and the
    // coins a duel won pays.
    int duelZoneBonus = 10;
    int duelWinBonus = 50;
};

struct ThemeSettings {
    int levelCountBeforeNewTheme = 1;
};

// The designers' configuration. Read-only at run time except for its readiness state.
class GameConfig {
public:
    GameConfig() = default;
    GameConfig(const GameConfig&) = delete;
    GameConfig& operator=(const GameConfig&) = delete;

    ApplicationConfig application;
    GameSettings game;
    UISettings ui;
    ProgressionSettings meta;
    ThemeSettings theme;
    int selectedTheme = -1;

    // Spelled as every caller knows it; listens to the remote settings of `world`.
    void Inititialize(Engine::World& world);
    // The readiness step; also what the remote-settings "updated" notification calls.
    void OnRemoteSettingsUpdate();
    // Drops the remote-settings subscription, as when the asset is disabled.
    void OnDisable();

    bool isInitialized() const { return m_isInitialized; }
    // Fired once when the configuration becomes ready, then emptied.
    Engine::Event<> onInitialized;

private:
    bool m_isInitialized = false;
    Engine::Subscription m_remoteSettingsSubscription;
};

} // namespace Kestro
