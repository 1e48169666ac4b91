#include "content/design/LevelGrammar.h"

#include "content/TrackObjects.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <random>
#include <string_view>

namespace Kestro::Content {

using Json = nlohmann::ordered_json;

namespace {

// Draws from the seed the same way on every platform (the standard distributions may differ).
class Draw {
public:
    explicit Draw(std::uint64_t seed) : m_engine(Mix(seed)) {}
    double Unit() { return static_cast<double>(m_engine() >> 11) * 0x1.0p-53; }
    double Between(double low, double high) { return low + (high - low) * Unit(); }
    int Index(std::size_t count) {
        return static_cast<int>(std::min<double>(static_cast<double>(count) - 1, Unit() * count));
    }
    bool Chance(double p) { return Unit() < p; }
    double Sign() { return Chance(0.5) ? -1 : 1; }

private:
    // Spreads nearby seeds (one per place and try) far apart before they seed the engine.
    static std::uint64_t Mix(std::uint64_t x) {
        x += 0x9e3779b97f4a7c15ull;
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
        return x ^ (x >> 31);
    }

    std::mt19937_64 m_engine;
};

// What the grammar needs of a kind of track object: how wide it stands and how much a hit costs.
struct KindShape {
    float halfWidth = 0.65f;
    float speedPercent = 30;
    bool wide = false; // too wide to stand in a row across the track
};

// The list of gaps of open water between floes: a car that drives in goes under.
constexpr std::string_view kOpenWater = "waterGaps";

// A hit's share of the speed for the easiest levels; busier levels add to it.
float BaseSpeedPercent(std::string_view key) {
    if (key == "igloos") return 40;
    if (key == "snowmen") return 35;
    if (key == "drifts") return 25;
    if (key == kOpenWater) return 100;
    return 30;
}

KindShape ShapeOf(const std::string& key) {
    for (const TrackObjectKind& kind : TrackObjectKinds())
        if (key == kind.key)
            return {kind.triggerSize.x * 0.5f, BaseSpeedPercent(key), kind.triggerSize.x > 2};
    return {};
}

// The car's half width and a margin: an object this close to the line is met by a straight shot.
constexpr float kCarHalfWidth = 0.7f;

// To a tenth, as a designer would write it (and never "-0").
double Round1(double value) {
    return std::round(value * 10) / 10 + 0.0;
}

class Composer {
public:
    Composer(std::uint64_t seed, const LevelBrief& brief)
        : m_draw(seed), m_brief(brief),
          // 0 for the gentlest target, 1 for the hardest.
          m_busy(std::clamp((95.0 - brief.point.targetPercent) / 55.0, 0.0, 1.0)) {}

    LevelCandidate Run() {
        m_width = static_cast<float>(Round1(11.0 - 2.6 * m_busy + m_draw.Between(-0.5, 0.5)));
        m_half = m_width * 0.5f;
        m_kinds = m_brief.introduced.empty() ? m_brief.known : std::vector<std::string>{m_brief.introduced};
        LaunchStraight();
        const int pieces =
            m_brief.point.breather ? 1 + m_draw.Index(2) : 1 + static_cast<int>(std::lround(m_busy * 2.4));
        for (int i = 0; i < pieces; ++i)
            Piece(i);
        if (!m_turned && !m_blocked && m_brief.place > 5) Blocker(Straight(14));
        // A level that introduces a kind shows it.
        if (!m_brief.introduced.empty() && m_used.empty()) Blocker(Straight(16));
        return Finish();
    }

private:
    // Room for a piece of `length` metres: where it begins.
    float Open(float length) {
        const float start = m_along;
        m_along += length;
        return start;
    }

    // A straight piece of `length` metres: where it begins.
    float Straight(float length) {
        Segment(length, 0);
        return Open(length);
    }

    void Segment(float length, float turn) {
        Json segment = {{"length", Round1(length)}};
        if (Round1(turn) != 0) segment["turn"] = Round1(turn);
        m_segments.push_back(segment);
        m_turned |= std::abs(turn) >= 6;
    }

    void LaunchStraight() {
        const float length = static_cast<float>(m_draw.Between(14, 22));
        // An aimed start: the track leaves the slingshot at an angle.
        const double turn = m_busy > 0.3 && m_draw.Chance(0.3) ? m_draw.Sign() * m_draw.Between(5, 9) : 0;
        Segment(length, static_cast<float>(turn));
        if (m_draw.Chance(0.6))
            CoinRow(Open(length) + 4, 0, 4 + m_draw.Index(3));
        else
            Open(length);
    }

    double TurnSize() { return m_draw.Between(10, 14 + 14 * m_busy); }

    void Piece(int index) {
        const bool calm = m_brief.point.breather;
        const double roll = m_draw.Unit();
        if (roll < 0.35) {
            Bend(calm);
        } else if (roll < 0.5 && !calm && index > 0) {
            SBend();
        } else {
            StraightWithObjects(calm);
        }
        if (m_keys.empty() && m_brief.place % 2 == 0 && index == 0) Key();
    }

    void Bend(bool calm) {
        const float length = static_cast<float>(m_draw.Between(24, 34));
        const double turn = m_draw.Sign() * (calm ? m_draw.Between(8, 14) : TurnSize());
        Segment(length, static_cast<float>(turn));
        const float start = Open(length);
        // Coins on an arc round the inside of the bend show the line to take.
        if (m_draw.Chance(0.6)) CoinArc(start + 6, turn > 0 ? 1.f : -1.f);
        if (!calm && m_draw.Chance(0.4 + 0.4 * m_busy)) Blocker(start + length * 0.6f);
    }

    void SBend() {
        const double first = m_draw.Sign() * TurnSize();
        const float a = static_cast<float>(m_draw.Between(20, 28)),
                    b = static_cast<float>(m_draw.Between(22, 30));
        Segment(a, static_cast<float>(first));
        Segment(b, static_cast<float>(-first * m_draw.Between(1.4, 1.8)));
        const float start = Open(a + b);
        if (m_draw.Chance(0.5)) Blocker(start + a + b * 0.5f);
        m_pattern = "Wiggle";
    }

    void StraightWithObjects(bool calm) {
        const float length = static_cast<float>(m_draw.Between(calm ? 16 : 20, 30));
        Segment(length, 0);
        const float start = Open(length);
        if (m_kinds.empty() || (calm && m_draw.Chance(0.5))) {
            CoinRow(start + 4, static_cast<float>(Round1(m_draw.Between(-1.5, 1.5))), 5 + m_draw.Index(4));
            return;
        }
        if (calm) {
            // Something to pass, well off the line.
            Place(Kind(), start + length * 0.5f, static_cast<float>(m_draw.Sign() * (m_half - 1.6)));
            return;
        }
        const double roll = m_draw.Unit();
        if (roll < 0.3 && Knows(kOpenWater))
            FloeGaps(start + 4, length - 6);
        else if (roll < 0.3)
            Gate(start + length * 0.5f);
        else if (roll < 0.6)
            Slalom(start + 4, length - 6);
        else if (roll < 0.8)
            Row(start + length * 0.5f);
        else
            Blocker(start + length * 0.5f);
    }

    bool Knows(std::string_view key) const {
        return std::find(m_kinds.begin(), m_kinds.end(), key) != m_kinds.end();
    }

    const std::string& Kind() { return m_kinds[static_cast<std::size_t>(m_draw.Index(m_kinds.size()))]; }

    void Place(const std::string& key, float along, float side) {
        const KindShape shape = ShapeOf(key);
        const float limit = std::max(0.f, m_half - shape.halfWidth);
        // Open water takes the whole car, however gentle the level; the others take more when busier.
        const double percent =
            shape.speedPercent >= 100 ? 100 : std::min(shape.speedPercent + 12 * m_busy, 80.0);
        m_objects[key].push_back({{"along", Round1(along)},
                                  {"side", Round1(std::clamp(side, -limit, limit))},
                                  {"speedPercent", std::round(percent)}});
        if (std::abs(side) < shape.halfWidth + kCarHalfWidth) m_blocked = true;
        m_used.push_back(key);
    }

    // One object on or near the line: a small slide to pass it.
    void Blocker(float along) {
        if (m_kinds.empty()) return;
        Place(Kind(), along, static_cast<float>(m_draw.Between(-0.8, 0.8)));
        if (m_pattern.empty()) m_pattern = "Pass";
    }

    // Two objects with a gap between them, off the line.
    void Gate(float along) {
        const std::string& key = Kind();
        const float gap = static_cast<float>(4.2 - 1.4 * m_busy);
        const float centre =
            static_cast<float>(m_draw.Sign() * m_draw.Between(1.0, std::max(1.0, m_half - 3.0)));
        const float reach = gap * 0.5f + ShapeOf(key).halfWidth;
        Place(key, along, centre - reach);
        Place(key, along, centre + reach);
        m_pattern = "Gate";
    }

    // Objects on alternating sides of the line.
    void Slalom(float start, float length) {
        const int count = 2 + (m_busy > 0.5 ? 1 : 0);
        const double sign = m_draw.Sign();
        for (int i = 0; i < count; ++i) {
            const float side = static_cast<float>((i % 2 == 0 ? sign : -sign) * m_draw.Between(0.6, 1.8));
            Place(Kind(), start + length * static_cast<float>(i) / static_cast<float>(count), side);
        }
        m_pattern = "Slalom";
    }

    // Open water between floes, reaching in from the edges in turn: the way weaves between them.
    void FloeGaps(float start, float length) {
        const int count = 2 + (m_busy > 0.5 ? 1 : 0);
        const double sign = m_draw.Sign();
        const std::string key(kOpenWater);
        for (int i = 0; i < count; ++i) {
            // At the edge, or a little in with a strip of ice beside it on busier levels.
            const double in = ShapeOf(key).halfWidth + m_draw.Between(0, 0.4 + 1.2 * m_busy);
            const float side = static_cast<float>((i % 2 == 0 ? sign : -sign) * (m_half - in));
            Place(key, start + length * static_cast<float>(i) / static_cast<float>(count), side);
        }
        m_pattern = "Floes";
    }

    // A row across the track with one way through.
    void Row(float along) {
        std::string key = Kind();
        if (ShapeOf(key).wide) return Gate(along);
        const float step = ShapeOf(key).halfWidth * 2 + 1.1f;
        const float gapCentre = static_cast<float>(m_draw.Between(-m_half + 2.5, m_half - 2.5));
        for (float side = -m_half + 0.6f; side <= m_half - 0.6f; side += step)
            if (std::abs(side - gapCentre) > 1.9f) Place(key, along, side);
        m_pattern = "Crossing";
    }

    void CoinRow(float along, float side, int count) {
        m_coins.push_back(
            {{"along", Round1(along)}, {"side", Round1(side)}, {"count", count}, {"spacing", 2.5}});
    }

    void CoinArc(float along, float inside) {
        for (int i = 0; i < 5; ++i) {
            const double side = inside * 1.6 * std::sin(3.14159 * i / 4.0);
            m_coins.push_back(
                {{"along", Round1(along + 3.0f * static_cast<float>(i))}, {"side", Round1(side)}});
        }
    }

    void Key() {
        m_keys.push_back(
            {{"along", Round1(m_along - 4)},
             {"side", Round1(m_draw.Sign() * m_draw.Between(0.5, std::min(2.5, m_half - 1.0)))}});
    }

    std::string Name() {
        static constexpr std::array<std::string_view, 24> kWords = {
            "Frosty",  "Icy",    "Windy", "Silver",  "Polar",  "Crystal",  "Northern", "Sleepy",
            "Glacier", "Snowy",  "Misty", "Pale",    "Bright", "Hidden",   "Lonely",   "Jolly",
            "Rime",    "Tundra", "Crisp", "Starlit", "Arctic", "Drifting", "Shiver",   "Whistling"};
        const std::string pattern = m_brief.point.breather ? "Glide"
                                    : !m_pattern.empty()   ? m_pattern
                                    : m_turned             ? "Bend"
                                                           : "Run";
        const int first = m_draw.Index(kWords.size());
        for (std::size_t i = 0; i < kWords.size(); ++i) {
            const std::string name =
                std::string(kWords[(static_cast<std::size_t>(first) + i) % kWords.size()]) + " " +
                Lower(pattern);
            if (std::find(m_brief.takenNames.begin(), m_brief.takenNames.end(), name) ==
                m_brief.takenNames.end())
                return name;
        }
        return std::string(kWords[static_cast<std::size_t>(first)]) + " " + Lower(pattern) + " " +
               std::to_string(m_brief.place);
    }

    static std::string Lower(std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    LevelCandidate Finish() {
        LevelCandidate candidate;
        const float runIn = static_cast<float>(m_draw.Between(8, 14));
        candidate.zoneStart = Round1(m_along + runIn);
        const float zone =
            static_cast<float>(m_brief.point.breather ? m_draw.Between(40, 46) : m_draw.Between(30, 40));
        // The last segment runs on past the zone so that it ends on the track.
        const float rest = candidate.zoneStart + zone + 16 - m_along;
        Segment(rest, 0);
        // Launch speeds near 30 m/s where the track turns; faster on a straight.
        candidate.shootDistance = Round1(m_turned ? m_draw.Between(230, 270) : m_draw.Between(300, 360));
        candidate.name = Name();
        Json level;
        level["name"] = candidate.name;
        level["theme"] = ((m_brief.place - 1) / 8) % std::max(1, m_brief.themeCount);
        level["track"] = {{"width", Round1(m_width)}, {"segments", m_segments}};
        // Written as the tenths they are, not as the nearest float's long decimals.
        level["slingshot"] = {{"maxShootDistance", Round1(candidate.shootDistance)}};
        level["arrival"] = {{"along", Round1(candidate.zoneStart)}, {"length", Round1(zone)}};
        if (!m_coins.empty()) level["coins"] = m_coins;
        if (!m_keys.empty()) level["keys"] = m_keys;
        for (const auto& [key, list] : m_objects)
            level[key] = list;
        candidate.level = std::move(level);
        std::sort(m_used.begin(), m_used.end());
        m_used.erase(std::unique(m_used.begin(), m_used.end()), m_used.end());
        candidate.kinds = m_used;
        return candidate;
    }

    Draw m_draw;
    const LevelBrief& m_brief;
    double m_busy;
    float m_width = 10, m_half = 5;
    float m_along = 0;
    bool m_turned = false;  // a straight shot leaves the track
    bool m_blocked = false; // a straight shot meets an object
    std::string m_pattern;
    std::vector<std::string> m_kinds;
    std::vector<std::string> m_used;
    Json m_segments = Json::array(), m_coins = Json::array(), m_keys = Json::array();
    std::map<std::string, Json> m_objects;
};

} // namespace

LevelCandidate LevelGrammar::Propose(std::uint64_t seed, const LevelBrief& brief) {
    return Composer(seed, brief).Run();
}

Json LevelGrammar::WithReach(const LevelCandidate& candidate, double reach) {
    // A full pull runs 281 m x shootDistance / speedLoss on a clear track (assets/levels/README.md).
    const double speedLoss =
        281.0 * candidate.shootDistance / (std::clamp(reach, kMinReach, kMaxReach) * candidate.zoneStart);
    Json level = candidate.level;
    Json tuned;
    for (auto& [key, value] : level.items()) {
        if (key == "speedLoss") continue;
        tuned[key] = value;
        if (key == "track") tuned["speedLoss"] = std::round(std::clamp(speedLoss, 100.0, 5000.0));
    }
    return tuned;
}

std::string LevelFileName(int place, const std::string& name) {
    std::string slug;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            slug += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!slug.empty() && slug.back() != '-')
            slug += '-';
    }
    while (!slug.empty() && slug.back() == '-')
        slug.pop_back();
    const std::string number = place < 10 ? "0" + std::to_string(place) : std::to_string(place);
    return number + "-" + (slug.empty() ? "level" : slug) + ".json";
}

} // namespace Kestro::Content
