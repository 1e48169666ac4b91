/*
 * Drives the save file through GameDatas and the layers below it, mostly by planting a file and
 * loading it. On disk a save is a binary string stream wrapped around JSON text, which the helpers
 * add and strip. After LoadDatas a test can look in three places: the values in memory, the file
 * at the save path, and the copies kept aside under a corrupt or a newer label. Saving goes from a
 * setter through the dirty flag to SaveDatas, and the file is then read again. Tests that touch
 * files build their own TestContent, and the looped ones build one per case, so copies counted in
 * one case cannot come from another.
 */
#include "data/SaveFile.h"

#include "data/SavedDatasJson.h"
#include "data/TestContent.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/storage/AsideCopies.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SaveStream.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Kestro {
namespace {

using Testing::ReadBytes;
using Testing::TestContent;
using Testing::WriteBytes;

// A stream that does not decode is recorded as a failure but does not stop the test, so the caller
// goes on with whatever text was produced.
std::string SaveJson(const std::filesystem::path& file) {
    std::string text;
    EXPECT_TRUE(Engine::DecodeStringStream(ReadBytes(file), text));
    return text;
}

// The JSON is wrapped as given, without being parsed, so tests can plant fields and values that
// the game itself would not write.
void WriteSaveJson(const std::filesystem::path& file, const std::string& json) {
    WriteBytes(file, Engine::EncodeStringStream(json));
}

// The one copy of that label kept beside the save, or an empty path.
std::filesystem::path OnlyCopy(const TestContent& content, const char* label) {
    const std::vector<std::filesystem::path> copies = Engine::AsideCopies(content.savePath(), label);
    EXPECT_EQ(copies.size(), 1u) << label;
    // The size is tested again because EXPECT_EQ does not return on failure, and front() on an
    // empty vector is undefined.
    return copies.size() == 1 ? copies.front() : std::filesystem::path();
}

// Values picked to strain the round trip: the name needs escaped quotes and holds a two-byte UTF-8
// letter, and the soft currency of 5,000,000,000 does not fit in 32 bits.
SavedDatas SampleRecord() {
    SavedDatas record;
    record.sessionCount = 7;
    record.playerName = "Ana \"Ice\" \xC3\xA9";
    record.softCurrency = 5'000'000'000ull;
    record.hardCurrency = 3;
    record.keyCount = 2;
    // 0.3 has no exact float form; widened to double it would print as 0.30000001192..., so it
    // shows whether the writer keeps the short form.
    record.levelGiftProgression = 0.3f;
    record.lastDailyGiftDate = 1'700'000'000u;
    record.unlockableContentDataList =
        std::vector<UnlockableContentData>{{2, std::vector<int>{0, 2}}, {0, {{0}}}};
    return record;
}

TEST(SavedDatasJson, WritesEveryFieldInDeclarationOrderWithoutWhiteSpaceAndReadsItBack) {
    const std::string text = SavedDatasToJson(SampleRecord());
    // Zero works as the start because the opening brace takes position 0, so even the first key is
    // found at a greater position.
    std::size_t last = 0;
    for (const std::string& key : Testing::kSavedKeysInOrder) {
        const std::size_t at = text.find("\"" + key + "\":");
        // Fatal, since npos carried into `last` would make the later order checks meaningless.
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, last) << key << " is out of order";
        last = at;
    }
    // ordered_json keeps the keys in the order it read them and dump() without arguments adds no
    // white space, so equality proves the text was already compact.
    EXPECT_EQ(text, nlohmann::ordered_json::parse(text).dump());
    EXPECT_NE(text.find("\"levelGiftProgression\":0.3,"), std::string::npos);
    SavedDatas read;
    ASSERT_TRUE(ReadSavedDatasJson(text, read).readable);
    EXPECT_EQ(read, SampleRecord());
}

TEST(SaveFile, KeepsMissingFieldsAtTheirDefaultsAndANewerVersionsFieldsInACopyBeforeTheRewrite) {
    TestContent content;
    // Unknown fields sit at two depths, one at the root and one inside a list entry, and keyCount
    // is missing so that its default can be checked.
    const std::string newer =
        R"({"softCurrency":120,"hardCurrency":4,"someFutureField":[1,2],"sessionCount":3,)"
        R"("unlockableContentDataList":[{"unlockedContentList":[0,1],"tint":"red"}]})";
    WriteSaveJson(content.savePath(), newer);
    // The messages looked for below are warnings, so the level must let them through during the
    // load; it is set to Error afterwards because it is shared by the whole process.
    Engine::Log::SetLevel(Engine::LogLevel::Warning);
    Engine::Log::StartCapture();
    content.datas->LoadDatas();
    const std::string log = Engine::Log::StopCapture();
    Engine::Log::SetLevel(Engine::LogLevel::Error);
    EXPECT_EQ(content.datas->keyCount(), 0);
    EXPECT_EQ(content.datas->softCurrency(), 120u);
    EXPECT_EQ(content.datas->hardCurrency(), 4u);
    EXPECT_EQ(content.datas->sessionCount(), 3u);
    EXPECT_EQ(*content.datas->unlockableContentDataArray()[0].unlockedContentList, (std::vector<int>{0, 1}));
    // Unknown fields are not damage: the copy goes under the newer label and none under the
    // corrupt one.
    EXPECT_TRUE(Engine::AsideCopies(content.savePath(), SaveFile::kCorruptLabel).empty());
    const std::filesystem::path copy = OnlyCopy(content, SaveFile::kNewerLabel);
    EXPECT_EQ(SaveJson(copy), newer);
    // A nested field is reported by its full path, with the list index.
    for (const char* field : {"someFutureField", "unlockableContentDataList[0].tint"})
        EXPECT_NE(log.find(field), std::string::npos) << log;
    EXPECT_NE(log.find(copy.string()), std::string::npos) << "the log says where" << log;
    // The load itself has rewritten the save without the unknown field, which is why the copy has
    // to exist before the rewrite.
    EXPECT_EQ(SaveJson(content.savePath()).find("someFutureField"), std::string::npos) << "rewritten";
    content.datas->LoadDatas();
    EXPECT_EQ(Engine::AsideCopies(content.savePath(), SaveFile::kNewerLabel).size(), 1u)
        << "what this version wrote holds nothing new";
}

TEST(SaveFile, ABadOwnershipEntryIsDroppedAloneAndTheOtherCategoriesLoadAsTheyWere) {
    TestContent content(3);
    WriteSaveJson(content.savePath(),
                  R"({"keyCount":2,"unlockableContentDataList":[)"
                  R"({"currentUnlockableContentID":3,"unlockedContentList":[0,3,-1,3,"x",1.5,4]},)"
                  R"("not an entry",)"
                  R"({"currentUnlockableContentID":-2,"unlockedContentList":[0,1]}]})");
    content.datas->LoadDatas();
    const auto& list = content.datas->unlockableContentDataArray();
    ASSERT_EQ(list.size(), 3u);
    // From [0,3,-1,3,"x",1.5,4] the negative, the repeated 3, the string and the fraction are
    // dropped, leaving 0, 3 and 4. The worn item 3 is among them, so it stays.
    EXPECT_EQ(list[0], (UnlockableContentData{3, std::vector<int>{0, 3, 4}}));
    // The entry that is not an object becomes a default in its own place. Removing it would shift
    // the third category's items into the second.
    EXPECT_EQ(list[1], (UnlockableContentData{0, std::vector<int>{0}}));
    // Only the worn item -2 is replaced, by 0; the owned list beside it is kept.
    EXPECT_EQ(list[2], (UnlockableContentData{0, std::vector<int>{0, 1}}));
    EXPECT_EQ(content.datas->keyCount(), 2);
    EXPECT_NE(SaveJson(OnlyCopy(content, SaveFile::kCorruptLabel)).find("not an entry"), std::string::npos);
}

TEST(SaveFile, TheNameIsHeldToOneBoundBySetterAndReaderAndAlwaysLoadsAgain) {
    const std::string longest(kPlayerNameMaxCharacters, 'N');
    const std::string accented(kPlayerNameMaxCharacters, 'X');
    // `given` goes into the setter and `kept` is what must come out, both at once and after a
    // reload. Each of the invalid bytes ff and fe turns into the three-byte replacement character
    // U+FFFD. The last case shows that the bound counts characters, not bytes: the two-byte letter
    // takes one place, so just one N is lost.
    struct Case {
        std::string given, kept;
    } const cases[] = {
        {"ANNA", "ANNA"},
        {longest, longest},
        {longest + "MORE", longest},
        {std::string(300, 'A'), std::string(kPlayerNameMaxCharacters, 'A')},
        {"BAD \xff\xfe", "BAD \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xC3\xA9" + longest, "\xC3\xA9" + longest.substr(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.substr(0, 12));
        TestContent content;
        content.datas->LoadDatas();
        content.datas->setPlayerName(c.given);
        EXPECT_EQ(content.datas->playerName(), c.kept);
        content.datas->SaveDatas();
        // A second object on the same content has nothing in memory from the first, so its name
        // can come only from the file.
        GameDatas again(*content.config, *content.assets);
        again.LoadDatas();
        EXPECT_EQ(again.playerName(), c.kept);
        // A copy here would mean the reader had rejected a name that the setter allowed, so the
        // two would disagree on the bound.
        EXPECT_TRUE(Engine::AsideCopies(content.savePath(), SaveFile::kCorruptLabel).empty());
    }
    // A longer name in a file (written by hand, or by an older version) is cut, the original kept aside.
    TestContent content;
    // Planted directly in the file, so the reader has to apply the bound without the setter's
    // help.
    WriteSaveJson(content.savePath(), "{\"playerName\":\"" + std::string(300, 'Z') + "\"}");
    content.datas->LoadDatas();
    EXPECT_EQ(content.datas->playerName(), std::string(kPlayerNameMaxCharacters, 'Z'));
    EXPECT_NE(SaveJson(OnlyCopy(content, SaveFile::kCorruptLabel)).find(std::string(300, 'Z')),
              std::string::npos);
}

TEST(SaveFile, ASaveFileThatCannotBeOpenedIsNeverWrittenOver) {
    TestContent content;
    // The link's target is a valid save with 900 coins, so following the link would show up as 900
    // in memory.
    WriteSaveJson(content.directory.path() / "elsewhere.sav", R"({"softCurrency":900})");
    std::filesystem::create_symlink(content.directory.path() / "elsewhere.sav", content.savePath());
    try {
        // The start-up check refuses the link by throwing. The test then loads and saves
        // regardless, to show that GameDatas on its own leaves the link alone too.
        GameDatas::RefuseUnusablePlayerFiles();
        ADD_FAILURE() << "the start went on";
    } catch (const Engine::DataError& error) {
        EXPECT_NE(std::string(error.what()).find("symbolic link"), std::string::npos) << error.what();
    }
    Engine::Log::StartCapture();
    content.datas->LoadDatas();
    EXPECT_EQ(content.datas->softCurrency(), 0u) << "a link is not followed";
    content.datas->setSoftCurrency(5);
    content.datas->SaveDatas();
    EXPECT_NE(Engine::Log::StopCapture().find("nothing will be saved over it"), std::string::npos);
    EXPECT_TRUE(content.datas->dirty) << "not saved, so not reported as saved";
    // Renaming a new file over the path would replace the link itself and leave its target
    // unchanged, so both the link and the target are checked.
    EXPECT_TRUE(std::filesystem::is_symlink(content.savePath()));
    EXPECT_NE(SaveJson(content.directory.path() / "elsewhere.sav").find("\"softCurrency\":900"),
              std::string::npos);
    EXPECT_TRUE(Engine::AsideCopies(content.savePath(), SaveFile::kCorruptLabel).empty());
}

TEST(SaveFile, EachUnreadableFileIsKeptUnderItsOwnName) {
    TestContent content;
    WriteBytes(content.savePath(), "first bad file");
    content.datas->LoadDatas();
    // The first load moved the bad file away, so this creates a new one. Both loads may fall
    // within the same second, so a name built from the time alone could clash and lose the first
    // copy.
    WriteBytes(content.savePath(), "second bad file");
    content.datas->LoadDatas();
    const std::vector<std::filesystem::path> copies =
        Engine::AsideCopies(content.savePath(), SaveFile::kCorruptLabel);
    ASSERT_EQ(copies.size(), 2u);
    // Relies on AsideCopies listing the older copy first.
    EXPECT_EQ(ReadBytes(copies[0]), "first bad file");
    EXPECT_EQ(ReadBytes(copies[1]), "second bad file");
}

TEST(SaveFile, TheSaveAndPreferencesAreTheOwnersOnlyAndARewriteKeepsTheirMode) {
    TestContent content;
    content.datas->LoadDatas();
    content.datas->setKeyCount(1);
    content.datas->SaveDatas();
    // Masking with perms::all leaves the read, write and execute bits and drops set-id and sticky
    // bits from the comparison.
    const auto mode = [](const std::filesystem::path& file) {
        return std::filesystem::status(file).permissions() & std::filesystem::perms::all;
    };
    using std::filesystem::perms;
    EXPECT_EQ(mode(content.savePath()), perms::owner_read | perms::owner_write);
    EXPECT_EQ(mode(content.directory.path() / "prefs.json"), perms::owner_read | perms::owner_write);
    // Group read is added by hand, giving 0640. A save puts a new file in place of the old one, so
    // this mode survives only if it is carried over.
    std::filesystem::permissions(content.savePath(),
                                 perms::owner_read | perms::owner_write | perms::group_read);
    content.datas->setKeyCount(2);
    content.datas->SaveDatas();
    EXPECT_EQ(mode(content.savePath()), perms::owner_read | perms::owner_write | perms::group_read);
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
    // The owned list was empty in the file; the repair gives it item 0. The third category, absent
    // from the file, is added with the same default.
    EXPECT_EQ(list[1], (UnlockableContentData{0, std::vector<int>{0}}));
    EXPECT_EQ(list[2], (UnlockableContentData{0, std::vector<int>{0}}));
    EXPECT_EQ(content.datas->playerName(), "PLAYER");
    // The repair in memory does not count as a change, so it is not written until something else
    // marks the data dirty.
    EXPECT_FALSE(content.datas->dirty);
    // The rewrite is the record as read, in full form, before the repair.
    const std::string rewritten = SaveJson(content.savePath());
    // rfind with position 0 can match only at the very start, so this is a starts-with test. The
    // planted file had no such field: the rewrite fills in what was missing.
    EXPECT_EQ(rewritten.rfind("{\"lastApplicationLaunchTime\":0,", 0), 0u);
    // The list is still empty on disk although memory already holds item 0.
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
    // The data is not dirty, so this call must not create a file.
    content.datas->SaveDatas();
    EXPECT_FALSE(std::filesystem::exists(content.savePath()));
    // Setting the value it already has still marks the data dirty, since setters do not compare
    // old and new.
    content.datas->setKeyCount(content.datas->keyCount());
    EXPECT_TRUE(content.datas->dirty);
    content.datas->SaveDatas();
    EXPECT_FALSE(content.datas->dirty);
    EXPECT_TRUE(std::filesystem::exists(content.savePath()));
}

// `bytes` is the raw file content, not JSON to be wrapped, so that a case can break the stream
// itself as well as the text inside it.
struct UnreadableCase {
    const char* name;
    std::string bytes;
};

std::string TruncatedStream() {
    const std::string whole = Engine::EncodeStringStream(SavedDatasToJson(SampleRecord()));
    return whole.substr(0, whole.size() / 2);
}

// The brackets are balanced, so the text is valid JSON and only its depth is extreme. A parser
// that recursed once per level without a limit could run out of stack.
std::string DeeplyNested() {
    return Engine::EncodeStringStream("{\"unlockableContentDataList\":" + std::string(100000, '[') +
                                      std::string(100000, ']') + "}");
}

// 50u << 20 is 52,428,800 letters in a well-formed stream. A name of 300 letters is merely cut,
// but at this size the whole file counts as unreadable.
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
        // The unreadable file is moved, not copied, and no default save takes its place at load.
        EXPECT_FALSE(std::filesystem::exists(content.savePath()));
        // Compared byte for byte with what was planted, the empty file included.
        EXPECT_EQ(ReadBytes(OnlyCopy(content, SaveFile::kCorruptLabel)), c.bytes);
    }
}

// `field` names the value that must be refused; the loop uses it only to tell which case has no
// valid keyCount left.
struct RejectedFieldCase {
    const char* json;
    const char* field;
};

TEST(SaveFile, AFieldOfTheWrongTypeOrRangeKeepsItsDefaultAndTheOriginalIsKeptAside) {
    // Several values sit just past a limit: 4294967296 is 2^32, one more than 32 unsigned bits
    // hold, and 18446744073709551616 is 2^64, one more than 64 bits hold. 1e300 is valid as a
    // double but far above the float maximum of about 3.4e38, and the number 1 is not accepted as
    // a boolean.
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
        // These checks fit every case, because each field listed is either refused or absent and
        // so keeps its default.
        EXPECT_EQ(read.softCurrency, 0u);
        EXPECT_EQ(read.sessionCount, 0u);
        EXPECT_EQ(read.totalLevelDoneCount, 0);
        EXPECT_EQ(read.levelGiftProgression, 0.f);
        EXPECT_FALSE(read.fakeRVRetryUsed);
        // One refused field must not cost the others: a keyCount of 2 still loads, except in the
        // case where keyCount itself is the bad value -5.
        EXPECT_EQ(read.keyCount, std::string(c.field) == "keyCount" ? 0 : 2);
        EXPECT_EQ(content.datas->unlockableContentDataArray().size(), 3u);
        EXPECT_EQ(SaveJson(OnlyCopy(content, SaveFile::kCorruptLabel)), c.json);
    }
}

TEST(SaveFile, AFailedWriteKeepsTheLastGoodFileAndTheDataDirty) {
    TestContent content;
    content.datas->LoadDatas();
    content.datas->setSoftCurrency(10);
    content.datas->SaveDatas();
    // Taken after a successful save, so the failed one below can be compared with it byte for
    // byte.
    const std::string good = ReadBytes(content.savePath());
    // A directory where the temporary file must go makes the replacement fail, as a full disk would.
    std::filesystem::create_directory(Engine::AtomicTemporaryPath(content.savePath()));
    content.datas->setSoftCurrency(20);
    Engine::Log::StartCapture();
    content.datas->SaveDatas();
    EXPECT_NE(Engine::Log::StopCapture().find("could not be written"), std::string::npos);
    EXPECT_TRUE(content.datas->dirty);
    EXPECT_EQ(ReadBytes(content.savePath()), good);
    std::filesystem::remove(Engine::AtomicTemporaryPath(content.savePath()));
    // The value 20 is not set again; it reaches the file because the failed save left both the
    // value and the dirty flag in place.
    content.datas->SaveDatas();
    EXPECT_FALSE(content.datas->dirty);
    EXPECT_NE(SaveJson(content.savePath()).find("\"softCurrency\":20,"), std::string::npos);
}

TEST(SaveFile, TheStreamHeaderIsByteExact) {
    TestContent content;
    content.datas->LoadDatas();
    // Set directly so that an untouched default record gets written without a setter changing a
    // field.
    content.datas->dirty = true;
    content.datas->SaveDatas();
    const std::string bytes = ReadBytes(content.savePath());
    // The length is passed because the literal contains zero bytes; without it the string would
    // end at the first one and be empty.
    const std::string header(
        "\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00\x06\x01\x00\x00\x00", 22);
    // Fatal, so that the substr and back() calls below work on a file that is long enough.
    ASSERT_GT(bytes.size(), header.size() + 3);
    EXPECT_EQ(bytes.substr(0, header.size()), header);
    EXPECT_EQ(bytes.back(), '\x0b');
}

} // namespace
} // namespace Kestro
