#pragma once

#include "data/SavedDatas.h"

#include <filesystem>

namespace Kestro {

// The file "product.sav": a binary stream whose root is one string, the record's JSON text.
class SaveFile {
public:
    static constexpr const char* kFileName = "product.sav";
    static constexpr const char* kCorruptSuffix = ".corrupt";
    // A record is a few kilobytes; anything far larger is not ours.
    static constexpr std::size_t kMaxBytes = 1u << 20;

    enum class LoadOutcome { Missing, Loaded, Unreadable };

    explicit SaveFile(std::filesystem::path path) : m_path(std::move(path)) {}
    // The save file of the data directory.
    static SaveFile InDataDirectory();

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path corruptPath() const;

    // Overwrites the fields the file names. An unreadable file is moved aside and the record is left as it
    // was; a readable one with fields it could not take is copied aside first, so no value is lost.
    LoadOutcome Load(SavedDatas& record) const;
    // Replaces the file atomically: a failed write leaves the last good file in place.
    bool Write(const SavedDatas& record) const;

private:
    void MoveAside(const std::string& reason) const;
    bool CopyAside(const std::string& reason) const;

    std::filesystem::path m_path;
};

} // namespace Kestro
