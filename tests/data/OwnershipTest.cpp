#include "core/ApplicationManager.h"
#include "data/TestContent.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

using enum ClaimType;

// One category of five items (Shop, RV, Shop, Shop, Shop) with items 0 and 3 unlocked, as the draw walk
// needs.
class OwnershipTest : public testing::Test {
protected:
    Testing::TestContent content{0};
    GameDatas& datas = *content.datas;

    void SetUp() override {
        content.assets->unlockableContentInfoArray = {
            Testing::MakeCategory(UnlockableContentType::TYPE1, {Shop, RV, Shop, Shop, Shop}),
            Testing::MakeCategory(UnlockableContentType::TYPE2, {Shop, Shop, Shop, Shop}),
        };
        datas.LoadDatas();
        datas.UnlockContent(0, 3);
    }

    // A seed whose first draw in [0, count) is `wanted`, so the walk can be checked for each draw.
    static std::uint64_t SeedDrawing(int wanted, int count) {
        for (std::uint64_t seed = 1;; ++seed) {
            Engine::Random::InitState(seed);
            if (Engine::Random::Range(0, count) == wanted) return seed;
        }
    }
};

TEST_F(OwnershipTest, TheDrawWalksPastIneligibleItemsToTheDrawnEligibleOne) {
    EXPECT_EQ(datas.RandomUnlockableContentRemainingCount(0), 2);
    for (const auto& [drawn, expectedIndex] : {std::pair{0, 2}, std::pair{1, 4}}) {
        const std::uint64_t seed = SeedDrawing(drawn, 2);
        for (int passedCount : {0, 2}) {
            Engine::Random::InitState(seed);
            const GameDatas::DrawnContent result = datas.SelectRandomUnlockableContent(0, passedCount);
            EXPECT_EQ(result.index, expectedIndex) << "d = " << drawn;
            EXPECT_EQ(result.content, datas.GetUnlockableContent(0, expectedIndex));
        }
    }
    EXPECT_FALSE(datas.IsContentUnlocked(0, 2));
    EXPECT_FALSE(datas.IsContentUnlocked(0, 4));
}

TEST_F(OwnershipTest, UnlockingAppendsOnceAndTheCountFollows) {
    EXPECT_FALSE(datas.UnlockContent(0, 3));
    // Items the catalogue lacks are refused rather than saved as owned.
    for (int missing : {-1, 5, 1000})
        EXPECT_FALSE(datas.UnlockContent(0, missing)) << missing;
    EXPECT_FALSE(datas.UnlockContent(7, 0));
    EXPECT_TRUE(datas.UnlockContent(0, 4));
    EXPECT_EQ(*datas.unlockableContentDataArray()[0].unlockedContentList, (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(datas.RandomUnlockableContentRemainingCount(0), 1);
    const UnlockableContent* last = datas.UnlockRandomUnlockableContent(0, 0);
    EXPECT_EQ(last, datas.GetUnlockableContent(0, 2));
    EXPECT_EQ(datas.RandomUnlockableContentRemainingCount(0), 0);
    // Nothing is left to draw here: the draw refuses instead of handing out an owned or RV item.
    EXPECT_EQ(datas.SelectRandomUnlockableContent(0, 0).content, nullptr);
    EXPECT_EQ(datas.SelectRandomUnlockableContent(0, 5).content, nullptr);
    EXPECT_FALSE(datas.IsContentUnlocked(0, 1, RV));
    EXPECT_TRUE(datas.IsContentUnlocked(*datas.GetUnlockableContent(0, 2)));
}

TEST_F(OwnershipTest, TheDrawAcrossCategoriesOnlyPicksCategoriesWithSomethingLeft) {
    for (int index : {2, 4})
        datas.UnlockContent(0, index);
    EXPECT_TRUE(datas.HasRandomUnlockableContentRemaining());
    for (int i = 0; i < 20; ++i) {
        const UnlockableContent* drawn = datas.SelectRandomUnlockableContent();
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->unlockableContentType, UnlockableContentType::TYPE2);
    }
    for (int index : {1, 2, 3})
        datas.UnlockContent(1, index);
    EXPECT_FALSE(datas.HasRandomUnlockableContentRemaining());
    EXPECT_EQ(datas.SelectRandomUnlockableContent(), nullptr);
}

TEST_F(OwnershipTest, OnlyTheConfiguredFirstChestItemSetsItsFlag) {
    content.config->ui.firstChestItemTypeIndex = 1;
    content.config->ui.firstChestItemIndex = 3;
    datas.UnlockContent(1, 2);
    datas.UnlockContent(0, 3 + 1);
    EXPECT_FALSE(datas.haveGotFirstChestSkin());
    datas.dirty = false;
    datas.UnlockContent(1, 3);
    EXPECT_TRUE(datas.haveGotFirstChestSkin());
    EXPECT_TRUE(datas.dirty);
}

TEST_F(OwnershipTest, WearingRaisesTheEventEveryTimeAndAsksForASave) {
    Engine::World world;
    datas.ConnectApplication(world, {}, {});
    std::vector<const UnlockableContent*> worn;
    auto id = GameDatas::onEquipUnlockableContent.In(world).Add(
        [&](const UnlockableContent& item) { worn.push_back(&item); });
    datas.dirty = false;
    datas.SetCurrentUnlockableContent(0, 3);
    datas.SetCurrentUnlockableContent(*datas.GetUnlockableContent(0, 3));
    datas.SetCurrentUnlockableContent(0, 99);
    id.Reset();
    EXPECT_EQ(worn, (std::vector<const UnlockableContent*>(2, datas.GetUnlockableContent(0, 3))));
    EXPECT_EQ(datas.unlockableContentDataArray()[0].currentUnlockableContentID, 3);
    EXPECT_TRUE(datas.dirty);
    EXPECT_EQ(datas.GetContentIndex(*datas.GetUnlockableContent(1, 2)), 2);
}

TEST_F(OwnershipTest, PurchaseAvailabilityComparesTheWholeBalance) {
    // Prices: 100 for the first purchase, 300 after. Category 0 owns [0, 3] and has eligible items.
    const struct {
        std::uint64_t coins;
        std::vector<int> owned;
        bool available;
    } cases[] = {
        {150, {0}, true},                      // the first purchase
        {150, {0, 2}, false},                  // a later purchase costs more
        {300, {0, 2}, true},                   // the classic price with something left
        {99, {0}, false},                      // below the first price
        {150, {0, 2, 3, 4}, false},            // nothing left and not a first purchase
        {2'147'483'648ull, {0, 2}, true},      // beyond 31 bits
        {4'294'967'296ull + 10, {0, 2}, true}, // low 32 bits would read 10
    };
    for (const auto& c : cases) {
        SavedDatas record = datas.savedDatas();
        record.softCurrency = c.coins;
        (*record.unlockableContentDataList)[0].unlockedContentList = c.owned;
        datas.ReplaceSavedDatas(record);
        EXPECT_EQ(datas.HasShopPurchaseAvailable(0), c.available) << c.coins;
    }
    // Nothing eligible, only the starting item owned and the first price affordable.
    SavedDatas record = datas.savedDatas();
    record.softCurrency = 100;
    (*record.unlockableContentDataList)[1].unlockedContentList = std::vector<int>{0};
    content.assets->unlockableContentInfoArray[1] =
        Testing::MakeCategory(UnlockableContentType::TYPE2, {Shop, RV, RV, Mission});
    datas.ReplaceSavedDatas(record);
    EXPECT_EQ(datas.RandomUnlockableContentRemainingCount(1), 0);
    EXPECT_TRUE(datas.HasShopPurchaseAvailable(1));
    EXPECT_TRUE(datas.HasShopPurchaseAvailable());
}

} // namespace
} // namespace Kestro
