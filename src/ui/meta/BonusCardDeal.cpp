/*
 * Deals the rewards of three cards once the player has picked one. Chance decides the picked
 * card's kind, and the other two are filled so that each deal holds a small amount, a big amount
 * and an item, or a second big amount when no item is available. Randomness comes in through
 * DealDraws, so a caller can supply its own draws.
 */
#include "ui/meta/BonusCardDeal.h"

#include "core/GameConfig.h"
#include "platform/core/Random.h"

#include <algorithm>

namespace Kestro::Scene::MainScene::UI {

namespace {

using Type = BonusCard::ECardRewardType;

// Fine enough for any rate a designer writes, and every step lies below 1.
constexpr int kUnitSteps = 1 << 24;

int DrawAmount(const std::vector<int>& table, const DealDraws& draws) {
    // The configuration refuses empty tables while the cards are on; a table built in code may be empty.
    if (table.empty()) return 0;
    const int count = static_cast<int>(table.size());
    // Keeps a supplied draw inside the table: with 4 entries, 7 becomes 3.
    return table[static_cast<std::size_t>(std::clamp(draws.index(count), 0, count - 1))];
}

} // namespace

DealDraws DealDraws::FromGameRandom() {
    // A float holds each of these steps exactly, so the quotient cannot round up to 1: a rate of 1
    // always hits and a rate of 0 never does.
    return {[] { return static_cast<float>(Engine::Random::Range(0, kUnitSteps)) / kUnitSteps; },
            [](int count) { return Engine::Random::Range(0, count); }};
}

std::array<CardReward, 3> DealBonusCards(int pickedIndex, bool hasItem, const UISettings& settings,
                                         const DealDraws& draws) {
    const auto small = [&] {
        return CardReward{Type::SMALL_SOFT,
                          DrawAmount(settings.bonusCardGemSmallRewardAvailableArray, draws)};
    };
    const auto big = [&] {
        return CardReward{Type::BIG_SOFT, DrawAmount(settings.bonusCardGemBigRewardAvailableArray, draws)};
    };
    const auto itemOrBig = [&] { return hasItem ? CardReward{Type::ITEM, 0} : big(); };

    CardReward picked, firstOther, lastOther;
    // The second chance is drawn only if the first fails: rates 0.2 and 0.5 give 20% item, 40% big
    // and 40% small.
    if (draws.unit() < settings.bonusCardItemDropRate) {
        picked = itemOrBig();
        firstOther = big();
        lastOther = small();
    } else if (draws.unit() < settings.bonusCardGemBestGemDropRate) {
        picked = big();
        firstOther = small();
        lastOther = itemOrBig();
    } else {
        picked = small();
        firstOther = big();
        lastOther = itemOrBig();
    }

    const int pickedSlot = std::clamp(pickedIndex, 0, 2);
    std::array<int, 2> others{};
    // Collects the two free slots in order: picking 1 leaves 0 and 2.
    for (int slot = 0, n = 0; slot < 3; ++slot)
        if (slot != pickedSlot) others[static_cast<std::size_t>(n++)] = slot;
    // Shuffles the other two: with slot 1 picked and a draw of 1, firstOther lands in slot 2 and
    // lastOther in slot 0.
    const int first = std::clamp(draws.index(2), 0, 1);
    std::array<CardReward, 3> deal;
    deal[static_cast<std::size_t>(pickedSlot)] = picked;
    deal[static_cast<std::size_t>(others[static_cast<std::size_t>(first)])] = firstOther;
    deal[static_cast<std::size_t>(others[static_cast<std::size_t>(1 - first)])] = lastOther;
    return deal;
}

} // namespace Kestro::Scene::MainScene::UI
