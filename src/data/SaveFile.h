#pragma once

#include "data/SavedDatas.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Kestro {

// The file "product.sav": a binary stream whose root is one string, the record's JSON text.
class SaveFile {
public:
    static constexpr const char* kFileName = "product.sav";
    // Labels of the copies kept beside the file (see Engine::MoveAside).
    static constexpr const char* kCorruptLabel = "corrupt";
    static constexpr const char* kNewerLabel = "newer";
    static constexpr const char* kResetLabel = "reset";
    // A record is a few kilobytes; anything far larger is not ours.
    static constexpr std::size_t kMaxBytes = 1u << 20;

    enum class LoadOutcome {
        Missing,      // no file: a new player
        Loaded,       // the record holds the file's fields
        Unreadable,   // the file was not a save; it is kept aside and the record left as it was
        Unusable,     // the file is there but cannot be opened; it is left untouched
        NotKeptAside, // the file needed a copy kept aside that could not be made: it is left as it is
                      // and must not be written over (the record holds what could be read of it)
    };
    // Names the fields of a record read whole whose values the game cannot take (an index beyond the
    // catalogue, say), to be kept aside like the values the reader itself refuses.
    using OutOfRangeCheck = std::function<std::vector<std::string>(const SavedDatas&)>;

    explicit SaveFile(std::filesystem::path path) : m_path(std::move(path)) {}
    // The save file of the data directory.
    static SaveFile InDataDirectory();

    const std::filesystem::path& path() const { return m_path; }

    // Why the file, which exists, cannot be opened (a link, a folder, no permission...); nothing
    // when it is missing or opens. Such a file is never moved, copied or replaced.
    std::optional<std::string> Problem() const;
    // Overwrites the fields the file names. An unreadable file is moved aside and the record is left as it
    // was; a readable one with fields it could not take (of a wrong type, given twice, or out of range by
    // `outOfRange`), or fields of a newer version, is copied aside first, so no value is lost. Every copy
    // is logged with its place; when one cannot be made the outcome is NotKeptAside.
    LoadOutcome Load(SavedDatas& record, const OutOfRangeCheck& outOfRange = {}) const;
    // Replaces the file atomically: a failed write leaves the last good file in place and says why in
    // `error`, or in the log when no `error` is given.
    bool Write(const SavedDatas& record, std::string* error = nullptr) const;
    // Moves the file aside under `label`, as an unreadable one is; its new path, or nothing with `error`.
    std::optional<std::filesystem::path> KeepAside(const char* label, std::string* error) const;

private:
    // Each true when the file is kept aside; false (logged) when it is still the only copy.
    bool MoveAside(const std::string& reason) const;
    bool CopyAside(const char* label, const std::string& reason) const;

    std::filesystem::path m_path;
};

} // namespace Kestro
