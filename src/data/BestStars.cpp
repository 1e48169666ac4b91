/*
 * Keeps a table of level names and star counts in memory and mirrors it to one JSON file.
 * Construction loads the file through ParseText, which accepts the whole text or nothing, so a
 * half-read table is never held. Record raises a level's count in memory first and then rewrites
 * the entire file from Format, while StartOver moves the file away before it empties the table.
 * The limits on levels and stars are applied both when reading and when recording.
 */
#include "data/BestStars.h"

#include "platform/core/Log.h"
#include "platform/json/BoundedJson.h"
#include "platform/storage/AsideCopies.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataDirectory.h"

#include <system_error>

namespace Kestro {

namespace {
constexpr int kVersion = 1;
// The root object and the "best" object inside it are the two levels; a level's value that is
// itself an object or array goes deeper and is refused.
constexpr int kMaxDepth = 2;

// Leaves `ok` false and the table empty, so a caller sees no entries from a refused file.
BestStars::Parse Fault(std::string what) {
    BestStars::Parse parse;
    parse.error = std::move(what);
    return parse;
}
} // namespace

BestStars::Parse BestStars::ParseText(std::string_view text) {
    // Checked before parsing, so an oversized text costs no parsing work.
    if (text.size() > kMaxFileBytes)
        return Fault("expected at most " + std::to_string(kMaxFileBytes) + " bytes");
    const Engine::BoundedJsonParse parsed = Engine::ParseBoundedJson(text, kMaxDepth);
    if (!parsed.value) return Fault(parsed.Message());
    const nlohmann::ordered_json& root = *parsed.value;
    if (!root.is_object()) return Fault("expected an object");
    const auto version = root.find("version");
    // The type test comes before the read, and it refuses 1.0 and "1" as well as a missing field.
    if (version == root.end() || !version->is_number_integer() || version->get<std::int64_t>() != kVersion)
        return Fault("field \"version\": expected " + std::to_string(kVersion));
    const auto best = root.find("best");
    if (best == root.end() || !best->is_object()) return Fault("field \"best\": expected an object");
    if (best->size() > kMaxLevels)
        return Fault("field \"best\": expected at most " + std::to_string(kMaxLevels) + " levels");
    Parse parse;
    for (const auto& [name, value] : best->items()) {
        // The name is cut for the message, because an overlong key is one of the faults reported
        // here and would otherwise fill the log.
        const std::string field = "field \"best." + name.substr(0, kMaxNameBytes) + "\": ";
        if (name.empty() || name.size() > kMaxNameBytes)
            return Fault(field + "expected a level name of 1 to " + std::to_string(kMaxNameBytes) + " bytes");
        if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
            value.get<std::int64_t>() > kMaxStars)
            return Fault(field + "expected a whole number of stars from 0 to " + std::to_string(kMaxStars));
        // Entries gather in the local result; one bad entry later in the loop discards them all
        // through Fault.
        parse.stars[name] = value.get<int>();
    }
    parse.ok = true;
    return parse;
}

std::string BestStars::Format(const Table& stars) {
    nlohmann::ordered_json root;
    root["version"] = kVersion;
    // Set even when there are no stars: ParseText refuses a file without a "best" object.
    root["best"] = nlohmann::ordered_json::object();
    for (const auto& [name, count] : stars)
        root["best"][name] = count;
    return root.dump(1) + "\n";
}

BestStars::BestStars(std::filesystem::path file) : m_file(std::move(file)) {
    Load();
}

void BestStars::Load() {
    std::error_code missing;
    // The link itself is examined, not its target, so a dangling link counts as present and is
    // handled as an unreadable file rather than as a new player.
    if (!std::filesystem::exists(std::filesystem::symlink_status(m_file, missing))) return;
    std::string problem;
    const std::optional<std::string> text = Engine::ReadWholeFile(m_file, kMaxFileBytes, &problem);
    // A failed read and a failed parse end in the same Parse, so both are moved aside and logged
    // below.
    const Parse parse = text ? ParseText(*text) : Fault(problem);
    if (parse.ok) {
        m_stars = parse.stars;
        return;
    }
    // Kept for a person to look at; the stars start again and the next one earned writes a good file.
    std::string moveError;
    const auto aside = Engine::MoveAside(m_file, kDamagedLabel, &moveError);
    Engine::Log::Warning("the stars file ", m_file.string(), " is unusable (", parse.error, "); ",
                         aside ? "kept as " + aside->string() : "could not be moved aside: " + moveError,
                         "; the best stars start again from none");
}

int BestStars::Of(std::string_view level) const {
    const auto found = m_stars.find(level);
    return found == m_stars.end() ? 0 : found->second;
}

bool BestStars::StartOver(std::string_view label) {
    std::error_code missing;
    if (std::filesystem::exists(std::filesystem::symlink_status(m_file, missing))) {
        // The move comes before the clearing, so a failure leaves the table and the file as they
        // were.
        std::string error;
        if (!Engine::MoveAside(m_file, label, &error)) {
            Engine::Log::Warning("the stars file ", m_file.string(), " could not be moved aside (", error,
                                 "); the best stars are kept");
            return false;
        }
    }
    m_stars.clear();
    return true;
}

bool BestStars::Record(std::string_view level, int stars) {
    // Of gives 0 for an unknown level, so 0 stars are never recorded; with 2 kept, another 2
    // changes nothing and 3 goes on.
    if (level.empty() || level.size() > kMaxNameBytes || stars <= Of(level)) return false;
    if (stars > kMaxStars) stars = kMaxStars;
    const bool known = m_stars.find(level) != m_stars.end();
    // A full table turns away new levels only; a known level can still improve, since that adds no
    // entry.
    if (!known && m_stars.size() >= kMaxLevels) return false;
    // Kept for this run even when the write fails; the next star earned writes them all again.
    m_stars[std::string(level)] = stars;
    // A run that no longer owns the folder (lock lost, another tab) keeps them rather than write over.
    if (Engine::DataDirectory::CheckOwnership() != Engine::DataDirectory::Ownership::Owned) return false;
    std::string error;
    if (Engine::WriteFileAtomically(m_file, Format(m_stars), &error)) return true;
    Engine::Log::Error("the stars file ", m_file.string(), " could not be written: ", error);
    return false;
}

} // namespace Kestro
