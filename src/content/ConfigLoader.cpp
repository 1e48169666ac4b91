/*
 * Turns the designers' JSON into a GameConfig through tables that pair each key with a member and
 * the range it may take. LoadGameConfig and ParseGameConfig differ only in where the JSON comes
 * from; both walk the same root table, whose sections nest smaller tables. The order of the root
 * table matters, because one section's rules depend on a value an earlier section has stored.
 * Checks that need the catalogue are a separate call, made once both the configuration and the
 * assets are loaded.
 */
#include "content/ConfigLoader.h"

#include "core/GameAssets.h"
#include "platform/core/Errors.h"
#include "platform/json/JsonTable.h"

namespace Kestro::Content {

namespace {
using Engine::JsonFields;
using Engine::JsonTable;
using namespace Engine::JsonRows;

constexpr float kMaxSeconds = 600.f;
// Fits an int with room to spare: even two such rewards added make 2,000,000,000, below the int
// limit of 2,147,483,647.
constexpr int kMaxReward = 1'000'000'000;

JsonTable<ApplicationConfig> ApplicationFields() {
    using A = ApplicationConfig;
    return {
        {"targetFrameRate", Member(&A::targetFrameRate, 1, 1000)},
        {"enableShop", Member(&A::enableShop)},
        {"enableSettings", Member(&A::enableSettings)},
        {"enableRemoteSettings", Member(&A::enableRemoteSettings)},
        {"enableAds", Member(&A::enableAds)},
        {"enableFakeRV", Member(&A::enableFakeRV)},
        {"enableWinPanelUnlockItemGauge", Member(&A::enableWinPanelUnlockItemGauge)},
        {"enableBonusCardPanel", Member(&A::enableBonusCardPanel)},
        {"enableDailyGift", Member(&A::enableDailyGift)},
        {"enablePostProcessing", Member(&A::enablePostProcessing)},
        {"vibrationOnUpdateTick", Member(&A::vibrationOnUpdateTick, 0.f, kMaxSeconds)},
        {"vibrationOnUpdateResetTimer", Member(&A::vibrationOnUpdateResetTimer, 0.f, kMaxSeconds)},
    };
}

// Built anew for each read, since the least length of two of its arrays depends on a flag of the
// same configuration.
JsonTable<UISettings> UIFields(bool bonusCardsEnabled) {
    using U = UISettings;
    // The bonus cards draw from these tables, so an enabled panel needs them filled.
    const std::size_t bonusMin = bonusCardsEnabled ? 1 : 0;
    // For the first chest, -1 means no fixed item. The ranges here only bound the two numbers;
    // whether the category and item exist is settled in CheckGameConfigAgainstCatalogue.
    return {
        {"softGainWithFreeRV", Member(&U::softGainWithFreeRV)},
        {"fadeTransitionDuration", Member(&U::fadeTransitionDuration, 0.f, kMaxSeconds)},
        {"defaultCounterGainTimer", Member(&U::defaultCounterGainTimer, 0.f, kMaxSeconds)},
        {"defaultCounterLooseTimer", Member(&U::defaultCounterLooseTimer, 0.f, kMaxSeconds)},
        {"noThankBtnApparitionDelay", Member(&U::noThankBtnApparitionDelay, 0.f, kMaxSeconds)},
        {"gaugeMultiplierRVLoopDuration", Member(&U::gaugeMultiplierRVLoopDuration, 0.f, kMaxSeconds)},
        {"bonusCardAppearOnlyAfterSimpleCollect", Member(&U::bonusCardAppearOnlyAfterSimpleCollect)},
        {"bonusCardItemDropRate", Member(&U::bonusCardItemDropRate, 0.f, 1.f)},
        {"bonusCardGemBestGemDropRate", Member(&U::bonusCardGemBestGemDropRate, 0.f, 1.f)},
        {"bonusCardGemSmallRewardAvailableArray",
         Member(&U::bonusCardGemSmallRewardAvailableArray, 0, kMaxReward, bonusMin)},
        {"bonusCardGemBigRewardAvailableArray",
         Member(&U::bonusCardGemBigRewardAvailableArray, 0, kMaxReward, bonusMin)},
        {"firstChestItemTypeIndex", Member(&U::firstChestItemTypeIndex, -1, kUnlockableContentTypeCount - 1)},
        {"firstChestItemIndex", Member(&U::firstChestItemIndex, -1)},
        {"chestSmallCoinsGainArray",
         Member(&U::chestSmallCoinsGainArray, 0, kMaxReward, kChestRoomOrdinaryChestCount)},
    };
}

JsonTable<ProgressionSettings> ProgressionFields() {
    using P = ProgressionSettings;
    return {
        {"onBoardingGameLevelToSkipCount", Member(&P::onBoardingGameLevelToSkipCount, 0)},
        {"levelCountToUnlockBonus", Member(&P::levelCountToUnlockBonus, 1)},
        {"levelEarning", Member(&P::levelEarning, 0)},
        {"dailySoftCurrencyGiftValue", Member(&P::dailySoftCurrencyGiftValue)},
        {"softGainPerCollectible", Member(&P::softGainPerCollectible, 0)},
        {"duelZoneBonus", Member(&P::duelZoneBonus, 0, kMaxReward)},
        {"duelWinBonus", Member(&P::duelWinBonus, 0, kMaxReward)},
    };
}

JsonTable<GameConfig> ConfigFields() {
    using G = GameConfig;
    // The "game" section has an empty table, so no GameSettings member is filled from it.
    // "selectedTheme" has only a lower bound here, as the number of themes is not known until the
    // catalogue is read.
    return {
        {"application", Nested(&G::application, ApplicationFields())},
        {"game", Nested(&G::game, JsonTable<GameSettings>{})},
        // After "application": whether the bonus cards are on decides what the UI section needs.
        {"ui",
         [](const JsonFields& fields, std::string_view key, GameConfig& config) {
             // The table is made while reading, when config.application is already filled. Made
             // along with the outer table, it would have no flag to go by.
             fields.Object(key).ReadTable(UIFields(config.application.enableBonusCardPanel), config.ui);
         }},
        {"meta", Nested(&G::meta, ProgressionFields())},
        {"theme",
         Nested(&G::theme,
                JsonTable<ThemeSettings>{
                    {"levelCountBeforeNewTheme", Member(&ThemeSettings::levelCountBeforeNewTheme, 0)},
                })},
        {"selectedTheme", Member(&G::selectedTheme, -1)},
    };
}

std::unique_ptr<GameConfig> ReadGameConfig(const JsonFields::Json& root, const std::string& fileName) {
    // Starts from the default values of GameConfig. If reading throws, the half-filled object is
    // freed and no caller sees it.
    auto config = std::make_unique<GameConfig>();
    JsonFields(fileName, root).ReadTable(ConfigFields(), *config);
    return config;
}
} // namespace

std::unique_ptr<GameConfig> LoadGameConfig(const std::filesystem::path& file) {
    return ReadGameConfig(JsonFields::ParseFile(file), file.string());
}

std::unique_ptr<GameConfig> ParseGameConfig(std::string_view text, const std::string& fileName) {
    // The name goes to both the parser and the field reader, so a syntax error and a bad value
    // name the same file.
    return ReadGameConfig(JsonFields::ParseText(text, fileName), fileName);
}

// Changes nothing: it returns quietly or throws at the first mismatch.
void CheckGameConfigAgainstCatalogue(const GameConfig& config, const GameAssets& assets,
                                     const std::filesystem::path& configFile) {
    const std::string file = configFile.string();
    // Cast to int so that -1 compares as a negative number; against an unsigned size it would turn
    // into a huge one and be refused. With 3 themes, -1 to 2 pass and 3 throws.
    const int themeCount = static_cast<int>(assets.themes.size());
    if (config.selectedTheme >= themeCount)
        throw Engine::DataError(file + ": field \"selectedTheme\": expected -1 or a theme index below " +
                                std::to_string(themeCount) + ", found " +
                                std::to_string(config.selectedTheme));
    const int type = config.ui.firstChestItemTypeIndex, index = config.ui.firstChestItemIndex;
    if (type == -1 && index == -1) return;
    // One field set without the other is refused, and the message names the one still at -1: type
    // 2 with index -1 reports "firstChestItemIndex".
    if (type == -1 || index == -1)
        throw Engine::DataError(
            file + ": field \"ui." + (type == -1 ? "firstChestItemTypeIndex" : "firstChestItemIndex") +
            "\": expected a value other than -1, as the first chest's item is set by both fields");
    // Must come before the item count, which is read through this pointer.
    const UnlockableContentInfo* category = assets.Category(type);
    if (!category)
        throw Engine::DataError(file +
                                ": field \"ui.firstChestItemTypeIndex\": expected -1 or a category of the "
                                "catalogue, found " +
                                std::to_string(type));
    const int itemCount = static_cast<int>(category->unlockableContentArray.size());
    // A category of 5 items takes 0 to 4.
    if (index < 0 || index >= itemCount)
        throw Engine::DataError(file + ": field \"ui.firstChestItemIndex\": expected an item index below " +
                                std::to_string(itemCount) + " of category " + std::to_string(type) +
                                ", found " + std::to_string(index));
}

} // namespace Kestro::Content
