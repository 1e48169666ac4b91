// The level designer's tools: the curve the sequence follows, the grammar the generator draws levels
// from, and the picture of the curve.
#include "content/LevelLoader.h"
#include "content/design/CurvePlot.h"
#include "content/design/DifficultyCurve.h"
#include "content/design/LevelGrammar.h"
#include "platform/core/Errors.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace Kestro::Content {
namespace {

// A target is a percentage of wins, so a lower number means a harder level. The test walks the
// places in order for the breather rule, then sorts the targets to look at the hardest tenth.
TEST(DifficultyCurve, RisesWithBreathersFromAnEasyStartToAHardestTenthNearHalf) {
    EXPECT_GE(CurveAt(1).targetPercent, 90);
    std::vector<int> targets;
    int lastHard = 0;
    // Starts true because the first hard level has no earlier one to be parted from.
    bool breatherSince = true;
    for (int place = 1; place <= kCurveLength; ++place) {
        const CurvePoint point = CurveAt(place);
        targets.push_back(point.targetPercent);
        if (point.hard()) {
            EXPECT_TRUE(breatherSince)
                << "no breather between the hard levels " << lastHard << " and " << place;
            lastHard = place;
            breatherSince = false;
        }
        if (point.breather) {
            EXPECT_GE(point.targetPercent, 84) << place;
            breatherSince = true;
        }
    }
    std::sort(targets.begin(), targets.end());
    // After the sort the lowest targets come first, so the first tenth of the list is the hardest
    // tenth of the curve. Their targets must lie from 45 to 50: a measured rate 5 points off
    // either way then still falls between 40 and 55.
    for (int i = 0; i < kCurveLength / 10; ++i) {
        EXPECT_GE(targets[static_cast<std::size_t>(i)], 40 + 5) << "room for a measure 5 points off";
        EXPECT_LE(targets[static_cast<std::size_t>(i)], 55 - 5);
    }
    // Each chapter of eight is harder on average than the one before, and the last level is the hardest.
    auto chapterMean = [](int first) {
        double sum = 0;
        for (int place = first; place < first + 8; ++place)
            sum += CurveAt(place).targetPercent;
        return sum / 8;
    };
    // Neighbouring chapters are compared, beginning with places 25 to 32 against 33 to 40. The
    // bound keeps the last place of the second chapter, first + 15, within the curve.
    for (int first = 25; first + 16 <= kCurveLength + 1; first += 8)
        EXPECT_LT(chapterMean(first + 8), chapterMean(first)) << "chapter from " << first;
    // The front of the sorted list is the lowest target, which another place may share.
    EXPECT_EQ(CurveAt(100).targetPercent, targets.front());
}

// Builds what the generator is told about one place. The default list holds the kinds the player
// has already met; no kind is marked as introduced, so a test that wants one sets it afterwards.
LevelBrief Brief(int place, std::vector<std::string> known = {"igloos", "snowmen", "penguins"}) {
    LevelBrief brief;
    brief.place = place;
    brief.point = CurveAt(place);
    brief.themeCount = 4;
    brief.known = std::move(known);
    return brief;
}

TEST(LevelGrammar, EveryProposalIsALevelTheGameReadsAndTheSameSeedGivesTheSameLevel) {
    for (int place = 25; place <= 100; ++place)
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            // Multiplying by 7919, far more than the number of places, keeps the seeds apart: seed
            // 1 at place 25 gives 7944 and seed 2 at place 25 gives 15863, so no two rounds share
            // one.
            const LevelCandidate candidate = LevelGrammar::Propose(seed * 7919 + place, Brief(place));
            // Both ends of the allowed reach and a value between them, since the reach is written
            // into the level after the proposal is drawn.
            for (double reach : {LevelGrammar::kMinReach, 2.0, LevelGrammar::kMaxReach}) {
                const std::string text = LevelGrammar::WithReach(candidate, reach).dump();
                // A level the loader refuses is reported with its text and the loop goes on, so
                // one run lists all the refused proposals instead of stopping at the first.
                try {
                    const LevelDefinition level = LevelLoader::Parse(text, "proposal.json");
                    EXPECT_EQ(level.name, candidate.name);
                    EXPECT_NEAR(level.arrival.along, candidate.zoneStart, 1e-3);
                } catch (const Engine::DataError& error) {
                    ADD_FAILURE() << error.what() << "\n" << text;
                }
            }
        }
    const LevelCandidate a = LevelGrammar::Propose(42, Brief(60)), b = LevelGrammar::Propose(42, Brief(60));
    EXPECT_EQ(a.level, b.level);
    // A generator that ignored its seed would pass the equality above, so a neighbouring seed has
    // to give another level.
    EXPECT_NE(a.level, LevelGrammar::Propose(43, Brief(60)).level);
}

TEST(LevelGrammar, AKindMetForTheFirstTimeComesAloneAndKeysComeEverySecondLevel) {
    // The obstacle lists a level may hold. Other entries of the level, such as its keys, are left
    // out of the check.
    const std::set<std::string> lists = {"igloos", "snowmen", "penguins", "waddlers", "drifts", "waterGaps"};
    int withKeys = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        for (const auto& [place, introduced] : {std::pair{34, "waddlers"}, std::pair{42, "waterGaps"}}) {
            LevelBrief brief = Brief(place);
            brief.introduced = introduced;
            const LevelCandidate candidate = LevelGrammar::Propose(seed, brief);
            for (const auto& [key, value] : candidate.level.items())
                if (lists.contains(key)) {
                    EXPECT_EQ(key, introduced) << candidate.level.dump();
                }
            EXPECT_TRUE(candidate.level.contains(introduced)) << "the level that introduces a kind shows it";
        }
        // Place 40 is even and may carry keys, place 41 is odd and must not. The bound of 18 in 20
        // lets a couple of seeds go without.
        withKeys += LevelGrammar::Propose(seed, Brief(40)).level.contains("keys") ? 1 : 0;
        EXPECT_FALSE(LevelGrammar::Propose(seed, Brief(41)).level.contains("keys"));
    }
    EXPECT_GE(withKeys, 18);
}

TEST(LevelGrammar, GapsBetweenFloesComeBackOnceMetAndTakeTheWholeCar) {
    int levelsWithWater = 0, weaves = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const LevelCandidate candidate =
            LevelGrammar::Propose(seed, Brief(60, {"igloos", "snowmen", "penguins", "waterGaps"}));
        // Water is one choice among the known kinds, so a seed may draw none. The least counts
        // after the loop make sure enough levels were really looked at.
        if (!candidate.level.contains("waterGaps")) continue;
        ++levelsWithWater;
        weaves += candidate.name.ends_with(" floes") ? 1 : 0;
        for (const auto& gap : candidate.level["waterGaps"])
            EXPECT_EQ(gap["speedPercent"], 100)
                << "a car that drives in goes under, however gentle the level";
    }
    EXPECT_GE(levelsWithWater, 10);
    EXPECT_GE(weaves, 3) << "the water reaching in from the edges in turn is a piece of its own";
}

TEST(LevelGrammar, AMoreForgivingReachMeansALighterLossOfSpeed) {
    const LevelCandidate candidate = LevelGrammar::Propose(5, Brief(50));
    // The same candidate is written with two reaches, one twice the other, so only the reach can
    // account for the difference: 2.4 / 1.2 = 2, and the speed loss has to halve.
    const double tight = LevelGrammar::WithReach(candidate, 1.2)["speedLoss"].get<double>();
    const double loose = LevelGrammar::WithReach(candidate, 2.4)["speedLoss"].get<double>();
    EXPECT_NEAR(tight / loose, 2, 0.02);
    // A full pull runs 281 m x launch force / speed loss.
    EXPECT_NEAR(281 * candidate.shootDistance / tight, 1.2 * candidate.zoneStart, 1.5);
}

TEST(LevelGrammar, FileNamesSortByPlaceAndKeepOnlyLettersAndDigits) {
    // The place is padded to two digits, so 07 sorts before 31. The two spaces in the second name
    // become a single hyphen and the exclamation mark goes; a name with no letter or digit left
    // falls back to "level".
    EXPECT_EQ(LevelFileName(7, "Crisp gate"), "07-crisp-gate.json");
    EXPECT_EQ(LevelFileName(100, "Polar  run!"), "100-polar-run.json");
    EXPECT_EQ(LevelFileName(31, "../.."), "31-level.json");
}

TEST(CurvePlot, DrawsALinePerPlayerOverTheTargetBandWithEveryBreatherMarked) {
    std::vector<CurveSeries> series(2);
    series[0].player = "human";
    series[1].player = "expert";
    for (int level = 1; level <= 30; ++level) {
        // The first player has no result at level 3, which is not the same as a rate of zero: the
        // plot must leave the point out, giving 29 circles against 30.
        series[0].winRates.push_back(level == 3 ? std::nullopt : std::optional<double>(0.5));
        series[1].winRates.push_back(1.0);
    }
    const std::string svg = CurvePlotSvg(series, 30, 7);
    auto count = [&](const std::string& piece) {
        std::size_t n = 0;
        for (std::size_t at = svg.find(piece); at != std::string::npos; at = svg.find(piece, at + 1))
            ++n;
        return n;
    };
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the text begins with the tag.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_EQ(count("<polygon"), 1u) << "the target band";
    EXPECT_EQ(count("stroke-width='1.6'"), 2u) << "a line per player";
    EXPECT_EQ(count("<circle"), 29u + 30u) << "no point where a player did not play";
    int breathers = 0;
    for (int level = 1; level <= 30; ++level)
        breathers += CurveAt(level).breather ? 1 : 0;
    EXPECT_EQ(count("fill='#3fae6a'"), static_cast<std::size_t>(breathers) + 1) << "and one in the legend";
    EXPECT_NE(svg.find(">human<"), std::string::npos);
}

} // namespace
} // namespace Kestro::Content
