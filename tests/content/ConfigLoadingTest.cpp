/*
 * Checks how the game's configuration and catalogue are loaded from disk, both for good data and
 * for data that must be refused. A test starts from parsed copies of the two shipped documents,
 * edits them in memory, then has the fixture write them beside the levels in a temporary directory
 * and run the loader there. Refusals must arrive as Engine::DataError, whose text is compared by
 * substring. Input that a parsed document cannot hold, such as broken JSON, is written to the
 * directory as raw text instead.
 */
#include "content/GameSetup.h"
#include "core/GameAssets.h"
#include "core/GameConfig.h"
#include "data/TestContent.h"
#include "platform/core/Errors.h"
#include "platform/storage/AssetDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Kestro {
namespace {

using Json = nlohmann::ordered_json;
using Testing::ReadBytes;
using Testing::WriteBytes;

// The shipped files, changed by one edit, in a directory of their own.
class ConfigLoadingTest : public testing::Test {
protected:
    Testing::TempDirectory directory;
    // GoogleTest builds a new fixture for each test, so edits to these two documents do not leak
    // into the next test. Within one test they stay until put back.
    Json config = Json::parse(ReadBytes(Engine::AssetDirectory::path() / "config.json"));
    Json catalogue = Json::parse(ReadBytes(Engine::AssetDirectory::path() / "catalogue.json"));

    // May be called repeatedly in one test: both JSON files are overwritten from the members, and
    // skip_existing lets the level copy pass over what an earlier call left, where a plain copy
    // would fail on the existing files.
    Content::GameContent Load() {
        WriteBytes(directory.path() / "config.json", config.dump(2));
        WriteBytes(directory.path() / "catalogue.json", catalogue.dump(2));
        // The game needs its levels too; these tests change only the two files above.
        std::filesystem::copy(Engine::AssetDirectory::path() / "levels", directory.path() / "levels",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::skip_existing);
        return Content::LoadGameContent(directory.path());
    }
    // Turns a refusal into its message. Only Engine::DataError is caught, so any other exception
    // escapes and fails the test.
    std::string LoadError() {
        try {
            Load();
        } catch (const Engine::DataError& error) {
            return error.what();
        }
        // This text holds none of the file names looked for, so a mistake that the loader accepts
        // fails the comparison.
        return "no error";
    }
};

TEST_F(ConfigLoadingTest, TheShippedFilesLoadWithTheContentTheGameNeeds) {
    Content::GameContent content = Load();
    const GameAssets& assets = *content.assets;
    EXPECT_GE(assets.themes.size(), 3u);
    // Fatal on a mismatch, because the loop below indexes three categories.
    ASSERT_EQ(assets.unlockableContentInfoArray.size(), 3u);
    using enum UnlockableContentInstantiationType;
    // Position decides the kind: category 0 must be ON_CHARACTER, 1 FREE_ITEM and 2 FX.
    const UnlockableContentInstantiationType kinds[] = {ON_CHARACTER, FREE_ITEM, FX};
    for (int type = 0; type < 3; ++type) {
        const UnlockableContentInfo& category = assets.unlockableContentInfoArray[type];
        EXPECT_EQ(category.unlockableContentInstantiationType, kinds[type]);
        EXPECT_GE(category.unlockableContentArray.size(), 8u);
        EXPECT_LE(category.unlockableContentArray.size(), 12u);
        int shop = 0;
        for (const UnlockableContent& item : category.unlockableContentArray) {
            EXPECT_EQ(item.unlockableContentType, static_cast<UnlockableContentType>(type));
            shop += item.claimType == ClaimType::Shop ? 1 : 0;
        }
        // More than half must be shop items, and exactly half is not enough: of 8 items, 4 give 8
        // > 8 and fail, while 5 give 10 > 8 and pass.
        EXPECT_GT(shop * 2, static_cast<int>(category.unlockableContentArray.size()));
    }
    EXPECT_GE(content.config->ui.chestSmallCoinsGainArray.size(), 8u);
    EXPECT_FALSE(content.config->ui.bonusCardGemSmallRewardAvailableArray.empty());
    EXPECT_FALSE(content.config->ui.bonusCardGemBigRewardAvailableArray.empty());
}

TEST_F(ConfigLoadingTest, MissingFieldsKeepTheirDefaults) {
    config = Json::object();
    // A list of fewer than eight amounts is refused, as a case further down shows, so this one is
    // supplied at the minimum length. The values checked below are absent from the file and must
    // come from the defaults.
    config["ui"]["chestSmallCoinsGainArray"] = {1, 2, 3, 4, 5, 6, 7, 8};
    const Content::GameContent content = Load();
    const GameConfig& loaded = *content.config;
    EXPECT_EQ(loaded.application.targetFrameRate, 60);
    EXPECT_EQ(loaded.ui.softGainWithFreeRV, 250u);
    EXPECT_FLOAT_EQ(loaded.ui.bonusCardItemDropRate, 0.2f);
    EXPECT_EQ(loaded.meta.dailySoftCurrencyGiftValue, 500u);
    EXPECT_EQ(loaded.selectedTheme, -1);
}

// One row of the table below. edit breaks the valid documents in place; file, field and expected
// are pieces the message must contain. edit receives both documents because one can depend on the
// other, as selectedTheme does on the number of themes.
struct BadFileCase {
    const char* name;
    std::function<void(Json& config, Json& catalogue)> edit;
    const char* file;
    const char* field;
    const char* expected;
};

TEST_F(ConfigLoadingTest, EachMistakeStopsTheStartWithOneMessageNamingFileFieldAndExpectation) {
    // Several rows sit at or past a limit: 5000000000 exceeds 4294967295, the largest unsigned
    // 32-bit value, and selectedTheme set to themes.size() is the first index past the end, so 3
    // when there are 3 themes.
    const BadFileCase cases[] = {
        {"wrong type", [](Json& c, Json&) { c["application"]["enableShop"] = "yes"; }, "config.json",
         "application.enableShop", "true or false"},
        {"string for a number", [](Json& c, Json&) { c["meta"]["levelEarning"] = "100"; }, "config.json",
         "meta.levelEarning", "an integer"},
        {"beyond 32 bits", [](Json& c, Json&) { c["meta"]["levelEarning"] = 5000000000LL; }, "config.json",
         "meta.levelEarning", "an integer from 0"},
        {"unknown enumerator",
         [](Json&, Json& k) {
             k["unlockableContentInfoArray"][1]["unlockableContentArray"][0]["claimType"] = "Gift";
         },
         "catalogue.json", "unlockableContentInfoArray[1].unlockableContentArray[0].claimType", "\"Shop\""},
        {"selected theme out of range", [](Json& c, Json& k) { c["selectedTheme"] = k["themes"].size(); },
         "config.json", "selectedTheme", "below"},
        {"category out of place",
         [](Json&, Json& k) {
             // Both categories stay valid in themselves; only their order is wrong, so the error
             // must name slot 0 and the type that belongs there.
             std::swap(k["unlockableContentInfoArray"][0], k["unlockableContentInfoArray"][1]);
         },
         "catalogue.json", "unlockableContentInfoArray[0].unlockableContentType", "\"TYPE1\""},
        {"negative price", [](Json&, Json& k) { k["unlockableContentInfoArray"][2]["classicBuyPrice"] = -1; },
         "catalogue.json", "unlockableContentInfoArray[2].classicBuyPrice", "from 0"},
        {"missing price", [](Json&, Json& k) { k["unlockableContentInfoArray"][1].erase("firstBuyPrice"); },
         "catalogue.json", "unlockableContentInfoArray[1].firstBuyPrice",
         "an integer from 0 to 1000000000 (the field is missing)"},
        {"too few chest amounts",
         [](Json& c, Json&) {
             c["ui"]["chestSmallCoinsGainArray"] = {10, 20, 30};
         },
         "config.json", "ui.chestSmallCoinsGainArray", "8 to"},
        {"empty bonus table",
         [](Json& c, Json&) {
             c["application"]["enableBonusCardPanel"] = true; // the tables count only with the cards on
             c["ui"]["bonusCardGemBigRewardAvailableArray"] = Json::array();
         },
         "config.json", "ui.bonusCardGemBigRewardAvailableArray", "1 to"},
        {"misspelt field", [](Json& c, Json&) { c["meta"]["levelEarnign"] = 5; }, "config.json",
         "meta.levelEarnign", "unknown field"},
        {"first chest item missing", [](Json& c, Json&) { c["ui"]["firstChestItemIndex"] = 99; },
         "config.json", "ui.firstChestItemIndex", "below"},
        {"first chest half set", [](Json& c, Json&) { c["ui"]["firstChestItemTypeIndex"] = -1; },
         "config.json", "ui.firstChestItemTypeIndex", "other than -1"},
        {"no themes", [](Json&, Json& k) { k["themes"] = Json::array(); }, "catalogue.json", "themes",
         "1 to"},
        {"item content the game does not build",
         [](Json&, Json& k) {
             k["unlockableContentInfoArray"][1]["unlockableContentArray"][2]["contentToLoad"] = "jetpack";
         },
         "catalogue.json", "unlockableContentInfoArray[1].unlockableContentArray[2].contentToLoad",
         "an accessory the game builds"},
        {"a paint among the trails",
         [](Json&, Json& k) {
             // The expected wording follows the category: a bad name in category 1 asks for an
             // accessory, one in category 2 for a trail.
             k["unlockableContentInfoArray"][2]["unlockableContentArray"][0]["contentToLoad"] =
                 "car_paint_red";
         },
         "catalogue.json", "unlockableContentInfoArray[2].unlockableContentArray[0].contentToLoad",
         "a trail the game builds"},
        {"frame rate zero", [](Json& c, Json&) { c["application"]["targetFrameRate"] = 0; }, "config.json",
         "application.targetFrameRate", "from 1"},
    };
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The edits change the fixture's own documents, so they are saved here and put back at the
        // end of the pass. Without that, a later case could fail on an earlier case's mistake.
        Json originalConfig = config, originalCatalogue = catalogue;
        c.edit(config, catalogue);
        const std::string message = LoadError();
        EXPECT_NE(message.find(c.file), std::string::npos) << message;
        // The surrounding quotes make the whole path match, so a longer path that merely contains
        // this one is not accepted.
        EXPECT_NE(message.find("\"" + std::string(c.field) + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        config = originalConfig;
        catalogue = originalCatalogue;
    }
}

TEST_F(ConfigLoadingTest, UnreadableFilesAreRefusedAsData) {
    const struct {
        const char* name;
        std::string text;
        const char* expected;
    } cases[] = {
        {"not JSON", "{\"application\": ", "expected valid JSON"},
        {"not an object", "[1, 2]", "expected a JSON object"},
        {"deep nesting", "{\"game\":" + std::string(5000, '[') + std::string(5000, ']') + "}",
         "field \"game[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]\": expected no more than 16 levels"},
        {"too large", "{\"x\":\"" + std::string(50u << 20, 'x') + "\"}", "expected at most 8388608 bytes"},
    };
    // Fills the directory with a valid set first, so that each case below replaces config.json
    // alone and nothing else can cause the refusal.
    Load();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(directory.path() / "config.json", c.text);
        try {
            // The loader is called directly because Load() would overwrite the raw text with the
            // fixture's valid document.
            Content::LoadGameContent(directory.path());
            ADD_FAILURE() << "accepted";
        } catch (const Engine::DataError& error) {
            EXPECT_NE(std::string(error.what()).find("config.json"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
    std::filesystem::remove(directory.path() / "catalogue.json");
    // The last case left its oversized text in config.json. A valid file goes back so that the
    // missing catalogue is the only reason left to throw.
    WriteBytes(directory.path() / "config.json", config.dump());
    EXPECT_THROW(Content::LoadGameContent(directory.path()), Engine::DataError);
}

} // namespace
} // namespace Kestro
