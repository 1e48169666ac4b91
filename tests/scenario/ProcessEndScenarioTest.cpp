#include "data/SavedDatasJson.h"
#include "data/TestContent.h"
#include "platform/storage/SaveStream.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Kestro {
namespace {

using Testing::ReadBytes;

// The game as a separate process, headless and without a budget, so only a signal ends it.
class GameProcess {
public:
    GameProcess(const std::filesystem::path& dataDir, const std::filesystem::path& output) {
        const char* binary = std::getenv("FROSTSHOT_BINARY");
        std::vector<std::string> arguments = {binary, "--headless", "--autoplay",    "--seed",
                                              "3",    "--data-dir", dataDir.string()};
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        if (posix_spawn(&m_pid, binary, &files, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~GameProcess() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            Wait();
        }
    }
    bool started() const { return m_pid > 0; }
    void Signal(int signal) const { ::kill(m_pid, signal); }
    // The raw wait status once the process has ended.
    int Wait() {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return status;
    }

private:
    pid_t m_pid = -1;
};

// The record the file holds now, if it holds a whole one.
std::optional<SavedDatas> ReadRecord(const std::filesystem::path& file) {
    std::string text;
    if (!Engine::DecodeStringStream(ReadBytes(file), text)) return std::nullopt;
    SavedDatas record;
    const SavedDatasReadResult result = ReadSavedDatasJson(text, record);
    if (!result.readable || !result.rejected.empty()) return std::nullopt;
    return record;
}

class ProcessEndScenario : public testing::Test {
protected:
    Testing::TempDirectory directory;
    std::filesystem::path save() const { return directory.path() / "data" / "product.sav"; }
    std::string output() const { return ReadBytes(directory.path() / "output.txt"); }

    void SetUp() override {
        if (!std::getenv("FROSTSHOT_BINARY")) GTEST_SKIP() << "FROSTSHOT_BINARY is not set";
    }
    // Watches the file while the bot plays until it shows a won level; the run is not asked to save.
    bool WaitForAWonLevelOnDisk() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::optional<SavedDatas> record = ReadRecord(save());
            if (record && record->totalLevelDoneCount > 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
};

TEST_F(ProcessEndScenario, AKilledRunKeepsTheLevelItWon) {
    GameProcess game(directory.path() / "data", directory.path() / "output.txt");
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(WaitForAWonLevelOnDisk()) << output();
    game.Signal(SIGKILL);
    const int status = game.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const std::optional<SavedDatas> record = ReadRecord(save());
    ASSERT_TRUE(record);
    EXPECT_GE(record->levelProgression, 1);
    EXPECT_GE(record->totalLevelDoneCount, 1);
}

class ProcessStopScenario : public ProcessEndScenario, public testing::WithParamInterface<int> {};

TEST_P(ProcessStopScenario, AStopRequestEndsTheRunAsAQuitThatSaves) {
    GameProcess game(directory.path() / "data", directory.path() / "output.txt");
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(WaitForAWonLevelOnDisk()) << output();
    game.Signal(GetParam());
    const int status = game.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << output();
    const std::optional<SavedDatas> record = ReadRecord(save());
    ASSERT_TRUE(record);
    // Only the quit records the time of leaving.
    EXPECT_NE(record->lastApplicationQuitTime, 0u);
    EXPECT_GE(record->totalLevelDoneCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, ProcessStopScenario, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == SIGTERM  ? "Terminate"
                                    : info.param == SIGINT ? "Interrupt"
                                                           : "HangUp";
                         });

} // namespace
} // namespace Kestro
