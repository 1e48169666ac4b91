/*
 * Sets a file aside under a dated name next to it, either by renaming it or by writing a copy, and
 * then prunes the older copies of the same label. MoveAside and CopyAside both walk the names from
 * FreshNames, go on to the next when one is taken, and stop at any other error. Age is read from
 * the names alone: listing, choosing a new name and pruning all rely on name order being age
 * order, so a change to the name format must keep that.
 */
#include "platform/storage/AsideCopies.h"

#include "platform/storage/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

constexpr int kMaxNameAttempts = 99;

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// For "save.dat" and the label "bad" this gives "save.dat.bad-"; AsideCopies finds copies by it,
// and FreshNames cuts it off to get at the stamp.
std::string Prefix(const std::filesystem::path& file, std::string_view label) {
    return file.filename().string() + "." + std::string(label) + "-";
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    // Fixed width, largest unit first, so comparing two stamps as text compares their times.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// The stamp and counter make copies sort oldest first by name.
std::filesystem::path Candidate(const std::filesystem::path& file, std::string_view label,
                                const std::string& stamp, int attempt) {
    std::string name = Prefix(file, label) + stamp;
    if (attempt > 0) {
        char counter[16];
        // Attempt 1 gives "-02" and attempt 98, the last one, "-99". Two digits keep text order
        // equal to number order; without the zero, "-10" would sort before "-2".
        std::snprintf(counter, sizeof counter, "-%02d", attempt + 1);
        name += counter;
    }
    return file.parent_path() / name;
}

// Names of a new copy, each sorting after every copy there is, so pruning never takes the newest.
std::vector<std::filesystem::path> FreshNames(const std::filesystem::path& file, std::string_view label) {
    const std::vector<std::filesystem::path> existing = AsideCopies(file, label);
    std::string stamp = UtcStamp();
    // A clock set back must not make the new copy sort before the old ones.
    if (!existing.empty()) {
        const std::string last = existing.back().filename().string().substr(Prefix(file, label).size());
        // The newest copy's stamp is reused when it lies ahead of the clock. With
        // "20300101-000000-02" as the newest and a clock in 2029, the stamp becomes
        // "20300101-000000".
        if (last.substr(0, stamp.size()) > stamp) stamp = last.substr(0, stamp.size());
    }
    std::vector<std::filesystem::path> names;
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        std::filesystem::path candidate = Candidate(file, label, stamp, attempt);
        // Names up to the newest copy are left out: after "-02" of the same stamp, the first one
        // offered is "-03". After "-99" the list is empty, and the callers report that every name
        // is taken.
        if (existing.empty() || existing.back().filename() < candidate.filename())
            names.push_back(std::move(candidate));
    }
    return names;
}

bool IsRegular(const std::filesystem::path& path) {
    struct stat info {};
    // lstat looks at the entry itself, so a symbolic link is never listed as a copy, nor pruned as
    // one.
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void KeepNewest(const std::filesystem::path& file, std::string_view label) {
    std::vector<std::filesystem::path> copies = AsideCopies(file, label);
    // The list is oldest first: of 7 copies, indexes 0 and 1 go and 5 stay. Adding on the left
    // avoids the unsigned wrap that copies.size() - kKeptAsideCopies would have with fewer than
    // five.
    for (std::size_t i = 0; i + kKeptAsideCopies < copies.size(); ++i)
        ::unlink(copies[i].c_str());
}

// Renames without replacing: the kernel refuses when the new name exists.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two codes mean that the kernel or the file system lacks this kind of rename, so the
    // next way is tried. Any other code, EEXIST included, is the caller's to handle.
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // Some file systems have no such rename; a hard link also refuses an existing name.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    // These codes say that no hard link can be made here, not that the name is taken.
    if (errno != EMLINK && errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
    // No hard links either (the browser's file system): the name is looked at first, which is
    // enough while the directory lock keeps other runs out.
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int WriteNew(const std::filesystem::path& path, std::string_view bytes) {
    // O_EXCL makes an existing name fail with EEXIST, which sends CopyAside on to its next name.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    std::size_t written = 0;
    int code = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            code = errno;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    if (code == 0 && ::fsync(fd) != 0) code = errno;
    if (::close(fd) != 0 && code == 0) code = errno;
    // A partial copy is removed, otherwise it would later count as one of the newest and push out
    // a complete one.
    if (code != 0) ::unlink(path.c_str());
    return code;
}

} // namespace

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view label,
                                               std::string* error) {
    for (const std::filesystem::path& target : FreshNames(file, label)) {
        const int code = RenameNoReplace(file, target);
        // The name was taken after FreshNames listed the directory; the next one is still free to
        // try.
        if (code == EEXIST) continue;
        if (code != 0) {
            Fail(error, "cannot move '" + file.string() + "' aside: " + std::strerror(code));
            return std::nullopt;
        }
        // Pruning waits until the new copy exists, so a failed attempt costs no older copy.
        KeepNewest(file, label);
        return target;
    }
    Fail(error, "cannot move '" + file.string() + "' aside: every name for a copy is taken");
    return std::nullopt;
}

std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& file, std::string_view label,
                                               std::size_t maxBytes, std::string* error) {
    std::string readError;
    // Read once, before a name is chosen, so each attempt writes the same bytes. A file that
    // cannot be read or exceeds maxBytes ends here with no copy made.
    const std::optional<std::string> bytes = ReadWholeFile(file, maxBytes, &readError);
    if (!bytes) {
        Fail(error, "cannot copy '" + file.string() + "' aside: " + readError);
        return std::nullopt;
    }
    for (const std::filesystem::path& target : FreshNames(file, label)) {
        const int code = WriteNew(target, *bytes);
        if (code == EEXIST) continue;
        if (code != 0) {
            Fail(error, "cannot copy '" + file.string() + "' aside: " + std::strerror(code));
            return std::nullopt;
        }
        KeepNewest(file, label);
        return target;
    }
    Fail(error, "cannot copy '" + file.string() + "' aside: every name for a copy is taken");
    return std::nullopt;
}

std::vector<std::filesystem::path> AsideCopies(const std::filesystem::path& file, std::string_view label) {
    const std::string prefix = Prefix(file, label);
    std::vector<std::filesystem::path> copies;
    // With an error code, a directory that cannot be opened yields an empty list instead of an
    // exception.
    std::error_code error;
    // A bare file name has an empty parent path, which the iterator could not open; "." stands for
    // the current directory.
    const std::filesystem::path directory = file.parent_path().empty() ? "." : file.parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0 && IsRegular(entry.path()))
            copies.push_back(entry.path());
    }
    // All entries share one directory, so path order is name order and therefore age order.
    std::sort(copies.begin(), copies.end());
    return copies;
}

} // namespace Engine
