#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Kestro::Content {

// One player model's share of won runs for each level, in play order; none where it did not play.
struct CurveSeries {
    std::string player;
    std::vector<std::optional<double>> winRates; // 0 to 1
};

// The difficulty curve as an SVG picture: a line of win rates per level for each player model over the
// target band of the sequence's curve (its target within `tolerancePercent` shaded), breathers marked.
std::string CurvePlotSvg(const std::vector<CurveSeries>& series, int levelCount, int tolerancePercent);

} // namespace Kestro::Content
