#pragma once

namespace Kestro::Content {

// Where a level sits on the curve of the level sequence: the share of runs a person should win, and
// whether it is a breather, an easy level that follows hard ones.
struct CurvePoint {
    int targetPercent = 0;
    bool breather = false;
    // A hard level is never followed by another hard one.
    bool hard() const { return targetPercent <= kHardPercent; }
    static constexpr int kHardPercent = 55;
};

// The curve of the sequence, for a place counted from 1: the hand-made first levels where they were
// measured, then chapters of eight that each open with a breather and climb to one hard level, every
// chapter harder than the last (its hard level from 50 % down to 45 %, the last level the hardest).
CurvePoint CurveAt(int place);

// The sequence's length the curve is drawn for, and how many of its first levels were made by hand:
// those keep the places they were measured at, the rest follow the rounds.
constexpr int kCurveLength = 100;
constexpr int kHandMadeLevels = 24;

} // namespace Kestro::Content
