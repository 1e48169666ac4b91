/*
 * Replaces files so that a reader finds either the old content or the new, and reads files within
 * a size limit. A write goes to a temporary beside the target, is flushed if asked, and is then
 * renamed over the target; the directory is flushed last, because the rename has to exist before
 * it can be made durable. Problems travel upwards as errno values or as false with a text in the
 * optional error string. Reading opens first and inspects the open descriptor, so the checks and
 * the bytes concern the same file.
 */
#include "platform/storage/AtomicFile.h"

#include "platform/storage/DurableWrites.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

// Returns false at all times, so that a failing caller can report and leave in one return
// statement.
bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// Takes the errno value as an argument, so a caller can save it before a clean-up call changes
// errno.
std::string Describe(const char* what, const std::filesystem::path& path, int code) {
    return std::string(what) + " '" + path.string() + "': " + std::strerror(code);
}

// Closes the descriptor when the scope ends, whatever path it leaves by.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Returns the errno of a failed close, 0 when it went well.
    int Close() {
        if (m_fd < 0) return 0;
        const int result = ::close(m_fd);
        // Forgotten even when close fails: the number may be handed out again at once, and a
        // second close from the destructor could hit somebody else's file.
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

int WriteAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // write may accept fewer bytes than offered; the loop goes on from where it stopped.
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

// The rename is durable only once the directory entry itself reaches the disk.
int FlushDirectory(const std::filesystem::path& directory) {
    // A path without a folder part has an empty parent, which means the current directory.
    FileDescriptor fd(
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) return errno;
    return ::fsync(fd.get()) == 0 ? 0 : errno;
}

// What the new file's permissions are: those of the file it replaces, else the given ones.
struct Permissions {
    mode_t mode;
    bool kept;
};

// Only a regular file is replaced: a link, a folder or a device in its place is not ours to remove.
bool ReplaceablePermissions(const std::filesystem::path& path, mode_t newFileMode, Permissions& out,
                            std::string* error) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        // Only a missing file counts as a new one. Any other failure leaves unknown what is there,
        // so the write is refused.
        if (errno != ENOENT) return Fail(error, Describe("cannot inspect", path, errno));
        out = {newFileMode, false};
        return true;
    }
    if (!S_ISREG(info.st_mode))
        return Fail(error, "cannot replace '" + path.string() + "': not a regular file (left as it is)");
    // The mask drops the file type bits and keeps the permissions with the set-id and sticky bits.
    out = {static_cast<mode_t>(info.st_mode & 07777), true};
    return true;
}

bool WriteTemporary(const std::filesystem::path& temporary, std::string_view bytes, bool flushToDisk,
                    Permissions permissions, std::string* error) {
    // A leftover from a crash (or a link planted in its place) is removed, never written through.
    ::unlink(temporary.c_str());
    FileDescriptor fd(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, permissions.mode));
    if (!fd.valid()) return Fail(error, Describe("cannot create", temporary, errno));
    // The creation mask applies to new files only; a rewrite keeps exactly what the file had.
    if (permissions.kept && ::fchmod(fd.get(), permissions.mode) != 0)
        return Fail(error, Describe("cannot set the permissions of", temporary, errno));
    if (const int code = WriteAll(fd.get(), bytes))
        return Fail(error, Describe("cannot write", temporary, code));
    if (flushToDisk && ::fsync(fd.get()) != 0) return Fail(error, Describe("cannot flush", temporary, errno));
    // Closed by hand because a file system may report a failed write only at close, and the
    // destructor would drop that code. It has to be known before the rename replaces the old file.
    if (const int code = fd.Close()) return Fail(error, Describe("cannot close", temporary, code));
    return true;
}

} // namespace

std::filesystem::path AtomicTemporaryPath(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    // "save.dat" becomes "save.dat.tmp" in the same folder, since rename cannot cross file
    // systems. The fixed name lets the next write find and remove a leftover.
    temporary += ".tmp";
    return temporary;
}

namespace {
std::uint64_t g_atomicWrites = 0;
}

std::uint64_t AtomicWritesSoFar() {
    return g_atomicWrites;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error,
                         bool flushToDisk, unsigned newFileMode) {
    // Counts attempts, so writes that fail below are included.
    ++g_atomicWrites;
    // A path ending in a slash, such as "saves/", has an empty file name.
    if (path.filename().empty()) return Fail(error, "cannot write '" + path.string() + "': not a file name");
    Permissions permissions{};
    if (!ReplaceablePermissions(path, static_cast<mode_t>(newFileMode), permissions, error)) return false;
    const std::filesystem::path temporary = AtomicTemporaryPath(path);
    if (!WriteTemporary(temporary, bytes, flushToDisk, permissions, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // Saved first, because the unlink below may overwrite errno.
        const int code = errno;
        ::unlink(temporary.c_str());
        return Fail(error, Describe("cannot replace", path, code));
    }
    // The new content is already in place here. A failure from this point on means that its
    // durability is unconfirmed, not that the old file was kept. Notify is reached only after both
    // the file and its directory were flushed.
    if (flushToDisk) {
        if (const int code = FlushDirectory(path.parent_path()))
            return Fail(error, Describe("cannot flush the directory of", path, code));
        DurableWrites::Notify();
    }
    return true;
}

std::filesystem::path CreatePrivateTemporaryDirectory(std::string_view prefix) {
    // mkdtemp replaces the six X characters in this buffer, so it must be a writable string, and
    // afterwards it holds the path of the folder created. That folder is open to its owner only.
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error(Describe("cannot create a temporary directory", pattern, errno));
    return pattern;
}

// Nothing returned means no problem, and a missing file counts as none. The texts are sentence
// endings, for a caller to put the file's name before.
std::optional<std::string> UnusableFileProblem(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return std::nullopt;
        return std::string("cannot be inspected: ") + std::strerror(errno);
    }
    if (S_ISLNK(info.st_mode)) return std::string("is a symbolic link, which the game does not follow");
    if (!S_ISREG(info.st_mode)) return std::string("is not a regular file");
    // The entry may change between lstat and open: O_NOFOLLOW refuses a link that appeared
    // meanwhile, and O_NONBLOCK keeps a pipe from stalling the open.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) return std::string("cannot be opened: ") + std::strerror(errno);
    return std::nullopt;
}

namespace {
// Expects a mode already known not to be a regular file; whatever is no folder, pipe or socket is
// called a device.
std::string KindOfNonRegular(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "a device";
}

RegularFileRead Refused(RegularFileRead::Problem problem, int code = 0, std::string instead = {}) {
    RegularFileRead result;
    result.problem = problem;
    result.errorCode = code;
    result.foundInstead = std::move(instead);
    return result;
}
} // namespace

RegularFileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    using Problem = RegularFileRead::Problem;
    // Unlike UnusableFileProblem, this follows symbolic links. O_NONBLOCK lets a pipe without a
    // writer open at once, so it can be refused below instead of hanging.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) return Refused(Problem::CannotOpen, errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return Refused(Problem::CannotRead, errno);
    if (!S_ISREG(info.st_mode)) return Refused(Problem::NotRegular, 0, KindOfNonRegular(info.st_mode));
    // Checked before the buffer is sized, so a huge file costs no memory.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return Refused(Problem::TooLarge);
    std::string content;
    content.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    // Read one byte past the expected end so a file that grew meanwhile is still bounded.
    char probe = 0;
    for (;;) {
        // Reads fill the buffer first and then go to the probe. For a file of 10 bytes, the 10 are
        // read, then one more byte is asked for; a result of 0 confirms the end.
        char* target = got < content.size() ? content.data() + got : &probe;
        const std::size_t room = got < content.size() ? content.size() - got : 1;
        const ssize_t n = ::read(fd.get(), target, room);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Refused(Problem::CannotRead, errno);
        }
        if (n == 0) break;
        if (got >= content.size()) {
            // With maxBytes 4 and a file that grew from 4 to 5 bytes, the fifth lands in the probe
            // and the read is refused. Below the limit, the extra bytes are appended one at a
            // time.
            if (content.size() >= maxBytes) return Refused(Problem::TooLarge);
            content.push_back(probe);
            ++got;
            continue;
        }
        got += static_cast<std::size_t>(n);
    }
    // A file that shrank during the read ends early; the unread zero bytes at the tail are cut
    // off.
    content.resize(got);
    RegularFileRead result;
    result.bytes = std::move(content);
    return result;
}

// Turns the problem kinds of ReadRegularFile into messages. On success the error string is left
// untouched, so callers must test the result and not the text.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                                         std::string* error) {
    using Problem = RegularFileRead::Problem;
    RegularFileRead read = ReadRegularFile(path, maxBytes);
    switch (read.problem) {
    case Problem::None:
        return std::move(read.bytes);
    case Problem::CannotOpen:
        Fail(error, Describe("cannot open", path, read.errorCode));
        break;
    case Problem::CannotRead:
        Fail(error, Describe("cannot read", path, read.errorCode));
        break;
    case Problem::NotRegular:
        Fail(error, "cannot read '" + path.string() + "': not a regular file");
        break;
    case Problem::TooLarge:
        Fail(error,
             "cannot read '" + path.string() + "': larger than " + std::to_string(maxBytes) + " bytes");
        break;
    }
    return std::nullopt;
}

} // namespace Engine
