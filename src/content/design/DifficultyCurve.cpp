#include "content/design/DifficultyCurve.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Kestro::Content {

namespace {

// The first levels of the game as they were designed: their measured share, their breathers.
constexpr std::array<CurvePoint, 24> kDesignedLevels = {{
    {95, false}, {93, false}, {94, false}, {81, false}, {93, false}, {81, false}, {87, false}, {84, true},
    {85, false}, {90, false}, {69, false}, {90, true},  {74, false}, {64, false}, {72, false}, {90, true},
    {56, false}, {52, false}, {57, false}, {91, true},  {58, false}, {50, false}, {97, true},  {50, false},
}};

constexpr int kRound = 4;
constexpr int kFirstRoundPlace = static_cast<int>(kDesignedLevels.size()) + 1;

} // namespace

CurvePoint CurveAt(int place) {
    if (place >= 1 && place < kFirstRoundPlace) return kDesignedLevels[static_cast<std::size_t>(place - 1)];
    const int offset = place < kFirstRoundPlace ? 0 : place - kFirstRoundPlace;
    const double progress = std::min(1.0, offset / double(kCurveLength - kFirstRoundPlace));
    const int hard = static_cast<int>(std::lround(54 - 8 * progress));
    switch (offset % kRound) {
    case 0:
        return {static_cast<int>(std::lround(90 - 5 * progress)), true};
    case 1:
        return {hard + 24, false};
    case 2:
        return {hard + 14, false};
    default:
        return {hard, false};
    }
}

} // namespace Kestro::Content
