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

// From the first generated level on: chapters of eight, one theme each. A chapter opens with a
// breather and climbs, with one rest halfway, to its hard level; each chapter is a little harder than
// the one before, from the first chapter's figures to the last one's.
constexpr int kChapter = 8;
constexpr std::array<int, kChapter> kFirstChapter = {90, 84, 76, 66, 82, 70, 62, 50};
constexpr std::array<int, kChapter> kLastChapter = {87, 76, 68, 60, 76, 62, 58, 45};
constexpr int kFirstChapterPlace = static_cast<int>(kDesignedLevels.size()) + 1;
constexpr int kChapters = (kCurveLength - kFirstChapterPlace) / kChapter + 1;

} // namespace

CurvePoint CurveAt(int place) {
    if (place >= 1 && place < kFirstChapterPlace) return kDesignedLevels[static_cast<std::size_t>(place - 1)];
    const int offset = std::max(0, place - kFirstChapterPlace);
    const int chapter = std::min(offset / kChapter, kChapters - 1);
    // The last level ends the sequence on its hardest, whatever its place in the chapter.
    const auto step = static_cast<std::size_t>(place == kCurveLength ? kChapter - 1 : offset % kChapter);
    const double progress = static_cast<double>(chapter) / (kChapters - 1);
    const double target = kFirstChapter[step] + (kLastChapter[step] - kFirstChapter[step]) * progress;
    return {static_cast<int>(std::lround(target)), step == 0};
}

} // namespace Kestro::Content
