#include "data/SavedDatasJson.h"
#include "data/TestContent.h"
#include "platform/storage/SaveStream.h"
#include "scenario/GameProcess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <unistd.h>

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

// A pipe the game's log goes into; the test holds the reading end and closes it when it likes.
class LogPipe {
public:
    LogPipe() {
        if (::pipe2(m_ends, O_CLOEXEC) != 0) m_ends[0] = m_ends[1] = -1;
    }
    ~LogPipe() {
        CloseReader();
        CloseWriter();
    }
    bool open() const { return m_ends[0] >= 0; }
    int writer() const { return m_ends[1]; }
    // The parent keeps only the reading end, so the reader is gone once it closes that.
    void CloseWriter() { Close(m_ends[1]); }
    void CloseReader() { Close(m_ends[0]); }
    // Reads up to the end of the first line, as `head -n1` does.
    std::string ReadLine() {
        std::string line;
        char c = 0;
        while (line.find('\n') == std::string::npos && ::read(m_ends[0], &c, 1) == 1)
            line += c;
        return line;
    }

private:
    static void Close(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    int m_ends[2] = {-1, -1};
};

Testing::GameProcessLimits LogTo(const LogPipe& log) {
    Testing::GameProcessLimits limits;
    limits.outputDescriptor = log.writer();
    return limits;
}

// A closed terminal with the log through `| tee`: the reader dies, then the hang-up reaches the game.
TEST_F(ProcessEndScenario, AHangUpWithTheLogsReaderGoneSavesEveryTime) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::filesystem::remove_all(directory.path() / "data");
        LogPipe log;
        ASSERT_TRUE(log.open());
        Testing::GameProcess game(Unbounded(), {}, LogTo(log));
        ASSERT_TRUE(game.started());
        log.CloseWriter();
        ASSERT_TRUE(WaitForAWonLevelOnDisk()) << "attempt " << attempt;
        log.CloseReader();
        game.Signal(SIGHUP);
        const int status = game.Wait();
        ASSERT_TRUE(WIFEXITED(status)) << "attempt " << attempt << ": ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "attempt " << attempt;
        const std::optional<SavedDatas> record = ReadRecord(save());
        ASSERT_TRUE(record) << "attempt " << attempt;
        EXPECT_NE(record->lastApplicationQuitTime, 0u) << "attempt " << attempt << ": the quit did not save";
    }
}

// `frostshot ... 2>&1 | head -n1`: the lines after the reader has gone go nowhere and the run plays its
// budget out. The reader leaves after the first line, or before any (so that no line can reach the pipe
// before it goes).
TEST_F(ProcessEndScenario, ALogWhoseReaderHasGoneLetsTheRunEndAsAsked) {
    for (const bool readFirstLine : {true, false}) {
        SCOPED_TRACE(readFirstLine ? "reader gone after one line" : "reader gone at once");
        const std::filesystem::path data = directory.path() / (readFirstLine ? "one-line" : "none");
        std::filesystem::create_directories(data);
        // Entries it skips make the game log more than one line as it starts.
        Testing::WriteBytes(data / "prefs.json", R"({"a": true, "b": null, "c": [1]})");
        LogPipe log;
        ASSERT_TRUE(log.open());
        if (!readFirstLine) log.CloseReader();
        Testing::GameProcess game({"--headless", "--frames", "120", "--data-dir", data.string()}, {},
                                  LogTo(log));
        ASSERT_TRUE(game.started());
        log.CloseWriter();
        if (readFirstLine) {
            EXPECT_FALSE(log.ReadLine().empty());
        }
        log.CloseReader();
        const int status = game.Wait();
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const std::optional<SavedDatas> record = ReadRecord(data / "product.sav");
        ASSERT_TRUE(record);
        EXPECT_EQ(record->sessionCount, 1u);
    }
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
