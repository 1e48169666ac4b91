#include "data/SaveFile.h"

#include "data/SavedDatasJson.h"
#include "data/TestContent.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SaveStream.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Kestro {
namespace {

using Testing::ReadBytes;
using Testing::TestContent;
using Testing::WriteBytes;



std::string SaveJson(const std::filesystem::path& file) {
    std::string text;
    EXPECT_TRUE(Engine::DecodeStringStream(ReadBytes(file), text));
    return text;
}

void WriteSaveJson(const std::filesystem::path& file, const std::string& json) {
    WriteBytes(file, Engine::EncodeStringStream(json));
}

SavedDatas SampleRecord() {
    SavedDatas record;
    record.sessionCount = 7;
    record.playerName = "Ana \"Ice\" \xC3\xA9";
    record.softCurrency = 5'000'000'000ull;
    record.hardCurrency = 3;
    record.keyCount = 2;
    record.levelGiftProgression = 0.3f;
    record.lastDailyGiftDate = 1'700'000'000u;
    record.unlockableContentDataList =
        std::vector<UnlockableContentData>{{2, std::vector<int>{0, 2}}, {0, {{0}}}};
    return record;
}

TEST(SavedDatasJson, WritesEveryFieldInDeclarationOrderWithoutWhiteSpaceAndReadsItBack) {
    const std::string text = SavedDatasToJson(SampleRecord());
    std::size_t last = 0;
    for (const std::string& key : Testing::kSavedKeysInOrder) {
        const std::size_t at = text.find("\"" + key + "\":");
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, last) << key << " is out of order";
        last = at;
    }
    EXPECT_EQ(text, nlohmann::ordered_json::parse(text).dump());
    EXPECT_NE(text.find("\"levelGiftProgression\":0.3,"), std::string::npos);
    SavedDatas read;
    ASSERT_TRUE(ReadSavedDatasJson(text, read).readable);
    EXPECT_EQ(read, SampleRecord());
}

TEST(SaveFile, KeepsFieldsMissingFromTheTextAtTheirDefaultsAndIgnoresUnknownKeys) {
    TestContent content;
    WriteSaveJson(content.savePath(),
                  R"({"softCurrency":120,"hardCurrency":4,"someFutureField":[1,2],"sessionCount":3})");
    content.datas->LoadDatas();
    EXPECT_EQ(content.datas->keyCount(), 0);
    EXPECT_EQ(content.datas->softCurrency(), 120u);
    EXPECT_EQ(content.datas->hardCurrency(), 4u);
    EXPECT_EQ(content.datas->sessionCount(), 3u);
    EXPECT_FALSE(std::filesystem::exists(content.directory.path() / "product.sav.corrupt"));
}

TEST(SaveFile, RepairsAnOlderRecordAndRewritesTheFileAfterAGoodLoad) {
    TestContent content(3);
    WriteSaveJson(
        content.savePath(),
        R"({"playerName":"","unlockableContentDataList":[{"currentUnlockableContentID":3,)"
        R"("unlockedContentList":[0,3]},{"currentUnlockableContentID":0,"unlockedContentList":[]}]})");
    content.datas->LoadDatas();
    const auto& list = content.datas->unlockableContentDataArray();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], (UnlockableContentData{3, std::vector<int>{0, 3}}));
    EXPECT_EQ(list[1], (UnlockableContentData{0, std::vector<int>{0}}));
    EXPECT_EQ(list[2], (UnlockableContentData{0, std::vector<int>{0}}));
    EXPECT_EQ(content.datas->playerName(), "PLAYER");
    EXPECT_FALSE(content.datas->dirty);
    // The rewrite is the record as read, in full form, before the repair.
    const std::string rewritten = SaveJson(content.savePath());
    EXPECT_EQ(rewritten.rfind("{\"lastApplicationLaunchTime\":0,", 0), 0u);
    EXPECT_NE(rewritten.find("\"unlockedContentList\":[]"), std::string::npos);
}

TEST(SaveFile, ANewPlayerHasDefaultsAndNothingIsWrittenUntilTheDataIsDirty) {
    TestContent content(3);
    content.datas->LoadDatas();
    EXPECT_EQ(content.datas->playerName(), "PLAYER");
    EXPECT_EQ(content.datas->softCurrency(), 0u);
    ASSERT_EQ(content.datas->unlockableContentDataArray().size(), 3u);
    for (const auto& entry : content.datas->unlockableContentDataArray())
        EXPECT_EQ(entry, (UnlockableContentData{0, std::vector<int>{0}}));
    content.datas->SaveDatas();
    EXPECT_FALSE(std::filesystem::exists(content.savePath()));
    content.datas->setKeyCount(content.datas->keyCount());
    EXPECT_TRUE(content.datas->dirty);
    content.datas->SaveDatas();
    EXPECT_FALSE(content.datas->dirty);
    EXPECT_TRUE(std::filesystem::exists(content.savePath()));
}

struct UnreadableCase {
    const char* name;
    std::string bytes;
};

std::string TruncatedStream() {
    const std::string whole = Engine::EncodeStringStream(SavedDatasToJson(SampleRecord()));
    return whole.substr(0, whole.size() / 2);
}

std::string DeeplyNested() {
    return Engine::EncodeStringStream("{\"unlockableContentDataList\":" + std::string(100000, '[') +
                                      std::string(100000, ']') + "}");
}

std::string FiftyMegabytes() {
    return Engine::EncodeStringStream("{\"playerName\":\"" + std::string(50u << 20, 'a') + "\"}");
}

TEST(SaveFile, AnUnreadableFileIsKeptAsideAndThePlayerStartsOverWithDefaults) {
    const UnreadableCase cases[] = {
        {"empty", ""},
        {"not a stream", "this is not a save file at all"},
        {"truncated", TruncatedStream()},
        {"root is not JSON", Engine::EncodeStringStream("not json {")},
        {"root is not an object", Engine::EncodeStringStream("[1,2,3]")},
        {"deep nesting", DeeplyNested()},
        {"50 MB", FiftyMegabytes()},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestContent content;
        WriteBytes(content.savePath(), c.bytes);
        content.datas->LoadDatas();
        EXPECT_EQ(content.datas->savedDatas().softCurrency, 0u);
        EXPECT_EQ(content.datas->playerName(), "PLAYER");
        EXPECT_EQ(content.datas->unlockableContentDataArray().size(), 3u);
        EXPECT_FALSE(std::filesystem::exists(content.savePath()));
        EXPECT_EQ(ReadBytes(content.directory.path() / "product.sav.corrupt"), c.bytes);
    }
}

struct RejectedFieldCase {
    const char* json;
    const char* field;
};

TEST(SaveFile, AFieldOfTheWrongTypeOrRangeKeepsItsDefaultAndTheOriginalIsKeptAside) {
    const RejectedFieldCase cases[] = {
        {R"({"softCurrency":"1000","keyCount":2})", "softCurrency"},
        {R"({"sessionCount":4294967296,"keyCount":2})", "sessionCount"},
        {R"({"softCurrency":18446744073709551616,"keyCount":2})", "softCurrency"},
        {R"({"keyCount":-5,"hardCurrency":2})", "keyCount"},
        {R"({"totalLevelDoneCount":-1,"keyCount":2})", "totalLevelDoneCount"},
        {R"({"levelGiftProgression":1e300,"keyCount":2})", "levelGiftProgression"},
        {R"({"fakeRVRetryUsed":1,"keyCount":2})", "fakeRVRetryUsed"},
        {R"({"unlockableContentDataList":[{"unlockedContentList":[0,-3]}],"keyCount":2})",
         "unlockableContentDataList"},
    };
    for (const RejectedFieldCase& c : cases) {
        SCOPED_TRACE(c.json);
        TestContent content;
        WriteSaveJson(content.savePath(), c.json);
        content.datas->LoadDatas();
        const SavedDatas& read = content.datas->savedDatas();
        EXPECT_EQ(read.softCurrency, 0u);
        EXPECT_EQ(read.sessionCount, 0u);
        EXPECT_EQ(read.totalLevelDoneCount, 0);
        EXPECT_EQ(read.levelGiftProgression, 0.f);
        EXPECT_FALSE(read.fakeRVRetryUsed);
        EXPECT_EQ(read.keyCount, std::string(c.field) == "keyCount" ? 0 : 2);
        EXPECT_EQ(content.datas->unlockableContentDataArray().size(), 3u);
        EXPECT_EQ(SaveJson(content.directory.path() / "product.sav.corrupt"), c.json);
    }
}

TEST(SaveFile, AFailedWriteKeepsTheLastGoodFileAndTheDataDirty) {
    TestContent content;
    content.datas->LoadDatas();
    content.datas->setSoftCurrency(10);
    content.datas->SaveDatas();
    const std::string good = ReadBytes(content.savePath());
    // A directory where the temporary file must go makes the replacement fail, as a full disk would.
    std::filesystem::create_directory(Engine::AtomicTemporaryPath(content.savePath()));
    content.datas->setSoftCurrency(20);
    content.datas->SaveDatas();
    EXPECT_TRUE(content.datas->dirty);
    EXPECT_EQ(ReadBytes(content.savePath()), good);
    std::filesystem::remove(Engine::AtomicTemporaryPath(content.savePath()));
    content.datas->SaveDatas();
    EXPECT_FALSE(content.datas->dirty);
    EXPECT_NE(SaveJson(content.savePath()).find("\"softCurrency\":20,"), std::string::npos);
}

TEST(SaveFile, TheStreamHeaderIsByteExact) {
    TestContent content;
    content.datas->LoadDatas();
    content.datas->dirty = true;
    content.datas->SaveDatas();
    const std::string bytes = ReadBytes(content.savePath());
    const std::string header(
        "\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00\x06\x01\x00\x00\x00", 22);
    ASSERT_GT(bytes.size(), header.size() + 3);
    EXPECT_EQ(bytes.substr(0, header.size()), header);
    EXPECT_EQ(bytes.back(), '\x0b');
}

} // namespace
} // namespace Kestro
