#include "content/LevelLoader.h"

#include "data/BoundedJson.h"
#include "platform/core/Errors.h"
#include "platform/storage/AtomicFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Kestro::Content {

using Engine::DataError;
using Engine::Vector3;
using Json = nlohmann::json;

float LevelDefinition::TrackLength() const {
    float total = 0;
    for (const TrackSegmentDefinition& s : track.segments)
        total += s.length;
    return total;
}

namespace {

std::string FormatNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// One JSON object being read, with its path for messages.
class FieldReader {
public:
    FieldReader(const Json& node, std::string path, const std::string& file)
        : m_node(node), m_path(std::move(path)), m_file(file) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& expected) const {
        throw DataError(m_file + ": field '" + Join(field) + "': expected " + expected);
    }

    void RequireObject() const {
        if (!m_node.is_object()) throw DataError(m_file + ": field '" + m_path + "': expected an object");
    }

    // Unknown keys are refused so that a misspelt field is not silently ignored.
    void AllowOnly(std::initializer_list<const char*> keys) const {
        for (auto it = m_node.begin(); it != m_node.end(); ++it) {
            const bool known =
                std::any_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; });
            if (!known) Fail(it.key(), "no such field (known fields: " + KeyList(keys) + ")");
        }
    }

    bool Has(const char* key) const { return m_node.contains(key); }
    const Json& At(const char* key) const { return m_node.at(key); }
    std::string Join(const std::string& field) const { return m_path.empty() ? field : m_path + "." + field; }
    const std::string& file() const { return m_file; }

    float Number(const char* key, float fallback, float min, float max, bool required = false) const {
        if (!Has(key)) {
            if (required) Fail(key, "a number from " + FormatNumber(min) + " to " + FormatNumber(max));
            return fallback;
        }
        const Json& v = At(key);
        const std::string range = "a number from " + FormatNumber(min) + " to " + FormatNumber(max);
        if (!v.is_number()) Fail(key, range);
        const double value = v.get<double>();
        if (!std::isfinite(value) || value < min || value > max)
            Fail(key, range + ", got " + FormatNumber(value));
        return static_cast<float>(value);
    }

    int Integer(const char* key, int fallback, int min, int max) const {
        if (!Has(key)) return fallback;
        const Json& v = At(key);
        const std::string range = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        if (!v.is_number_integer()) Fail(key, range);
        const auto value = v.get<std::int64_t>();
        if (value < min || value > max) Fail(key, range + ", got " + std::to_string(value));
        return static_cast<int>(value);
    }

    bool Boolean(const char* key, bool fallback) const {
        if (!Has(key)) return fallback;
        if (!At(key).is_boolean()) Fail(key, "true or false");
        return At(key).get<bool>();
    }

    std::string Text(const char* key, const std::string& fallback, std::size_t maxLength) const {
        if (!Has(key)) return fallback;
        if (!At(key).is_string()) Fail(key, "a text");
        std::string value = At(key).get<std::string>();
        if (value.size() > maxLength) Fail(key, "a text of at most " + std::to_string(maxLength) + " bytes");
        return value;
    }

    Vector3 Vector(const char* key, const Vector3& fallback, float limit) const {
        if (!Has(key)) return fallback;
        const Json& v = At(key);
        const std::string expected =
            "an array of 3 numbers from " + FormatNumber(-limit) + " to " + FormatNumber(limit);
        if (!v.is_array() || v.size() != 3) Fail(key, expected);
        Vector3 out;
        for (int i = 0; i < 3; ++i) {
            if (!v[i].is_number()) Fail(key, expected);
            const double c = v[i].get<double>();
            if (!std::isfinite(c) || std::abs(c) > limit) Fail(key, expected);
            out[i] = static_cast<float>(c);
        }
        return out;
    }

    // Calls `read` with a reader of every object of an array field.
    template <class F> void EachObject(const char* key, std::size_t maxCount, F read) const {
        if (!Has(key)) return;
        const Json& list = At(key);
        if (!list.is_array()) Fail(key, "an array");
        if (list.size() > maxCount) Fail(key, "at most " + std::to_string(maxCount) + " entries");
        for (std::size_t i = 0; i < list.size(); ++i) {
            FieldReader item(list[i], Join(key) + "[" + std::to_string(i) + "]", m_file);
            item.RequireObject();
            read(item);
        }
    }

    FieldReader Child(const char* key) const {
        FieldReader child(Has(key) ? At(key) : EmptyObject(), Join(key), m_file);
        child.RequireObject();
        return child;
    }

private:
    static const Json& EmptyObject() {
        static const Json empty = Json::object();
        return empty;
    }
    static std::string KeyList(std::initializer_list<const char*> keys) {
        std::string out;
        for (const char* k : keys)
            out += (out.empty() ? "" : ", ") + std::string(k);
        return out;
    }

    const Json& m_node;
    std::string m_path;
    const std::string& m_file;
};

Json ParseBounded(std::string_view text, const std::string& file) {
    if (text.size() > LevelLoader::kMaxFileBytes)
        throw DataError(file + ": the file is larger than " + std::to_string(LevelLoader::kMaxFileBytes) +
                        " bytes");
    // The keys read name the field when a value cannot be held (1e400).
    JsonKeyPath path;
    auto limitDepth = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (depth > LevelLoader::kMaxDepth)
            throw DataError(file + ": nesting deeper than " + std::to_string(LevelLoader::kMaxDepth) +
                            " levels");
        if (event == Json::parse_event_t::key && parsed.is_string())
            path.NoteKey(depth, parsed.get<std::string>());
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limitDepth);
    } catch (const Json::out_of_range& error) {
        throw DataError(file + ": field '" + path.text() + "': expected a number the game can hold (" +
                        error.what() + ")");
    } catch (const Json::exception& error) {
        throw DataError(file + ": not valid JSON (" + error.what() + ")");
    }
}

void ReadTrack(const FieldReader& r, TrackDefinition& track) {
    r.AllowOnly({"width", "pieceLength", "floesPerSide", "borderWidth", "segments"});
    track.width = r.Number("width", track.width, 3, 40);
    track.pieceLength = r.Number("pieceLength", track.pieceLength, 4, 50);
    track.floesPerSide = r.Integer("floesPerSide", track.floesPerSide, 0, 16);
    track.borderWidth = r.Number("borderWidth", track.borderWidth, 1, 50);
    if (!r.Has("segments"))
        r.Fail("segments", "an array of 1 to " + std::to_string(LevelLoader::kMaxSegments) + " segments");
    r.EachObject("segments", LevelLoader::kMaxSegments, [&](const FieldReader& s) {
        s.AllowOnly({"length", "turn"});
        track.segments.push_back({s.Number("length", 0, 1, 1000, true), s.Number("turn", 0, -60, 60)});
    });
    if (track.segments.empty()) r.Fail("segments", "at least one segment");
    float length = 0;
    std::size_t pieces = 0;
    for (const TrackSegmentDefinition& segment : track.segments) {
        length += segment.length;
        pieces +=
            static_cast<std::size_t>(std::max(1.f, std::ceil(segment.length / track.pieceLength - 1e-3f)));
    }
    if (length > LevelLoader::kMaxTrackLength)
        r.Fail("segments", "segments of at most " + FormatNumber(LevelLoader::kMaxTrackLength) +
                               " m in all, got " + FormatNumber(length));
    const std::size_t floes = pieces * 2 * static_cast<std::size_t>(track.floesPerSide);
    if (floes > LevelLoader::kMaxFloes)
        r.Fail("floesPerSide", "at most " + std::to_string(LevelLoader::kMaxFloes) + " floes in the level (" +
                                   std::to_string(pieces) + " ground pieces would carry " +
                                   std::to_string(floes) + ")");
}

void ReadSlingshot(const FieldReader& r, SlingshotTuning& s) {
    r.AllowOnly({"aimWidthPercent", "aimHeightPercent", "minMagnitude", "maxMagnitude", "maxDragDistance",
                 "maxShootDistance", "displayRope", "arrowMinSize", "arrowMaxSize"});
    s.aimWidthPercent = r.Number("aimWidthPercent", s.aimWidthPercent, 1, 100);
    s.aimHeightPercent = r.Number("aimHeightPercent", s.aimHeightPercent, 1, 100);
    s.minMagnitude = r.Number("minMagnitude", s.minMagnitude, 0, 10);
    s.maxMagnitude = r.Number("maxMagnitude", s.maxMagnitude, 0.01f, 10);
    if (s.maxMagnitude <= s.minMagnitude) r.Fail("maxMagnitude", "a number above minMagnitude");
    s.maxDragDistance = r.Number("maxDragDistance", s.maxDragDistance, 0.01f, 10);
    s.maxShootDistance = r.Number("maxShootDistance", s.maxShootDistance, 1, 10000);
    s.displayRope = r.Boolean("displayRope", s.displayRope);
    s.arrowMinSize = r.Number("arrowMinSize", s.arrowMinSize, 0, 50);
    s.arrowMaxSize = r.Number("arrowMaxSize", s.arrowMaxSize, 0, 50);
}

// A place on the track; it must lie on the track.
PickupPlacement ReadPlace(const FieldReader& r, const TrackDefinition& track, float trackLength) {
    PickupPlacement p;
    p.along = r.Number("along", 0, 0, trackLength, true);
    const float half = track.width * 0.5f;
    p.side = r.Number("side", 0, -half, half);
    return p;
}

void ReadCoins(const FieldReader& r, LevelDefinition& level, float trackLength) {
    r.EachObject("coins", LevelLoader::kMaxObjectsPerList, [&](const FieldReader& c) {
        c.AllowOnly({"along", "side", "count", "spacing"});
        const PickupPlacement first = ReadPlace(c, level.track, trackLength);
        const int count = c.Integer("count", 1, 1, 50);
        const float spacing = c.Number("spacing", 2, 0.5f, 20);
        if (first.along + spacing * static_cast<float>(count - 1) > trackLength)
            c.Fail("count", "a row of coins that ends on the track (it would end at " +
                                FormatNumber(first.along + spacing * static_cast<float>(count - 1)) +
                                ", the track is " + FormatNumber(trackLength) + " long)");
        for (int i = 0; i < count; ++i) {
            if (level.coins.size() >= LevelLoader::kMaxCoins)
                c.Fail("count", "at most " + std::to_string(LevelLoader::kMaxCoins) + " coins in a level");
            level.coins.push_back({first.along + spacing * static_cast<float>(i), first.side});
        }
    });
}

void ReadObstacles(const FieldReader& r, const char* key, ObstacleKind kind, LevelDefinition& level,
                   float length) {
    r.EachObject(key, LevelLoader::kMaxObjectsPerList, [&](const FieldReader& o) {
        o.AllowOnly({"along", "side", "speedPercent", "yaw"});
        const PickupPlacement place = ReadPlace(o, level.track, length);
        ObstaclePlacement obstacle;
        obstacle.kind = kind;
        obstacle.along = place.along;
        obstacle.side = place.side;
        obstacle.speedPercent = o.Number("speedPercent", 0, 0, 100, true);
        obstacle.yaw = o.Number("yaw", 0, -360, 360);
        level.obstacles.push_back(obstacle);
    });
}

void ReadCamera(const FieldReader& cameras, const char* key, CameraPlacement& camera) {
    if (!cameras.Has(key)) return;
    const FieldReader r = cameras.Child(key);
    r.AllowOnly({"offset", "aimOffset", "fov", "damping"});
    camera.offset = r.Vector("offset", camera.offset, 200);
    camera.aimOffset = r.Vector("aimOffset", camera.aimOffset, 200);
    camera.fieldOfView = r.Number("fov", camera.fieldOfView, 10, 120);
    camera.damping = r.Number("damping", camera.damping, 0, 10);
}

void ReadArrival(const FieldReader& r, ArrivalDefinition& arrival, float trackLength) {
    r.AllowOnly({"along", "length", "markerTravel", "markerSeconds"});
    arrival.along = r.Number("along", 0, 5, trackLength, true);
    arrival.length = r.Number("length", arrival.length, 1, 200);
    if (arrival.along + arrival.length > trackLength)
        r.Fail("length", "an arrival zone that ends on the track (it ends at " +
                             FormatNumber(arrival.along + arrival.length) + ", the track is " +
                             FormatNumber(trackLength) + " long)");
    arrival.markerTravel = r.Vector("markerTravel", arrival.markerTravel, 20);
    arrival.markerMoveSeconds = r.Number("markerSeconds", arrival.markerMoveSeconds, 0.05f, 60);
}

LevelDefinition ReadLevel(const Json& root, const std::string& file) {
    const FieldReader r(root, "", file);
    if (!root.is_object()) throw DataError(file + ": expected a JSON object at the top");
    r.AllowOnly({"name", "theme", "track", "slingshot", "goal", "arrival", "coins", "keys", "igloos",
                 "snowmen", "penguins", "outOfMap", "cameras", "speedLoss"});
    LevelDefinition level;
    level.file = file;
    level.name = r.Text("name", "", 64);
    if (r.Has("theme")) level.theme = r.Integer("theme", 0, 0, 63);
    if (!r.Has("track")) r.Fail("track", "an object with the track's segments");
    ReadTrack(r.Child("track"), level.track);
    const float length = level.TrackLength();
    ReadSlingshot(r.Child("slingshot"), level.slingshot);
    level.speedLoss = r.Number("speedLoss", level.speedLoss, 100, 5000);
    if (!r.Has("arrival")) r.Fail("arrival", "an object with the arrival zone's place");
    ReadArrival(r.Child("arrival"), level.arrival, length);
    level.goalAlong = r.Number("goal", level.arrival.along, 1, length);
    ReadCoins(r, level, length);
    r.EachObject("keys", LevelLoader::kMaxObjectsPerList, [&](const FieldReader& k) {
        k.AllowOnly({"along", "side"});
        level.keys.push_back(ReadPlace(k, level.track, length));
    });
    ReadObstacles(r, "igloos", ObstacleKind::Igloo, level, length);
    ReadObstacles(r, "snowmen", ObstacleKind::Snowman, level, length);
    ReadObstacles(r, "penguins", ObstacleKind::Penguin, level, length);
    r.EachObject("outOfMap", LevelLoader::kMaxObjectsPerList, [&](const FieldReader& v) {
        v.AllowOnly({"center", "size", "yaw"});
        VolumeDefinition volume;
        volume.center = v.Vector("center", volume.center, 5000);
        if (!v.Has("size")) v.Fail("size", "an array of 3 sizes");
        volume.size = v.Vector("size", volume.size, 5000);
        if (volume.size.x <= 0 || volume.size.y <= 0 || volume.size.z <= 0) v.Fail("size", "3 sizes above 0");
        volume.yaw = v.Number("yaw", 0, -360, 360);
        level.outOfMap.push_back(volume);
    });
    const FieldReader cameras = r.Child("cameras");
    cameras.AllowOnly({"start", "inGame", "shot", "finisher", "won", "failed"});
    ReadCamera(cameras, "start", level.cameras.start);
    ReadCamera(cameras, "inGame", level.cameras.inGame);
    ReadCamera(cameras, "shot", level.cameras.shot);
    ReadCamera(cameras, "finisher", level.cameras.finisher);
    ReadCamera(cameras, "won", level.cameras.won);
    ReadCamera(cameras, "failed", level.cameras.failed);
    return level;
}

} // namespace

LevelDefinition LevelLoader::Parse(std::string_view text, const std::string& fileName) {
    const Json root = ParseBounded(text, fileName);
    try {
        return ReadLevel(root, fileName);
    } catch (const Json::exception& error) {
        // Every field is checked before it is read; this names the file should one slip through.
        throw DataError(fileName + ": " + error.what());
    }
}

LevelDefinition LevelLoader::LoadFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::string error;
    // Bounded, and refuses a folder or a pipe in the file's place instead of waiting on it.
    const std::optional<std::string> text = Engine::ReadWholeFile(path, kMaxFileBytes, &error);
    if (!text) throw DataError(name + ": cannot be read: " + error);
    return Parse(*text, name);
}

std::vector<LevelDefinition> LevelLoader::LoadDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    if (!std::filesystem::is_directory(directory, error))
        throw DataError(directory.string() + ": the level directory is missing");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (entry.path().extension() != ".json") continue;
        files.push_back(entry.path());
        if (files.size() > kMaxLevels)
            throw DataError(directory.string() + ": more than " + std::to_string(kMaxLevels) +
                            " level files");
    }
    if (error) throw DataError(directory.string() + ": cannot be listed (" + error.message() + ")");
    std::sort(files.begin(), files.end());
    std::vector<LevelDefinition> levels;
    for (const auto& file : files)
        levels.push_back(LoadFile(file));
    return levels;
}

} // namespace Kestro::Content
