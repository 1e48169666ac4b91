#pragma once

#include "ui/meta/BonusCard.h"

#include <array>
#include <functional>
#include <vector>

namespace Kestro {
struct UISettings;
}

namespace Kestro::Scene::MainScene::UI {

// What one card of a deal holds.
struct CardReward {
    BonusCard::ECardRewardType type = BonusCard::ECardRewardType::SMALL_SOFT;
    int amount = 0; // coins; 0 for the item
    bool operator==(const CardReward&) const = default;
};

// The random numbers a deal is drawn from: a uniform number in [0, 1), and an index below a count.
struct DealDraws {
    std::function<float()> unit;
    std::function<int(int)> index;

    // The game's seeded generator.
    static DealDraws FromGameRandom();
};

// Deals the three cards once one is picked: the picked card holds the item with the item drop rate,
// else the big amount with the best drop rate, else the small one; the two others take what is left,
// in an order drawn evenly. Without an item left, a big amount stands in for it. The rates compare with
// a draw below 1, so a rate of 0 never holds and a rate of 1 always does.
std::array<CardReward, 3> DealBonusCards(int pickedIndex, bool hasItem, const UISettings& settings,
                                         const DealDraws& draws = DealDraws::FromGameRandom());

} // namespace Kestro::Scene::MainScene::UI
