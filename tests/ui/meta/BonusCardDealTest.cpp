/*
 * Checks how DealBonusCards spreads an item, a small amount and a big amount over three cards. The
 * table cases replace the random draws with scripted ones, so a deal can be worked out by hand and
 * compared whole. The later tests leave the draws at their default and seed Engine::Random: one
 * measures how often each reward lands on the picked card, the other deals from settings whose
 * amount tables are empty.
 */
#include "ui/meta/BonusCardDeal.h"

#include "core/GameConfig.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Kestro::Scene::MainScene::UI {
namespace {

using Type = BonusCard::ECardRewardType;

// The largest float below 1, used as the highest draw from a range that starts at 0 and excludes
// 1.
constexpr float kJustBelowOne = 0.99999994f;

// Unit draws answered in order; every index draw answers `index` within its count.
DealDraws Scripted(std::vector<float> units, int index) {
    // The position is shared so that copies of the lambda go on from the same place rather than
    // each starting at the first draw. Because at() checks its range, a deal that draws more units
    // than the case lists throws and fails the test.
    auto next = std::make_shared<std::size_t>(0);
    return {[units, next] { return units.at((*next)++); }, [index](int count) { return index % count; }};
}

// bestRate matters only once the item draw has missed: rates of 0.2 and 0.4 put a big amount on
// the picked card in 0.8 * 0.4 = 0.32 of the deals.
UISettings Tables(float itemRate, float bestRate) {
    UISettings settings;
    settings.bonusCardItemDropRate = itemRate;
    settings.bonusCardGemBestGemDropRate = bestRate;
    settings.bonusCardGemSmallRewardAvailableArray = {10, 20, 30};
    settings.bonusCardGemBigRewardAvailableArray = {100, 200};
    return settings;
}

struct DealCase {
    std::string name;
    float itemRate, bestRate;
    bool hasItem;
    std::vector<float> units;
    int index; // answers every index draw: the amounts' entries and which other card comes first
    int picked;
    std::array<CardReward, 3> expected;
};

void PrintTo(const DealCase& deal, std::ostream* out) {
    *out << deal.name;
}

const CardReward kItem{Type::ITEM, 0};
const CardReward kSmall20{Type::SMALL_SOFT, 20};
const CardReward kBig200{Type::BIG_SOFT, 200};
const CardReward kSmall10{Type::SMALL_SOFT, 10};
const CardReward kBig100{Type::BIG_SOFT, 100};

class BonusCardDealTable : public testing::TestWithParam<DealCase> {};

TEST_P(BonusCardDealTable, ThePickedCardAndTheOthersHoldWhatTheDrawsSay) {
    const DealCase& row = GetParam();
    EXPECT_EQ(DealBonusCards(row.picked, row.hasItem, Tables(row.itemRate, row.bestRate),
                             Scripted(row.units, row.index)),
              row.expected);
}

// DrawsAtTheRatesFallOutside, step by step: 0.5 is not below 0.5, so no item; 0.4 is not below
// 0.4, so card 1 gets a small amount; index 0 takes 10 and 100 from the tables and puts the big
// amount on card 0, the item on card 2.
INSTANTIATE_TEST_SUITE_P(
    Bounds, BonusCardDealTable,
    testing::Values(
        // A rate of 0 never holds, even for the lowest draw; a rate of 1 always does, even for the highest.
        DealCase{"RateZeroAtTheLowestDraw", 0, 0, true, {0, 0}, 1, 0, {kSmall20, kItem, kBig200}},
        DealCase{"RateOneAtTheHighestDraw", 1, 1, true, {kJustBelowOne}, 1, 0, {kItem, kSmall20, kBig200}},
        DealCase{
            "BestRateOneAtTheHighestDraw", 0, 1, true, {0, kJustBelowOne}, 1, 2, {kItem, kSmall20, kBig200}},
        // A draw equal to the rate lies outside it.
        DealCase{
            "DrawsAtTheRatesFallOutside", 0.5f, 0.4f, true, {0.5f, 0.4f}, 0, 1, {kBig100, kSmall10, kItem}},
        DealCase{"DrawJustUnderTheRateHolds", 0.5f, 0.4f, true, {0.49f}, 0, 2, {kBig100, kSmall10, kItem}},
        // Without an item left, a big amount stands in for it wherever it would lie.
        DealCase{"NoItemOnThePick", 1, 0, false, {0}, 0, 0, {kBig100, kBig100, kSmall10}},
        DealCase{"NoItemOnAnOtherCard", 0, 1, false, {0.3f, 0.2f}, 1, 1, {kBig200, kBig200, kSmall20}}),
    [](const testing::TestParamInfo<DealCase>& info) { return info.param.name; });

int CountOf(const std::array<CardReward, 3>& deal, Type type) {
    return static_cast<int>(std::count_if(deal.begin(), deal.end(),
                                          [type](const CardReward& card) { return card.type == type; }));
}

TEST(BonusCardDeal, OverSeededDrawsThePickHoldsEachRewardAsOftenAsItsRateSays) {
    Engine::Random::InitState(7);
    const UISettings settings = Tables(0.2f, 0.4f);
    constexpr int kDeals = 6000;
    std::array<int, BonusCard::kRewardTypeCount> picked{};
    std::array<int, 3> itemSlot{};
    for (int i = 0; i < kDeals; ++i) {
        const int pick = i % 3;
        const std::array<CardReward, 3> deal = DealBonusCards(pick, true, settings);
        ASSERT_EQ(CountOf(deal, Type::ITEM), 1);
        ASSERT_EQ(CountOf(deal, Type::BIG_SOFT), 1);
        ++picked[static_cast<std::size_t>(deal[static_cast<std::size_t>(pick)].type)];
        // Only deals with pick 0 count here, so the other cards are 1 and 2, and itemSlot[0] stays
        // 0.
        if (pick == 0 && deal[0].type != Type::ITEM) itemSlot[deal[1].type == Type::ITEM ? 1 : 2]++;
        for (const CardReward& card : deal) {
            const std::vector<int>& table = card.type == Type::SMALL_SOFT
                                                ? settings.bonusCardGemSmallRewardAvailableArray
                                                : settings.bonusCardGemBigRewardAvailableArray;
            if (card.type != Type::ITEM) {
                EXPECT_NE(std::find(table.begin(), table.end(), card.amount), table.end());
            }
        }
    }
    const auto share = [&](Type type) { return picked[static_cast<std::size_t>(type)] / double(kDeals); };
    EXPECT_NEAR(share(Type::ITEM), 0.2, 0.02);
    EXPECT_NEAR(share(Type::BIG_SOFT), 0.8 * 0.4, 0.02);
    EXPECT_NEAR(share(Type::SMALL_SOFT), 0.8 * 0.6, 0.02);
    // When the pick misses it, the item lies on either other card alike.
    EXPECT_NEAR(itemSlot[1] / double(itemSlot[1] + itemSlot[2]), 0.5, 0.05);
}

TEST(BonusCardDeal, EmptyTablesDealNothingRatherThanReadOutsideThem) {
    Engine::Random::InitState(3);
    const std::array<CardReward, 3> deal = DealBonusCards(1, false, UISettings{});
    // Two big amounts come out whatever is drawn: one is the deal's own, the other replaces the
    // missing item, and the third card is the small one.
    EXPECT_EQ(CountOf(deal, Type::BIG_SOFT), 2);
    for (const CardReward& card : deal)
        EXPECT_EQ(card.amount, 0);
}

} // namespace
} // namespace Kestro::Scene::MainScene::UI
