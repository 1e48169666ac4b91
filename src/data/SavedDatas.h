#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Kestro {

// One category's ownership: the worn item and the unlocked items, in the order they were unlocked.
struct UnlockableContentData {
    int currentUnlockableContentID = 0;
    std::optional<std::vector<int>> unlockedContentList = std::vector<int>{0};
    bool operator==(const UnlockableContentData&) const = default;
};

// The saved record. The order of the fields is the order of the keys in the save file.
struct SavedDatas {
    std::uint32_t lastApplicationLaunchTime = 0;
    std::uint32_t consecutiveDaysLaunches = 0;
    std::uint32_t lastApplicationQuitTime = 0;
    std::uint32_t firstApplicationLaunchTime = 0;
    std::uint32_t sessionCount = 0;
    std::uint32_t lifeTimeCollect = 0;
    int ratePromptShown = 0;
    bool fakeRVRetryUsed = false;
    bool fakeRVclaimMultiplierUsed = false;
    std::string playerName = "PLAYER";
    std::uint64_t softCurrency = 0;
    std::uint64_t hardCurrency = 0;
    int keyCount = 0;
    float levelGiftProgression = 0;
    bool haveGotFirstChestSkin = false;
    std::uint32_t lastDailyGiftDate = 0;
    int levelProgression = 0;
    int postGameLevelDoneCount = 0;
    int totalLevelDoneCount = 0;
    bool haveCompleteTutorial = false;
    std::optional<std::vector<UnlockableContentData>> unlockableContentDataList; // absent until repaired

    bool operator==(const SavedDatas&) const = default;
};

} // namespace Kestro
