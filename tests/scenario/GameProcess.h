#pragma once

#include "data/TestContent.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Kestro::Testing {

// The game binary the tests run, from the build (empty when the test runs outside CTest).
inline std::filesystem::path GameBinary() {
    const char* path = std::getenv("FROSTSHOT_BINARY");
    return path ? std::filesystem::path(path) : std::filesystem::path();
}

// How the child is started, beyond its arguments.
struct GameProcessLimits {
    std::optional<uid_t> user;           // run as this user (the tests may run as root, who opens anything)
    std::optional<rlim_t> fileSizeLimit; // largest file it may write, as `ulimit -f` sets it
    int outputDescriptor = -1;           // write the terminal output here (a pipe's end) instead of the file
};

// The game as a separate process; its terminal output goes to `output`.
class GameProcess {
public:
    GameProcess(const std::vector<std::string>& arguments, const std::filesystem::path& output,
                GameProcessLimits limits = {}, const std::filesystem::path& binary = GameBinary()) {
        std::vector<std::string> line = {binary.string()};
        line.insert(line.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : line)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const std::string outputPath = output.string();
        m_pid = ::fork();
        if (m_pid == 0) {
            // Only calls that are safe between fork and exec.
            const int fd = limits.outputDescriptor >= 0
                               ? limits.outputDescriptor
                               : ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            if (fd >= 0) {
                ::dup2(fd, 1);
                ::dup2(fd, 2);
            }
            if (limits.fileSizeLimit) {
                const rlimit limit{*limits.fileSizeLimit, *limits.fileSizeLimit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            if (limits.user && (::setgid(*limits.user) != 0 || ::setuid(*limits.user) != 0)) ::_exit(125);
            ::execv(argv[0], argv.data());
            ::_exit(126);
        }
    }
    ~GameProcess() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            Wait();
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return m_pid > 0; }
    void Signal(int signal) const { ::kill(m_pid, signal); }
    // The raw wait status once the process has ended.
    int Wait() {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return status;
    }
    // The exit code, or -1 when a signal ended it.
    int ExitCode() {
        const int status = Wait();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
};

// Runs a headless game of a few frames to its end; its exit code, or -1 when a signal ended it.
inline int RunGameToEnd(const std::filesystem::path& dataDir, const std::filesystem::path& output,
                        GameProcessLimits limits = {}, int frames = 90) {
    GameProcess game({"--headless", "--frames", std::to_string(frames), "--data-dir", dataDir.string()},
                     output, limits);
    return game.ExitCode();
}

} // namespace Kestro::Testing
