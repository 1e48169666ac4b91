#pragma once

#include "data/SavedDatas.h"

#include <filesystem>
#include <optional>
#include <string>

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
        Missing,    // no file: a new player
        Loaded,     // the record holds the file's fields
        Unreadable, // the file was not a save; it is kept aside and the record left as it was
        Unusable,   // the file is there but cannot be opened; it is left untouched
    };

    explicit SaveFile(std::filesystem::path path) : m_path(std::move(path)) {}
    // The save file of the data directory.
    static SaveFile InDataDirectory();

    const std::filesystem::path& path() const { return m_path; }

    // Why the file, which exists, cannot be opened (a link, a folder, no permission...); nothing
    // when it is missing or opens. Such a file is never moved, copied or replaced.
    std::optional<std::string> Problem() const;
    // Overwrites the fields the file names. An unreadable file is moved aside and the record is left as it
    // was; a readable one with fields it could not take, or fields of a newer version, is copied aside
    // first, so no value is lost. Every copy is logged with its place.
    LoadOutcome Load(SavedDatas& record) const;
    // Replaces the file atomically: a failed write leaves the last good file in place.
    bool Write(const SavedDatas& record) const;
    // Moves the file aside under `label`, as an unreadable one is; its new path, or nothing with `error`.
    std::optional<std::filesystem::path> KeepAside(const char* label, std::string* error) const;

private:
    void MoveAside(const std::string& reason) const;
    void CopyAside(const char* label, const std::string& reason) const;

    std::filesystem::path m_path;
};

} // namespace Kestro
