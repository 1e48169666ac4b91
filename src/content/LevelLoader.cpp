/*
 * Turns a level's JSON text into a LevelDefinition and lists a directory's level files in play
 * order. Tables pair JSON keys with the struct members they fill and the ranges they accept, and
 * small reader functions handle entries that need a cross-check or append to a list. Parse and
 * LoadFile both go through ReadLevel, which runs the whole table from LevelFields over one fresh
 * definition. That definition is the state the readers share: coins, keys, obstacles, arrival and
 * goal take their limits from the track already stored in it. LoadDirectory combines the listing
 * with LoadFile.
 */
#include "content/LevelLoader.h"

#include "content/TrackObjects.h"
#include "gameplay/Level.h"
#include "platform/core/Errors.h"
#include "platform/json/JsonTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <sstream>

namespace Kestro::Content {

using Engine::DataError;

// Summed afresh on each call and 0 while there are no segments, so it is meaningful only once the
// track has been read. Range checks that use it earlier would reject nearly every place.
float LevelDefinition::TrackLength() const {
    float total = 0;
    for (const TrackSegmentDefinition& s : track.segments)
        total += s.length;
    return total;
}

namespace {

using Engine::JsonFields;
using Engine::JsonPresence;
using Engine::JsonTable;
using namespace Engine::JsonRows;

// Default stream formatting keeps six significant digits and drops trailing zeros: 100 prints as
// "100" and 1234.5678 as "1234.57". It serves the error messages; std::to_string would print
// "100.000000".
std::string FormatNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

JsonTable<TrackSegmentDefinition> SegmentFields() {
    using S = TrackSegmentDefinition;
    return {
        {"length", Member(&S::length, 1.f, 1000.f), JsonPresence::Required},
        {"turn", Member(&S::turn, -60.f, 60.f)},
    };
}

// The lower bound on `pieceLength` also keeps the division in CheckTrackSize away from zero.
JsonTable<TrackDefinition> TrackFields() {
    using T = TrackDefinition;
    return {
        {"width", Member(&T::width, 3.f, 40.f)},
        {"pieceLength", Member(&T::pieceLength, 4.f, 50.f)},
        {"floesPerSide", Member(&T::floesPerSide, 0, 16)},
        {"borderWidth", Member(&T::borderWidth, 1.f, 50.f)},
        {"segments", List(&T::segments, 1, LevelLoader::kMaxSegments, SegmentFields()),
         JsonPresence::Required},
    };
}

// What a track may cost to build: its length and the floes along it.
void CheckTrackSize(const JsonFields& fields, const TrackDefinition& track) {
    float length = 0;
    // Pieces are rounded up per segment, not over the whole track: two 15 m segments with 10 m
    // pieces count as 2 + 2 = 4, not 3. Subtracting 1e-3 stops float noise from adding a piece, so
    // a quotient of 3.0000002 still gives 3, while 31 m in 10 m pieces gives 4.
    std::size_t pieces = 0;
    for (const TrackSegmentDefinition& segment : track.segments) {
        length += segment.length;
        pieces +=
            static_cast<std::size_t>(std::max(1.f, std::ceil(segment.length / track.pieceLength - 1e-3f)));
    }
    if (length > LevelLoader::kMaxTrackLength)
        fields.Fail("segments", "segments of at most " + FormatNumber(LevelLoader::kMaxTrackLength) +
                                    " m in all (these make " + FormatNumber(length) + ")");
    // The factor 2 is for the two sides of the track: 12 pieces with 2 floes per side make 12 * 2
    // * 2 = 48. The range in TrackFields keeps `floesPerSide` from being negative, which the cast
    // would turn into a huge count.
    const std::size_t floes = pieces * 2 * static_cast<std::size_t>(track.floesPerSide);
    if (floes > LevelLoader::kMaxFloes)
        fields.Fail("floesPerSide", "at most " + std::to_string(LevelLoader::kMaxFloes) +
                                        " floes in the level (" + std::to_string(pieces) +
                                        " ground pieces would carry " + std::to_string(floes) + ")");
}

// These ranges look at one value at a time. That the maximum magnitude lies above the minimum is
// checked by the "slingshot" row once both are read.
JsonTable<SlingshotTuning> SlingshotFields() {
    using S = SlingshotTuning;
    return {
        {"aimWidthPercent", Member(&S::aimWidthPercent, 1.f, 100.f)},
        {"aimHeightPercent", Member(&S::aimHeightPercent, 1.f, 100.f)},
        {"minMagnitude", Member(&S::minMagnitude, 0.f, 10.f)},
        {"maxMagnitude", Member(&S::maxMagnitude, 0.01f, 10.f)},
        {"maxDragDistance", Member(&S::maxDragDistance, 0.01f, 10.f)},
        {"maxShootDistance", Member(&S::maxShootDistance, 1.f, 10000.f)},
        {"displayRope", Member(&S::displayRope)},
        {"arrowMinSize", Member(&S::arrowMinSize, 0.f, 50.f)},
        {"arrowMaxSize", Member(&S::arrowMaxSize, 0.f, 50.f)},
    };
}

// The track's length is passed in because it bounds `along`; a track shorter than 5 m leaves no
// valid start. Whether the zone's far end still fits is left to the "arrival" row, which knows
// both values.
JsonTable<ArrivalDefinition> ArrivalFields(float trackLength) {
    using A = ArrivalDefinition;
    return {
        {"along", Member(&A::along, 5.f, trackLength), JsonPresence::Required},
        {"length", Member(&A::length, 1.f, 200.f)},
        {"markerTravel", Member(&A::markerTravel, 20.f)},
        {"markerSeconds", Member(&A::markerMoveSeconds, 0.05f, 60.f)},
    };
}

// The rows of a place on the track: `along` it, and `side` within its width.
template <class Place>
JsonTable<Place> PlaceFields(const LevelDefinition& level, JsonTable<Place> more = {}) {
    // Offsets run from the centre line, so a track 8 wide accepts `side` from -4 to 4. The width
    // and length are taken when the table is built, so the level's track must be complete by then.
    const float half = level.track.width * 0.5f;
    JsonTable<Place> table = {
        {"along", Member(&Place::along, 0.f, level.TrackLength()), JsonPresence::Required},
        {"side", Member(&Place::side, -half, half)},
    };
    // The caller's extra rows go after the shared ones; `more` was passed by value, so moving out
    // of it touches nothing of the caller's.
    for (auto& row : more)
        table.push_back(std::move(row));
    return table;
}

// A row of coins as the designer writes it: the first coin's place, how many and how far apart.
struct CoinRow {
    float along = 0;
    float side = 0;
    // With the default count of 1 an entry is a single coin and the spacing has no effect.
    int count = 1;
    float spacing = 2;
};

void ReadCoins(const JsonFields& fields, std::string_view key, LevelDefinition& level) {
    const float length = level.TrackLength();
    const JsonTable<CoinRow> table =
        PlaceFields<CoinRow>(level, {
                                        {"count", Member(&CoinRow::count, 1, 50)},
                                        {"spacing", Member(&CoinRow::spacing, 0.5f, 20.f)},
                                    });
    for (const JsonFields& c : fields.Objects(key, 0, LevelLoader::kMaxObjectsPerList)) {
        CoinRow row;
        c.ReadTable(table, row);
        // A row of n coins has n - 1 gaps: 5 coins from 10, spaced 2 apart, end at 10 + 2 * 4 =
        // 18. The end is checked before the first coin is stored, as the range on `along` covers
        // just the first one.
        const float last = row.along + row.spacing * static_cast<float>(row.count - 1);
        if (last > length)
            c.Fail("count", "a row of coins that ends on the track (it would end at " + FormatNumber(last) +
                                ", the track is " + FormatNumber(length) + " long)");
        for (int i = 0; i < row.count; ++i) {
            // Tested before each coin against the level's whole list, so the limit holds across
            // all rows together and not per row.
            if (level.coins.size() >= LevelLoader::kMaxCoins)
                c.Fail("count", "at most " + std::to_string(LevelLoader::kMaxCoins) + " coins in a level");
            level.coins.push_back({row.along + row.spacing * static_cast<float>(i), row.side});
        }
    }
}

// Every entry of the array `key` is an obstacle of `kind`.
void ReadObstacles(const JsonFields& fields, std::string_view key, ObstacleKind kind,
                   LevelDefinition& level) {
    using O = ObstaclePlacement;
    // `speedPercent` must be written for each obstacle, even though the struct has a default for
    // it.
    const JsonTable<O> table = PlaceFields<O>(
        level, {
                   {"speedPercent", Member(&O::speedPercent, 0.f, 100.f), JsonPresence::Required},
                   {"yaw", Member(&O::yaw, -360.f, 360.f)},
               });
    for (const JsonFields& o : fields.Objects(key, 0, LevelLoader::kMaxObjectsPerList)) {
        ObstaclePlacement obstacle;
        // The kind comes from the list the entry stands in, not from the entry itself. All kinds
        // end up in the one `obstacles` vector, grouped in the order their lists are read.
        obstacle.kind = kind;
        o.ReadTable(table, obstacle);
        level.obstacles.push_back(obstacle);
    }
}

Engine::JsonFieldReader<LevelDefinition> Obstacles(ObstacleKind kind) {
    // Binds the kind so that ReadObstacles fits the three-argument form of a table row. It is
    // captured by value because the row is used after this function has returned.
    return [kind](const JsonFields& fields, std::string_view key, LevelDefinition& level) {
        ReadObstacles(fields, key, kind, level);
    };
}

void ReadVolumes(const JsonFields& fields, std::string_view key, LevelDefinition& level) {
    using V = VolumeDefinition;
    const JsonTable<V> table = {
        {"center", Member(&V::center, 5000.f)},
        {"size", Member(&V::size, 5000.f), JsonPresence::Required},
        {"yaw", Member(&V::yaw, -360.f, 360.f)},
    };
    for (const JsonFields& v : fields.Objects(key, 0, LevelLoader::kMaxObjectsPerList)) {
        VolumeDefinition volume;
        v.ReadTable(table, volume);
        // The row for `size` gives a single limit of 5000, so the demand that each side be above 0
        // is made here.
        if (volume.size.x <= 0 || volume.size.y <= 0 || volume.size.z <= 0) v.Fail("size", "3 sizes above 0");
        level.outOfMap.push_back(volume);
    }
}

JsonTable<LevelCameras> CameraFields() {
    using C = CameraPlacement;
    // One table serves all six cameras, so changing a range here changes it for each of them.
    const JsonTable<C> camera = {
        {"offset", Member(&C::offset, 200.f)},
        {"aimOffset", Member(&C::aimOffset, 200.f)},
        {"fov", Member(&C::fieldOfView, 10.f, 120.f)},
        {"damping", Member(&C::damping, 0.f, 10.f)},
    };
    using L = LevelCameras;
    return {
        {"start", Nested(&L::start, camera)}, {"inGame", Nested(&L::inGame, camera)},
        {"shot", Nested(&L::shot, camera)},   {"finisher", Nested(&L::finisher, camera)},
        {"won", Nested(&L::won, camera)},     {"failed", Nested(&L::failed, camera)},
    };
}

// The rows are read in this order: what a row checks against (the track's length) comes before it.
JsonTable<LevelDefinition> LevelFields() {
    using L = LevelDefinition;
    JsonTable<L> rows = {
        {"name", Member(&L::name, 0, 64)},
        {"theme",
         [](const JsonFields& fields, std::string_view key, L& level) {
             // Read through a plain int so that the optional stays empty when no theme is given.
             // The range here is fixed; the catalogue's real count is not known at this point.
             int theme = 0;
             if (fields.Read(key, theme, 0, 63)) level.theme = theme;
         }},
        {"upgrade",
         [](const JsonFields& fields, std::string_view key, L& level) {
             // The fallback of -1 cannot be an index into the names, so it marks "none given" and
             // leaves the optional empty.
             const int upgrade = fields.ReadEnumerator(key, Level::kUpgradeNames, -1);
             if (upgrade >= 0) level.upgrade = upgrade;
         }},
        {"track",
         [](const JsonFields& fields, std::string_view key, L& level) {
             // The size check needs the segments, the piece length and the floe count together, so
             // it follows the whole table.
             const JsonFields track = fields.Object(key);
             track.ReadTable(TrackFields(), level.track);
             CheckTrackSize(track, level.track);
         },
         JsonPresence::Required},
        {"slingshot",
         [](const JsonFields& fields, std::string_view key, L& level) {
             const JsonFields slingshot = fields.Object(key);
             slingshot.ReadTable(SlingshotFields(), level.slingshot);
             if (level.slingshot.maxMagnitude <= level.slingshot.minMagnitude)
                 slingshot.Fail("maxMagnitude", "a number above minMagnitude");
         }},
        {"speedLoss", Member(&L::speedLoss, 100.f, 5000.f)},
        {"arrival",
         [](const JsonFields& fields, std::string_view key, L& level) {
             const float length = level.TrackLength();
             const JsonFields arrival = fields.Object(key);
             arrival.ReadTable(ArrivalFields(length), level.arrival);
             // On a track of 100, a zone from 90 with length 10 ends exactly at 100 and passes;
             // one from 95 would end at 105 and is refused.
             const float end = level.arrival.along + level.arrival.length;
             if (end > length)
                 arrival.Fail("length", "an arrival zone that ends on the track (it ends at " +
                                            FormatNumber(end) + ", the track is " + FormatNumber(length) +
                                            " long)");
         },
         JsonPresence::Required},
        {"goal",
         [](const JsonFields& fields, std::string_view key, L& level) {
             // Set before the read, so the arrival's start stands unless the file gives a goal.
             // This is why the row has to come after "arrival".
             level.goalAlong = level.arrival.along;
             fields.Read(key, level.goalAlong, 1.f, level.TrackLength());
         }},
        {"coins", ReadCoins},
        {"keys",
         [](const JsonFields& fields, std::string_view key, L& level) {
             const JsonTable<PickupPlacement> table = PlaceFields<PickupPlacement>(level);
             for (const JsonFields& k : fields.Objects(key, 0, LevelLoader::kMaxObjectsPerList))
                 k.ReadTable(table, level.keys.emplace_back());
         }},
    };
    // A list for every kind of track object.
    for (const TrackObjectKind& kind : TrackObjectKinds())
        rows.push_back({kind.key, Obstacles(kind.kind)});
    // Volumes and cameras are not checked against the track, so unlike the rows for places these
    // two do not depend on their position in the table.
    rows.push_back({"outOfMap", ReadVolumes});
    rows.push_back({"cameras", Nested(&L::cameras, CameraFields())});
    return rows;
}

// The number a level file's name starts with, or none.
std::optional<unsigned long> LeadingNumber(const std::string& name) {
    // Stopping at nine digits keeps the value at 999999999 or less, which fits even a 32-bit
    // unsigned long, so std::stoul cannot overflow. Leading zeros do not count: "007b" gives 7.
    // The cast is needed because std::isdigit is undefined for negative char values.
    std::size_t digits = 0;
    while (digits < name.size() && digits < 9 && std::isdigit(static_cast<unsigned char>(name[digits])))
        ++digits;
    if (digits == 0) return std::nullopt;
    return std::stoul(name.substr(0, digits));
}

// Numbered files play in the order of their numbers (so 100 comes after 99), then the rest by name.
bool PlaysBefore(const std::filesystem::path& a, const std::filesystem::path& b) {
    const std::string nameA = a.filename().string(), nameB = b.filename().string();
    const std::optional<unsigned long> numberA = LeadingNumber(nameA), numberB = LeadingNumber(nameB);
    // A numbered name goes before an unnumbered one, so "10.json" precedes "bonus.json". Past this
    // line both names have a number or neither has, which is why the next one tests just
    // `numberA`.
    if (numberA.has_value() != numberB.has_value()) return numberA.has_value();
    if (numberA && *numberA != *numberB) return *numberA < *numberB;
    // Also settles equal numbers: "01.json" comes before "1.json". Without it their order after
    // the sort would be unspecified.
    return nameA < nameB;
}

LevelDefinition ReadLevel(const JsonFields::Json& root, const std::string& fileName) {
    // Starts from the struct defaults, which remain for whatever the readers do not set.
    LevelDefinition level;
    level.file = fileName;
    JsonFields(fileName, root).ReadTable(LevelFields(), level);
    return level;
}

} // namespace

LevelDefinition LevelLoader::Parse(std::string_view text, const std::string& fileName) {
    return ReadLevel(JsonFields::ParseText(text, fileName), fileName);
}

LevelDefinition LevelLoader::LoadFile(const std::filesystem::path& path) {
    return ReadLevel(JsonFields::ParseFile(path), path.string());
}

// Goes by the extension alone, compared exactly and without entering subdirectories; no file is
// opened here.
std::vector<std::filesystem::path> LevelLoader::ListDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    // With the error code overload a missing path gives false and not a filesystem exception, so
    // the caller gets a DataError.
    if (!std::filesystem::is_directory(directory, error))
        throw DataError(directory.string() + ": the level directory is missing");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (entry.path().extension() != ".json") continue;
        files.push_back(entry.path());
        // Tested after adding, so exactly kMaxLevels files are accepted, and a huge directory is
        // abandoned at the first one too many.
        if (files.size() > kMaxLevels)
            throw DataError(directory.string() + ": more than " + std::to_string(kMaxLevels) +
                            " level files");
    }
    // A directory that cannot be opened gives an end iterator, so the loop runs zero times.
    // Without this test it would pass for an empty one.
    if (error) throw DataError(directory.string() + ": cannot be listed (" + error.message() + ")");
    // Directory iteration has no specified order, so the sort is what makes the play order the
    // same everywhere.
    std::sort(files.begin(), files.end(), PlaysBefore);
    return files;
}

// Holds all definitions at once, in play order. An exception from one file ends the load with no
// partial result, and a directory without level files gives an empty vector.
std::vector<LevelDefinition> LevelLoader::LoadDirectory(const std::filesystem::path& directory) {
    std::vector<LevelDefinition> levels;
    for (const auto& file : ListDirectory(directory))
        levels.push_back(LoadFile(file));
    return levels;
}

} // namespace Kestro::Content
