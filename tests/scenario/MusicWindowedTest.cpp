// The game in a real window playing into a file through the sound library's disk driver: the menu's music
// reaches the device that opens beside the first frames, and the music setting silences it.
#include "data/PlayerPrefDatas.h"
#include "scenario/GameProcess.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Kestro::Testing::GameProcess;
using Kestro::Testing::TempDirectory;

// The format the recording is read as: interleaved floats, so one second is 48000 * 2 = 96000
// samples.
constexpr int kRate = 48000;
constexpr int kChannels = 2;

// Reads floats in the machine's own byte order until a read falls short, which drops a partial
// last sample. A file that cannot be opened gives an empty vector.
std::vector<float> ReadSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
        samples.push_back(sample);
    return samples;
}

// The loudness of the last `seconds` of the recording.
double TailRms(const std::vector<float>& samples, double seconds) {
    // Clamped to what was recorded, so a short file is measured whole and an empty one gives 0.
    // Half a second is 48000 samples over both channels.
    const std::size_t count = std::min(samples.size(), std::size_t(seconds * kRate * kChannels));
    double sum = 0;
    for (std::size_t i = samples.size() - count; i < samples.size(); ++i)
        sum += double(samples[i]) * samples[i];
    return count ? std::sqrt(sum / double(count)) : 0;
}

class MusicWindowedTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("FROSTSHOT_WINDOW_TESTS"))
            GTEST_SKIP() << "needs a display; set FROSTSHOT_WINDOW_TESTS";
        if (Kestro::Testing::GameBinary().empty()) GTEST_SKIP() << "runs the game binary under CTest";
    }

    // Two seconds of the main menu, heard through the disk driver.
    std::vector<float> RecordMenu(const char* preferences) {
        std::filesystem::create_directories(m_dir.path() / "data");
        // With a null pointer no file is written, and the game starts on its default preferences.
        if (preferences) Kestro::Testing::WriteBytes(m_dir.path() / "data" / "prefs.json", preferences);
        const std::filesystem::path recording = m_dir.path() / "sound.raw";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
        // The child takes over the environment when it starts, so the driver variables are set
        // before this and removed only once it has exited.
        GameProcess game({"--frames", "150", "--data-dir", (m_dir.path() / "data").string()},
                         m_dir.path() / "run.log");
        const int code = game.ExitCode();
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        EXPECT_EQ(code, 0) << Kestro::Testing::ReadBytes(m_dir.path() / "run.log");
        return ReadSamples(recording);
    }

    TempDirectory m_dir;
};

TEST_F(MusicWindowedTest, TheMenuPlaysMusicOnceTheDeviceIsOpenAndNoneWithMusicOff) {
    const std::vector<float> withMusic = RecordMenu(nullptr);
    ASSERT_GT(withMusic.size(), std::size_t(kRate * kChannels)) << "less than a second was heard";
    // Only the end is measured, because the start may be silent until the device has opened.
    EXPECT_GT(TailRms(withMusic, 0.5), 0.005) << "the menu is silent with the music on";

    const std::string musicOff =
        std::string("{\"") + Kestro::PlayerPrefDatas::PlayerPrefKey::MusicVolume + "\": 0.0}";
    const std::vector<float> withoutMusic = RecordMenu(musicOff.c_str());
    // An empty recording would also have a loudness of 0, so the length is checked before silence
    // is accepted.
    ASSERT_GT(withoutMusic.size(), std::size_t(kRate * kChannels));
    EXPECT_LT(TailRms(withoutMusic, 0.5), 0.0005) << "the music plays although the setting is off";
}

} // namespace
