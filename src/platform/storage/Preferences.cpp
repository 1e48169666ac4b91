/*
 * Keeps one map of typed values in memory and moves it between there and a JSON file in the data
 * directory. Getters and setters go through Values(), which first loads the file when nothing has
 * been loaded yet or the data directory has changed since. Load() tells apart a missing, unusable,
 * unreadable, corrupt or partly skipped file and notes in the shared Store whether it may be
 * written over. Setters change memory only; Save() formats the whole map and replaces the file,
 * unless the file is blocked.
 */
#include "platform/storage/Preferences.h"

#include "platform/core/Log.h"
#include "platform/storage/AsideCopies.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/PreferenceFile.h"
#include "platform/storage/SaveStream.h"

#include <cerrno>
#include <cmath>
#include <optional>
#include <sys/stat.h>
#include <system_error>

namespace Engine {

namespace {

constexpr std::size_t kSkippedEntriesLogged = 5;

struct Store {
    PreferenceMap values;
    // The data directory the values belong to; empty until the first Load() or DeleteAll(). It is
    // set even when a load fails, so a broken file is not read again on each access.
    std::optional<std::filesystem::path> loadedFrom;
    // The file exists but could not be opened, or kept aside: it is the player's, never written over.
    bool fileBlocked = false;
    bool keptAside = false; // a copy of the file as it was loaded is kept aside
};

Store& TheStore() {
    static Store store;
    return store;
}

// The file is read lazily so that the store follows the data directory the run was given.
PreferenceMap& Values() {
    Store& store = TheStore();
    // Load() works on TheStore() directly and never through Values(), so this call cannot recurse.
    if (!store.loadedFrom || *store.loadedFrom != DataDirectory::path()) Preferences::Load();
    return store.values;
}

// The pointer leads into the map. Erasing the key, clearing the store or a reload leaves it
// dangling, so callers read through it at once and do not keep it.
const PreferenceValue* Find(std::string_view key) {
    const PreferenceMap& values = Values();
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

// The map compares with std::less<>, so the lookup takes the view as it is and a string is built
// only for a new key.
void Set(std::string_view key, PreferenceValue value) {
    PreferenceMap& values = Values();
    const auto found = values.find(key);
    if (found != values.end())
        found->second = std::move(value);
    else
        values.emplace(std::string(key), std::move(value));
}

// The file is moved rather than copied, which frees its name: the next Save() then writes a new
// file there.
void KeepCorruptFileAside(const std::filesystem::path& path, const std::string& reason) {
    std::string error;
    if (const auto aside = MoveAside(path, "corrupt", &error))
        Log::Warning("preferences file '", path.string(), "' is corrupt (", reason, "); kept aside as '",
                     aside->string(), "', starting with empty preferences");
    else
        Log::Warning("preferences file '", path.string(), "' is corrupt (", reason,
                     ") and could not be kept aside: ", error, "; starting with empty preferences");
}

void LogSkipped(const std::filesystem::path& path, const std::vector<std::string>& skipped) {
    for (std::size_t i = 0; i < skipped.size() && i < kSkippedEntriesLogged; ++i)
        Log::Warning("preferences file '", path.string(), "': ignored ", skipped[i]);
    // With 8 skipped entries, 5 are logged one by one and this line reports 3 more.
    if (skipped.size() > kSkippedEntriesLogged)
        Log::Warning("preferences file '", path.string(), "': ignored ",
                     skipped.size() - kSkippedEntriesLogged, " more entries");
}

// The file is UTF-8 JSON: other bytes would come back as something else.
bool RefusedKey(std::string_view key) {
    if (IsValidUtf8(key)) return false;
    Log::Warning("preferences: refused a key that is not UTF-8 text");
    return true;
}

bool IsOversizedFile(const std::filesystem::path& path) {
    std::error_code error;
    // On failure file_size returns the largest uintmax_t, which would pass the size test, so
    // `!error` has to be tested after the call.
    return std::filesystem::is_regular_file(path, error) &&
           std::filesystem::file_size(path, error) > kMaxPreferenceFileBytes && !error;
}

} // namespace

std::filesystem::path Preferences::filePath() {
    return DataDirectory::path() / "prefs.json";
}

bool Preferences::Load() {
    Store& store = TheStore();
    const std::filesystem::path path = filePath();
    store.values.clear();
    store.loadedFrom = DataDirectory::path();
    // Both flags describe a single load of a single file. Without this reset, a file blocked once
    // would stay blocked after it became usable again or the data directory changed.
    store.fileBlocked = false;
    store.keptAside = false;
    struct stat info {};
    // lstat does not follow links, so a link whose target is gone still counts as existing and
    // goes on to the checks below instead of reading as a missing file.
    if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT) return true;
    if (const std::optional<std::string> problem = UnusableFileProblem(path)) {
        store.fileBlocked = true;
        Log::Error("preferences file '", path.string(), "' ", *problem,
                   "; it is left as it is and nothing will be saved over it");
        return false;
    }
    std::string readError;
    const std::optional<std::string> text = ReadWholeFile(path, kMaxPreferenceFileBytes, &readError);
    if (!text) {
        // An empty result covers several causes. The size singles out a file over the limit, which
        // is put aside like a corrupt one.
        if (IsOversizedFile(path))
            KeepCorruptFileAside(path, "larger than " + std::to_string(kMaxPreferenceFileBytes) + " bytes");
        else
            Log::Warning("preferences: ", readError, "; starting with empty preferences");
        return false;
    }
    PreferenceParseResult parsed = ParsePreferences(*text);
    if (!parsed.ok) {
        KeepCorruptFileAside(path, parsed.error);
        return false;
    }
    LogSkipped(path, parsed.skipped);
    store.values = std::move(parsed.values);
    // Save() writes only what is in the map, so without this copy the next save would drop the
    // skipped entries for good.
    if (!parsed.skipped.empty()) KeepFileAside(std::to_string(parsed.skipped.size()) + " entries it skipped");
    return true;
}

void Preferences::KeepFileAside(const std::string& what) {
    Store& store = TheStore();
    // One copy for each load is enough, as it holds the whole file: a second bad value found later
    // makes no second copy.
    if (store.keptAside || store.fileBlocked) return;
    const std::filesystem::path path = filePath();
    std::string error;
    if (const auto copy = CopyAside(path, "corrupt", kMaxPreferenceFileBytes, &error)) {
        store.keptAside = true;
        Log::Warning("preferences file '", path.string(), "' holds ", what, "; the original is kept as '",
                     copy->string(), "'");
        return;
    }
    // The loaded values can still be read and changed in memory, but Save() refuses until a later
    // Load() clears the flag.
    store.fileBlocked = true;
    Log::Error("preferences file '", path.string(), "' holds ", what, " and could not be kept aside (", error,
               "); it is left as it is and nothing will be saved over it");
}

std::optional<Preferences::Type> Preferences::TypeOf(std::string_view key) {
    const PreferenceValue* value = Find(key);
    if (!value) return std::nullopt;
    if (std::holds_alternative<int>(*value)) return Type::Int;
    if (std::holds_alternative<float>(*value)) return Type::Float;
    return Type::String;
}

namespace {
// Returns false so that Save() can refuse in a single statement. The message goes to the caller or
// to the log, not to both.
bool Refuse(std::string* error, std::string message) {
    if (error)
        *error = std::move(message);
    else
        Log::Error(message);
    return false;
}
} // namespace

bool Preferences::Save(std::string* error) {
    // This has to come before the fileBlocked test: Values() may load the file, and that load
    // decides the flag.
    const PreferenceMap& values = Values();
    if (TheStore().fileBlocked)
        return Refuse(error, "preferences not saved: '" + filePath().string() +
                                 "' could not be opened or kept aside and is left as it is");
    // The limit is inclusive, as in IsOversizedFile: 1048576 bytes are written, 1048577 are
    // refused.
    const std::string text = FormatPreferences(values);
    // What the reader would refuse is not written: the last good file stays.
    if (text.size() > kMaxPreferenceFileBytes)
        return Refuse(error, "preferences not saved: they would take " + std::to_string(text.size()) +
                                 " bytes, more than the " + std::to_string(kMaxPreferenceFileBytes) +
                                 " the file may hold");
    std::string why;
    if (WriteFileAtomically(filePath(), text, &why)) return true;
    return Refuse(error, "preferences not saved: " + why);
}

bool Preferences::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

int Preferences::GetInt(std::string_view key, int fallback) {
    const PreferenceValue* value = Find(key);
    // get_if gives null for another type, so a missing key and a wrong type both end in the
    // fallback.
    const int* stored = value ? std::get_if<int>(value) : nullptr;
    return stored ? *stored : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    const PreferenceValue* value = Find(key);
    if (!value) return fallback;
    if (const float* stored = std::get_if<float>(value)) return *stored;
    // Ints beyond 2^24 may be rounded here: 16777217 comes back as 16777216.
    if (const int* stored = std::get_if<int>(value)) return static_cast<float>(*stored);
    return fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const PreferenceValue* value = Find(key);
    const std::string* stored = value ? std::get_if<std::string>(value) : nullptr;
    return stored ? *stored : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
    if (RefusedKey(key)) return;
    Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    // JSON has no notation for infinity or NaN. A refused value leaves whatever the key held
    // before.
    if (!std::isfinite(value)) {
        Log::Warning("preferences: refused a non-finite value for '", key, "'");
        return;
    }
    if (RefusedKey(key)) return;
    Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    if (RefusedKey(key)) return;
    if (!IsValidUtf8(value)) {
        Log::Warning("preferences: refused a value for '", key, "' that is not UTF-8 text");
        return;
    }
    Set(key, std::string(value));
}

// A missing key is no error. Only memory changes, so a key that is in the file comes back with the
// next Load() unless Save() ran in between.
void Preferences::DeleteKey(std::string_view key) {
    PreferenceMap& values = Values();
    const auto found = values.find(key);
    if (found != values.end()) values.erase(found);
}

void Preferences::DeleteAll() {
    Store& store = TheStore();
    store.values.clear();
    // Marks the empty map as loaded; otherwise the first access after this could read the file and
    // bring the values back.
    store.loadedFrom = DataDirectory::path();
}

} // namespace Engine
