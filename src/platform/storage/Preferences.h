#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The per-user key-value store: int, float and string values, kept in memory and written to
// "prefs.json" in the data directory by Save(). The file is read on first use (and again when the
// data directory changes); Load() reads it again on purpose.
//
// Values keep the type they were set with. GetFloat on an int key gives the int as a float;
// GetInt on a float key and GetString on a number give the fallback rather than a silent
// conversion. Setting a key replaces its value and its type.
class Preferences {
public:
    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});

    static void SetInt(std::string_view key, int value);
    // What the file cannot hold is refused with a warning: infinite and NaN floats, and keys or
    // strings that are not UTF-8.
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes every value atomically; false when the file could not be written or would be larger than
    // the reader takes, in which case the previous file is left as it was. Why goes to `error`, or to
    // the log when no `error` is given.
    static bool Save(std::string* error = nullptr);
    // For a value the game cannot take as it is stored (a wrong type, out of range): a copy of the file
    // is kept aside before the next save changes it, once for each load, with a warning naming `what`.
    // When no copy can be made, nothing is saved over the file.
    static void KeepFileAside(const std::string& what);
    enum class Type { Int, Float, String };
    // The type a key holds; nothing when the key is missing.
    static std::optional<Type> TypeOf(std::string_view key);
    // Replaces the values in memory with the file's. A missing file reads as empty; a corrupt one
    // reads as empty and is moved aside ("prefs.json.corrupt-<time>", see MoveAside) with a warning;
    // one that exists but cannot be opened reads as empty and is never saved over; one with entries it
    // skips (or a key given twice) is kept aside (KeepFileAside). False unless the file was missing
    // or read whole.
    static bool Load();

    static std::filesystem::path filePath();
};

} // namespace Engine
