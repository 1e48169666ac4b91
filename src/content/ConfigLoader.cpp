#include "content/ConfigLoader.h"

#include "content/JsonFields.h"
#include "core/GameAssets.h"
#include "platform/core/Errors.h"

namespace Kestro::Content {

namespace {
constexpr float kMaxSeconds = 600.f;
constexpr int kMaxReward = 1'000'000'000;

void ReadApplication(const JsonFields& fields, ApplicationConfig& application) {
    fields.RefuseUnknownKeys({"targetFrameRate", "enableShop", "enableSettings", "enableRemoteSettings",
                              "enableAds", "enableFakeRV", "enableWinPanelUnlockItemGauge",
                              "enableBonusCardPanel", "enableDailyGift", "enablePostProcessing",
                              "vibrationOnUpdateTick", "vibrationOnUpdateResetTimer"});
    fields.Read("targetFrameRate", application.targetFrameRate, 1, 1000);
    fields.Read("enableShop", application.enableShop);
    fields.Read("enableSettings", application.enableSettings);
    fields.Read("enableRemoteSettings", application.enableRemoteSettings);
    fields.Read("enableAds", application.enableAds);
    fields.Read("enableFakeRV", application.enableFakeRV);
    fields.Read("enableWinPanelUnlockItemGauge", application.enableWinPanelUnlockItemGauge);
    fields.Read("enableBonusCardPanel", application.enableBonusCardPanel);
    fields.Read("enableDailyGift", application.enableDailyGift);
    fields.Read("enablePostProcessing", application.enablePostProcessing);
    fields.Read("vibrationOnUpdateTick", application.vibrationOnUpdateTick, 0.f, kMaxSeconds);
    fields.Read("vibrationOnUpdateResetTimer", application.vibrationOnUpdateResetTimer, 0.f, kMaxSeconds);
}

void ReadUI(const JsonFields& fields, UISettings& ui, bool bonusCardsEnabled) {
    fields.RefuseUnknownKeys({"softGainWithFreeRV", "fadeTransitionDuration", "defaultCounterGainTimer",
                              "defaultCounterLooseTimer", "noThankBtnApparitionDelay",
                              "gaugeMultiplierRVLoopDuration", "bonusCardAppearOnlyAfterSimpleCollect",
                              "bonusCardItemDropRate", "bonusCardGemBestGemDropRate",
                              "bonusCardGemSmallRewardAvailableArray", "bonusCardGemBigRewardAvailableArray",
                              "firstChestItemTypeIndex", "firstChestItemIndex", "chestSmallCoinsGainArray"});
    fields.Read("softGainWithFreeRV", ui.softGainWithFreeRV);
    fields.Read("fadeTransitionDuration", ui.fadeTransitionDuration, 0.f, kMaxSeconds);
    fields.Read("defaultCounterGainTimer", ui.defaultCounterGainTimer, 0.f, kMaxSeconds);
    fields.Read("defaultCounterLooseTimer", ui.defaultCounterLooseTimer, 0.f, kMaxSeconds);
    fields.Read("noThankBtnApparitionDelay", ui.noThankBtnApparitionDelay, 0.f, kMaxSeconds);
    fields.Read("gaugeMultiplierRVLoopDuration", ui.gaugeMultiplierRVLoopDuration, 0.f, kMaxSeconds);
    fields.Read("bonusCardAppearOnlyAfterSimpleCollect", ui.bonusCardAppearOnlyAfterSimpleCollect);
    fields.Read("bonusCardItemDropRate", ui.bonusCardItemDropRate, 0.f, 1.f);
    fields.Read("bonusCardGemBestGemDropRate", ui.bonusCardGemBestGemDropRate, 0.f, 1.f);
    // The bonus cards draw from these tables, so an enabled panel needs them filled.
    const std::size_t bonusMin = bonusCardsEnabled ? 1 : 0;
    fields.Read("bonusCardGemSmallRewardAvailableArray", ui.bonusCardGemSmallRewardAvailableArray, 0,
                kMaxReward, bonusMin);
    fields.Read("bonusCardGemBigRewardAvailableArray", ui.bonusCardGemBigRewardAvailableArray, 0, kMaxReward,
                bonusMin);
    fields.Read("firstChestItemTypeIndex", ui.firstChestItemTypeIndex, -1, kUnlockableContentTypeCount - 1);
    fields.Read("firstChestItemIndex", ui.firstChestItemIndex, -1);
    fields.Read("chestSmallCoinsGainArray", ui.chestSmallCoinsGainArray, 0, kMaxReward,
                kChestRoomOrdinaryChestCount);
}

void ReadProgression(const JsonFields& fields, ProgressionSettings& meta) {
    fields.RefuseUnknownKeys({"onBoardingGameLevelToSkipCount", "levelCountToUnlockBonus", "levelEarning",
                              "dailySoftCurrencyGiftValue", "softGainPerCollectible"});
    fields.Read("onBoardingGameLevelToSkipCount", meta.onBoardingGameLevelToSkipCount, 0);
    fields.Read("levelCountToUnlockBonus", meta.levelCountToUnlockBonus, 1);
    fields.Read("levelEarning", meta.levelEarning, 0);
    fields.Read("dailySoftCurrencyGiftValue", meta.dailySoftCurrencyGiftValue);
    fields.Read("softGainPerCollectible", meta.softGainPerCollectible, 0);
}
} // namespace

namespace {
std::unique_ptr<GameConfig> ReadGameConfig(const JsonFields::Json& root, const std::string& fileName);
} // namespace

std::unique_ptr<GameConfig> LoadGameConfig(const std::filesystem::path& file) {
    return ReadGameConfig(JsonFields::ParseFile(file), file.string());
}

std::unique_ptr<GameConfig> ParseGameConfig(std::string_view text, const std::string& fileName) {
    return ReadGameConfig(JsonFields::ParseText(text, fileName), fileName);
}

namespace {
std::unique_ptr<GameConfig> ReadGameConfig(const JsonFields::Json& root, const std::string& fileName) {
    const JsonFields fields(fileName, root);
    fields.RefuseUnknownKeys({"application", "game", "ui", "meta", "theme", "selectedTheme"});
    auto config = std::make_unique<GameConfig>();
    ReadApplication(fields.Object("application"), config->application);
    fields.Object("game").RefuseUnknownKeys({});
    ReadUI(fields.Object("ui"), config->ui, config->application.enableBonusCardPanel);
    ReadProgression(fields.Object("meta"), config->meta);
    const JsonFields theme = fields.Object("theme");
    theme.RefuseUnknownKeys({"levelCountBeforeNewTheme"});
    theme.Read("levelCountBeforeNewTheme", config->theme.levelCountBeforeNewTheme, 0);
    fields.Read("selectedTheme", config->selectedTheme, -1);
    return config;
}
} // namespace

void CheckGameConfigAgainstCatalogue(const GameConfig& config, const GameAssets& assets,
                                     const std::filesystem::path& configFile) {
    const std::string file = configFile.string();
    const int themeCount = static_cast<int>(assets.themes.size());
    if (config.selectedTheme >= themeCount)
        throw Engine::DataError(file + ": field \"selectedTheme\": expected -1 or a theme index below " +
                                std::to_string(themeCount) + ", found " +
                                std::to_string(config.selectedTheme));
    const int type = config.ui.firstChestItemTypeIndex, index = config.ui.firstChestItemIndex;
    if (type == -1 && index == -1) return;
    if (type == -1 || index == -1)
        throw Engine::DataError(
            file + ": field \"ui." + (type == -1 ? "firstChestItemTypeIndex" : "firstChestItemIndex") +
            "\": expected a value other than -1, as the first chest's item is set by both fields");
    const UnlockableContentInfo* category = assets.Category(type);
    if (!category)
        throw Engine::DataError(file +
                                ": field \"ui.firstChestItemTypeIndex\": expected -1 or a category of the "
                                "catalogue, found " +
                                std::to_string(type));
    const int itemCount = static_cast<int>(category->unlockableContentArray.size());
    if (index < 0 || index >= itemCount)
        throw Engine::DataError(file + ": field \"ui.firstChestItemIndex\": expected an item index below " +
                                std::to_string(itemCount) + " of category " + std::to_string(type) +
                                ", found " + std::to_string(index));
}

} // namespace Kestro::Content
