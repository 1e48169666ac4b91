#pragma once

#include "content/design/DifficultyCurve.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Kestro::Content {

// What the generator knows of the place a level is made for.
struct LevelBrief {
    int place = 1; // in the sequence, counted from 1
    CurvePoint point;
    int themeCount = 1;
    // The lists of track objects (level file keys) a player has met before this place.
    std::vector<std::string> known;
    // A kind met here for the first time: it is the level's only kind of track object.
    std::string introduced;
    std::vector<std::string> takenNames; // names of the other levels, not to be given again
};

// A proposed level: the file without its loss of speed, which the search tunes with WithReach.
struct LevelCandidate {
    nlohmann::ordered_json level;
    std::string name;
    float zoneStart = 0;            // where the arrival zone begins, along the track
    float shootDistance = 0;        // the slingshot's launch force
    std::vector<std::string> kinds; // the lists of track objects it fills
};

// Levels made of track pieces (straights, bends, S-bends, gates, slaloms, rows across, gaps of open
// water between floes, coin rows and arcs, keys) drawn from a seed, busier and narrower the harder
// the brief's target.
class LevelGrammar {
public:
    static LevelCandidate Propose(std::uint64_t seed, const LevelBrief& brief);
    // The level with the loss of speed that lets a full pull straight along run `reach` times the
    // distance to the arrival zone on a clear track: the one number that tunes how forgiving a pull is.
    static nlohmann::ordered_json WithReach(const LevelCandidate& candidate, double reach);
    static constexpr double kMinReach = 1.05;
    static constexpr double kMaxReach = 3.5;
};

// A file name for the level at `place`: its number, then its name in lower case with dashes.
std::string LevelFileName(int place, const std::string& name);

} // namespace Kestro::Content
