#include "content/SaveStatusBanner.h"
#include "data/SaveFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "scenario/GameplayRun.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Kestro {
namespace {

// The line across the screen while the player's progress cannot be saved: shown within a second of
// the first failed save, kept while the saves fail, gone once the retries get through.
TEST(SaveStatusScenario, ASaveThatFailsIsShownOnScreenWithinASecondAndTheRetriesCarryOn) {
    Testing::GameplayRun run;
    run.Seconds(0.5f);
    const Content::SaveStatusBanner* banner = run.world().FindObjectOfType<Content::SaveStatusBanner>();
    ASSERT_NE(banner, nullptr);
    const auto shown = [&] { return banner->m_strip->activeInHierarchy(); };
    EXPECT_FALSE(shown());
    const std::filesystem::path blocker = run.dataDir() / "product.sav.tmp";
    std::filesystem::create_directory(blocker);
    Engine::Log::StartCapture();
    run.datas().setKeyCount(2);
    EXPECT_TRUE(run.RunUntil(shown, 1.05f)) << "no line within a second of the change";
    EXPECT_EQ(banner->m_message->text(), Content::SaveStatusMessage(GameDatas::SaveStatus::Failing));
    run.Seconds(3);
    EXPECT_TRUE(shown());
    const std::string log = Engine::Log::StopCapture();
    EXPECT_NE(log.find("could not be written"), std::string::npos) << log;
    std::filesystem::remove(blocker);
    EXPECT_TRUE(run.RunUntil([&] { return !shown(); }, 1.5f)) << "the line stays after the saves get through";
    SavedDatas onDisk;
    ASSERT_EQ(SaveFile(run.dataDir() / SaveFile::kFileName).Load(onDisk), SaveFile::LoadOutcome::Loaded);
    EXPECT_EQ(onDisk.keyCount, 2);
}

} // namespace
} // namespace Kestro
