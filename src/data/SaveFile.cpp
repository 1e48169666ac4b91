/*
 * Keeps the player's record in one file and makes sure that taking it in loses nothing. Load sorts
 * the file into missing, unusable, unreadable or readable, decodes the stream into JSON text, and
 * fills a working copy that replaces the caller's record at the end. Whatever cannot be taken
 * sends the original to MoveAside or CopyAside first. The caller has to respect the outcome: after
 * Unusable or NotKeptAside, a Write would replace the only copy. The object holds just the path,
 * so each call looks at the disk afresh.
 */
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
constexpr const char* kLeftAlone = "it is left as it is, and this session plays on without saving over it";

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

SaveFile::LoadOutcome SaveFile::Load(SavedDatas& record, const OutOfRangeCheck& outOfRange) const {
    struct stat info {};
    // ENOENT alone means a new player; a failure such as a denied folder goes on to Problem, so it
    // is not mistaken for an absent save. lstat also sees a link whose target is gone, which stat
    // would report as missing.
    if (::lstat(m_path.c_str(), &info) != 0 && errno == ENOENT) return LoadOutcome::Missing;
    if (const std::optional<std::string> problem = Problem()) {
        Engine::Log::Error("the save file ", m_path.string(), " ", *problem,
                           "; it is left as it is and nothing will be saved over it");
        return LoadOutcome::Unusable;
    }
    std::string error;
    const std::optional<std::string> bytes = Engine::ReadWholeFile(m_path, kMaxBytes, &error);
    std::string text;
    // Reading starts from the caller's values, so a field the file lacks keeps what the record
    // already held. The caller's record stays untouched until the file has proved readable.
    SavedDatas read = record;
    SavedDatasReadResult result;
    if (bytes && Engine::DecodeStringStream(*bytes, text, &error, kMaxBytes)) {
        result = ReadSavedDatasJson(text, read);
        error = result.error;
    }
    // A failed read or decode leaves `result` at its default, not readable, so both end here with
    // `error` saying which step failed.
    if (!result.readable) return MoveAside(error) ? LoadOutcome::Unreadable : LoadOutcome::NotKeptAside;
    if (outOfRange)
        for (std::string& field : outOfRange(read))
            result.rejected.push_back(std::move(field));
    bool keptAside = true;
    if (!result.rejected.empty())
        keptAside =
            CopyAside(kCorruptLabel, "values it could not take as they were: " + Joined(result.rejected));
    // Both copies are made when both lists have entries. Once the first copy has failed the second
    // is skipped, because the outcome is already NotKeptAside.
    if (keptAside && !result.unknown.empty())
        keptAside = CopyAside(kNewerLabel, "fields of a newer version, which the next save drops: " +
                                               Joined(result.unknown));
    // The fields that could be read are handed over even when no copy could be made, so the
    // session can play on with them.
    record = std::move(read);
    return keptAside ? LoadOutcome::Loaded : LoadOutcome::NotKeptAside;
}

bool SaveFile::Write(const SavedDatas& record, std::string* error) const {
    std::string why;
    if (Engine::WriteFileAtomically(m_path, Engine::EncodeStringStream(SavedDatasToJson(record)), &why))
        return true;
    const std::string message = "the save file " + m_path.string() + " could not be written: " + why;
    if (error)
        *error = message;
    else
        Engine::Log::Error(message);
    return false;
}

std::optional<std::filesystem::path> SaveFile::KeepAside(const char* label, std::string* error) const {
    return Engine::MoveAside(m_path, label, error);
}

bool SaveFile::MoveAside(const std::string& reason) const {
    std::string error;
    // The move comes first because it needs no second copy of the bytes; copying and then
    // unlinking is the fallback when it fails.
    if (const auto aside = Engine::MoveAside(m_path, kCorruptLabel, &error)) {
        Engine::Log::Warning("the save file ", m_path.string(), " is unreadable (", reason, "); kept as ",
                             aside->string(), ", starting over");
        return true;
    }
    // Never delete the only copy: the file goes only once a copy of it is safe.
    if (const auto copy = Engine::CopyAside(m_path, kCorruptLabel, kMaxBytes, &error)) {
        Engine::Log::Warning("the save file ", m_path.string(), " is unreadable (", reason, "); copied to ",
                             copy->string(), ", starting over");
        ::unlink(m_path.c_str());
        return true;
    }
    Engine::Log::Error("the save file ", m_path.string(), " is unreadable (", reason,
                       ") and could not be kept aside (", error, "); ", kLeftAlone);
    return false;
}

bool SaveFile::CopyAside(const char* label, const std::string& reason) const {
    std::string error;
    if (const auto copy = Engine::CopyAside(m_path, label, kMaxBytes, &error)) {
        Engine::Log::Warning("the save file ", m_path.string(), " holds ", reason,
                             "; the original is kept as ", copy->string());
        return true;
    }
    Engine::Log::Error("the save file ", m_path.string(), " holds ", reason,
                       "; the original could not be kept aside (", error, "): ", kLeftAlone);
    return false;
}

} // namespace Kestro
