#include "content/design/DifficultyCurve.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Kestro::Content {

namespace {

// The hand-made first levels: their measured share, their breathers.
constexpr std::array<CurvePoint, kHandMadeLevels> kDesignedLevels = {{
    {95, false}, {95, false}, {91, false}, {88, false}, {92, false}, {77, false}, {92, false}, {90, true},
    {84, false}, {88, false}, {66, false}, {91, true},  {77, false}, {66, false}, {64, false}, {91, true},
    {69, false}, {57, false}, {63, false}, {91, true},  {63, false}, {52, false}, {95, true},  {48, false},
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
