/*
 * Checks what is on disk after the game process is ended from outside. Each test starts the binary
 * with the bot playing, polls the save file until it shows a won level, sends a signal, waits for
 * the process and reads the file again. SIGKILL leaves no chance to save, so the win must already
 * be stored; the other signals must lead to a normal exit that also records the time of quitting.
 */
#include "data/SavedDatasJson.h"
#include "data/TestContent.h"
#include "platform/storage/SaveStream.h"
#include "scenario/GameProcess.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace Kestro {
namespace {

using Testing::ReadBytes;

// The record the file holds now, if it holds a whole one.
std::optional<SavedDatas> ReadRecord(const std::filesystem::path& file) {
    std::string text;
    // A record counts only if it decodes, can be read and has no rejected part, so a damaged file
    // gives no record and not one filled with defaults.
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
        if (Testing::GameBinary().empty()) GTEST_SKIP() << "FROSTSHOT_BINARY is not set";
    }
    // Headless and without a budget, so only a signal ends it.
    std::vector<std::string> Unbounded() const {
        return {"--headless", "--autoplay", "--seed",
                "3",          "--data-dir", (directory.path() / "data").string()};
    }
    // Watches the file while the bot plays until it shows a won level; the run is not asked to save.
    bool WaitForAWonLevelOnDisk() {
        // The steady clock is not moved by changes to the system time, so the limit stays at 60
        // seconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::optional<SavedDatas> record = ReadRecord(save());
            if (record && record->totalLevelDoneCount > 0) return true;
            // The short pause lets the signal follow closely on the first save that shows the win.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
};

TEST_F(ProcessEndScenario, AKilledRunKeepsTheLevelItWon) {
    Testing::GameProcess game(Unbounded(), directory.path() / "output.txt");
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(WaitForAWonLevelOnDisk()) << output();
    // This signal cannot be caught, so no quit code can run and write the record checked below.
    game.Signal(SIGKILL);
    const int status = game.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const std::optional<SavedDatas> record = ReadRecord(save());
    ASSERT_TRUE(record);
    EXPECT_GE(record->levelProgression, 1);
    EXPECT_GE(record->totalLevelDoneCount, 1);
}

// The parameter is the number of the signal to send.
class ProcessStopScenario : public ProcessEndScenario, public testing::WithParamInterface<int> {};

TEST_P(ProcessStopScenario, AStopRequestEndsTheRunAsAQuitThatSaves) {
    Testing::GameProcess game(Unbounded(), directory.path() / "output.txt");
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(WaitForAWonLevelOnDisk()) << output();
    game.Signal(GetParam());
    const int status = game.Wait();
    // WTERMSIG has a meaning only for a process ended by a signal, and the message is built only
    // when the exit was not a normal one.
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
                             // gtest needs a different name for each case. The last branch takes
                             // whatever is left, so a further signal needs a branch of its own.
                             return info.param == SIGTERM  ? "Terminate"
                                    : info.param == SIGINT ? "Interrupt"
                                                           : "HangUp";
                         });

} // namespace
} // namespace Kestro
