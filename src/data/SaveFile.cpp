#include "data/SaveFile.h"

#include "data/SavedDatasJson.h"
#include "platform/services/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/SaveStream.h"

#include <system_error>

namespace Kestro {

SaveFile SaveFile::InDataDirectory() {
    return SaveFile(Engine::DataDirectory::path() / kFileName);
}

std::filesystem::path SaveFile::corruptPath() const {
    std::filesystem::path aside = m_path;
    aside += kCorruptSuffix;
    return aside;
}

SaveFile::LoadOutcome SaveFile::Load(SavedDatas& record) const {
    std::error_code ignored;
    if (!std::filesystem::exists(m_path, ignored)) return LoadOutcome::Missing;
    std::string error;
    std::optional<std::string> bytes = Engine::ReadWholeFile(m_path, kMaxBytes, &error);
    if (!bytes) {
        MoveAside(error);
        return LoadOutcome::Unreadable;
    }
    std::string text;
    if (!Engine::DecodeStringStream(*bytes, text, &error, kMaxBytes)) {
        MoveAside(error);
        return LoadOutcome::Unreadable;
    }
    SavedDatas read = record;
    SavedDatasReadResult result = ReadSavedDatasJson(text, read);
    if (!result.readable) {
        MoveAside(result.error);
        return LoadOutcome::Unreadable;
    }
    if (!result.rejected.empty()) {
        std::string fields;
        for (const std::string& field : result.rejected)
            fields += (fields.empty() ? "" : ", ") + field;
        CopyAside("fields kept at their defaults: " + fields);
    }
    record = std::move(read);
    return LoadOutcome::Loaded;
}

bool SaveFile::Write(const SavedDatas& record) const {
    std::string error;
    if (Engine::WriteFileAtomically(m_path, Engine::EncodeStringStream(SavedDatasToJson(record)), &error))
        return true;
    Engine::Log::Error("the save file ", m_path.string(), " could not be written: ", error);
    return false;
}

void SaveFile::MoveAside(const std::string& reason) const {
    std::error_code error;
    std::filesystem::rename(m_path, corruptPath(), error);
    if (error) {
        // Never delete the only copy: the file goes only once a copy of it is safe.
        if (CopyAside(reason)) std::filesystem::remove(m_path, error);
        return;
    }
    Engine::Log::Warning("the save file ", m_path.string(), " is unreadable (", reason, "); kept as ",
                         corruptPath().string(), ", starting over");
}

bool SaveFile::CopyAside(const std::string& reason) const {
    std::error_code error;
    std::filesystem::copy_file(m_path, corruptPath(), std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) {
        Engine::Log::Error("the save file ", m_path.string(), " could not be kept aside: ", error.message());
        return false;
    }
    Engine::Log::Warning("the save file ", m_path.string(), ": ", reason, "; the original is kept as ",
                         corruptPath().string());
    return true;
}

} // namespace Kestro
