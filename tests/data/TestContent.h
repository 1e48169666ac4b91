/*
 * Builds throwaway game state for tests: a private directory on disk, a generated catalogue and
 * player data on top of both. TestContent ties the pieces together. It points the data directory
 * at its own temporary folder, loads the preferences from there, fills the catalogue, and creates
 * the player data last. The byte helpers let a test plant or inspect raw files in that folder,
 * whose whole content goes when its owner does.
 */
#pragma once

#include "core/GameAssets.h"
#include "core/GameConfig.h"
#include "data/GameDatas.h"
#include "platform/audio/SilentMixer.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <vector>

namespace Kestro::Testing {

// The keys of the save record in declaration order, as the file must hold them.
inline const std::vector<std::string> kSavedKeysInOrder = {"lastApplicationLaunchTime",
                                                           "consecutiveDaysLaunches",
                                                           "lastApplicationQuitTime",
                                                           "firstApplicationLaunchTime",
                                                           "sessionCount",
                                                           "lifeTimeCollect",
                                                           "ratePromptShown",
                                                           "fakeRVRetryUsed",
                                                           "fakeRVclaimMultiplierUsed",
                                                           "playerName",
                                                           "softCurrency",
                                                           "hardCurrency",
                                                           "keyCount",
                                                           "levelGiftProgression",
                                                           "haveGotFirstChestSkin",
                                                           "lastDailyGiftDate",
                                                           "levelProgression",
                                                           "postGameLevelDoneCount",
                                                           "totalLevelDoneCount",
                                                           "haveCompleteTutorial",
                                                           "unlockableContentDataList"};

// A fresh private data directory for one test (made by mkdtemp, so no one else's), removed afterwards.
class TempDirectory {
public:
    // mkdtemp replaces the six trailing X characters inside the buffer it is given, so the pattern
    // must be a mutable string and holds the real directory name after the call. A null result
    // throws, so no test goes on with an empty path.
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "frostshot-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
        m_path = pattern;
    }
    // The destructor deletes the directory, so a copy would remove it while the other object still
    // used it. Deleting the copy operations also leaves the class without implicit moves.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    ~TempDirectory() {
        // With the error_code overload a file system error is not thrown out of the destructor. A
        // directory that cannot be removed is left behind without a message.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Replaces any earlier content. Binary mode keeps line endings and zero bytes exactly as given.
inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened gives an empty string, the same result as an empty file.
inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline UnlockableContentInfo MakeCategory(UnlockableContentType type, std::initializer_list<ClaimType> claims,
                                          int firstPrice = 100, int classicPrice = 300) {
    UnlockableContentInfo category;
    category.unlockableContentType = type;
    category.firstBuyPrice = firstPrice;
    category.classicBuyPrice = classicPrice;
    int index = 0;
    for (ClaimType claim : claims) {
        UnlockableContent item;
        // The type number and a running index keep ids distinct across categories: the third claim
        // of type 1 becomes "item1_2".
        item.id = "item" + std::to_string(static_cast<int>(type)) + "_" + std::to_string(index++);
        item.claimType = claim;
        category.unlockableContentArray.push_back(item);
    }
    // Runs after the loop because it works on the items already in the array.
    category.CopyTypeToItems();
    return category;
}

// A small catalogue and configuration, a silent mixer, and player data over a fresh data directory.
struct TestContent {
    // Declared first so that it is destroyed last, after the player data and everything else that
    // may use the folder.
    TempDirectory directory;
    std::shared_ptr<GameConfig> config = std::make_shared<GameConfig>();
    std::shared_ptr<GameAssets> assets = std::make_shared<GameAssets>();
    Engine::SilentMixer mixer;
    std::shared_ptr<GameDatas> datas;

    explicit TestContent(int categoryCount = 3) {
        Engine::DataDirectory::Set(directory.path());
        Engine::Preferences::Load();
        using enum ClaimType;
        for (int type = 0; type < categoryCount; ++type)
            assets->unlockableContentInfoArray.push_back(
                MakeCategory(static_cast<UnlockableContentType>(type), {Shop, Shop, RV, Shop, Mission}));
        assets->themes.resize(3);
        // The assets keep a plain pointer to a member of this object, so a shared copy of them
        // must not use the mixer once the TestContent is gone.
        assets->audioMixer = &mixer;
        // The player data is built from the finished catalogue and the loaded preferences, so this
        // has to stay the last step.
        datas = std::make_shared<GameDatas>(*config, *assets);
    }

    std::filesystem::path savePath() const { return directory.path() / "product.sav"; }
};

} // namespace Kestro::Testing
