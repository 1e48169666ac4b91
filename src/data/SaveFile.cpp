#include "data/SaveFile.h"

#include "data/SavedDatasJson.h"
#include "platform/core/Log.h"
#include "platform/storage/AsideCopies.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/SaveStream.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Kestro {

namespace {
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}
} // namespace

SaveFile SaveFile::InDataDirectory() {
    return SaveFile(Engine::DataDirectory::path() / kFileName);
}

std::optional<std::string> SaveFile::Problem() const {
    return Engine::UnusableFileProblem(m_path);
}

SaveFile::LoadOutcome SaveFile::Load(SavedDatas& record) const {
    struct stat info {};
    if (::lstat(m_path.c_str(), &info) != 0 && errno == ENOENT) return LoadOutcome::Missing;
    if (const std::optional<std::string> problem = Problem()) {
        Engine::Log::Error("the save file ", m_path.string(), " ", *problem,
                           "; it is left as it is and nothing will be saved over it");
        return LoadOutcome::Unusable;
    }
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
    if (!result.rejected.empty())
        CopyAside(kCorruptLabel, "values it could not take as they were: " + Joined(result.rejected));
    if (!result.unknown.empty())
        CopyAside(kNewerLabel,
                  "fields of a newer version, which the next save drops: " + Joined(result.unknown));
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

std::optional<std::filesystem::path> SaveFile::KeepAside(const char* label, std::string* error) const {
    return Engine::MoveAside(m_path, label, error);
}

void SaveFile::MoveAside(const std::string& reason) const {
    std::string error;
    if (const auto aside = Engine::MoveAside(m_path, kCorruptLabel, &error)) {
        Engine::Log::Warning("the save file ", m_path.string(), " is unreadable (", reason, "); kept as ",
                             aside->string(), ", starting over");
        return;
    }
    // Never delete the only copy: the file goes only once a copy of it is safe.
    if (const auto copy = Engine::CopyAside(m_path, kCorruptLabel, kMaxBytes, &error)) {
        Engine::Log::Warning("the save file ", m_path.string(), " is unreadable (", reason, "); copied to ",
                             copy->string(), ", starting over");
        ::unlink(m_path.c_str());
        return;
    }
    Engine::Log::Error("the save file ", m_path.string(), " is unreadable (", reason,
                       ") and could not be kept aside (", error, "); starting over");
}

void SaveFile::CopyAside(const char* label, const std::string& reason) const {
    std::string error;
    if (const auto copy = Engine::CopyAside(m_path, label, kMaxBytes, &error))
        Engine::Log::Warning("the save file ", m_path.string(), " holds ", reason,
                             "; the original is kept as ", copy->string());
    else
        Engine::Log::Error("the save file ", m_path.string(), " holds ", reason,
                           "; the original could not be kept aside: ", error);
}

} // namespace Kestro
