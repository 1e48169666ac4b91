/*
 * Checks the preference store at two levels: the static Preferences calls that hold values in
 * memory and save them to prefs.json, and the functions that format and parse that file's text.
 * The fixture gives every test a data directory of its own and loads from it first, so values left
 * in memory by an earlier test are gone. Tests then change values, damage or block the file, and
 * compare three things: what is in memory, what is on disk and what was logged.
 */
#include "platform/storage/Preferences.h"

#include "platform/core/Log.h"
#include "platform/storage/AsideCopies.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/PreferenceFile.h"
#include "platform/storage/TempDirectory.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>

using namespace Engine;

namespace {

// Reads in binary so that comparisons see the exact bytes. A file that cannot be opened gives an
// empty string, so tests that care about existence check it separately.
std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The temporary stream is closed at the end of the statement, so
// the text is on disk before the next Load.
void Put(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class PreferencesTest : public testing::Test {
protected:
    void SetUp() override {
        // The directory must be set before Load, which would otherwise read from wherever the
        // previous test pointed.
        DataDirectory::Set(m_dir.path());
        Preferences::Load();
    }
    // Tests raise the log's detail to Warning and the level outlives them, so it is put back here
    // even when an assertion ended the test early.
    void TearDown() override { Log::SetLevel(LogLevel::Error); }

    std::filesystem::path file() const { return m_dir / "prefs.json"; }

    // Loads and returns what was logged at warning level or above.
    std::string LoadCapturingWarnings() {
        // The level stays at Warning after this returns; TearDown puts it back.
        Log::SetLevel(LogLevel::Warning);
        Log::StartCapture();
        Preferences::Load();
        return Log::StopCapture();
    }

    TempDirectory m_dir;
};

} // namespace

TEST_F(PreferencesTest, ValuesKeepTheirTypeThroughTheFile) {
    Preferences::SetInt("sound", 1);
    Preferences::SetInt("min", std::numeric_limits<int>::min());
    Preferences::SetFloat("music", 0.5f);
    Preferences::SetFloat("whole", 1.0f);
    Preferences::SetFloat("tiny", 1e-30f);
    Preferences::SetString("name", "Ren\xc3\xa9 \"the\" \\ snow\n");
    ASSERT_TRUE(Preferences::Save());
    // Emptying the memory first means that the values checked below can have come only from the
    // file.
    Preferences::DeleteAll();
    ASSERT_TRUE(Preferences::Load());

    EXPECT_EQ(Preferences::GetInt("sound"), 1);
    EXPECT_EQ(Preferences::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(Preferences::GetFloat("music"), 0.5f);
    EXPECT_EQ(Preferences::GetFloat("whole", -1), 1.0f);
    // The fallback of -1 makes a refused read visible; it could not be mistaken for the stored 1.
    EXPECT_EQ(Preferences::GetInt("whole", -1), -1) << "a float stays a float, even a whole one";
    EXPECT_EQ(Preferences::GetFloat("tiny"), 1e-30f);
    EXPECT_EQ(Preferences::GetString("name"), "Ren\xc3\xa9 \"the\" \\ snow\n");
}

TEST_F(PreferencesTest, ReadingAnotherTypeGivesTheDocumentedAnswer) {
    Preferences::SetInt("count", 3);
    Preferences::SetFloat("volume", 0.75f);
    Preferences::SetString("label", "7");
    // Int to float is the one conversion made. Every other mismatch returns the caller's fallback,
    // and the text "7" is not parsed as a number.
    EXPECT_EQ(Preferences::GetFloat("count"), 3.0f) << "an int reads as its value in float";
    EXPECT_EQ(Preferences::GetInt("volume", -1), -1);
    EXPECT_EQ(Preferences::GetInt("label", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("label", -1), -1.0f);
    EXPECT_EQ(Preferences::GetString("count", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("absent", 42), 42);

    Preferences::SetString("count", "now text");
    EXPECT_EQ(Preferences::GetInt("count", -1), -1) << "setting replaces the type";
    EXPECT_EQ(Preferences::GetString("count"), "now text");
}

TEST_F(PreferencesTest, KeysCanBeDeletedOneByOneOrAllAtOnce) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::DeleteKey("a");
    // Deleting a key that does not exist must leave the others alone, as the check on "b" shows.
    Preferences::DeleteKey("never there");
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::HasKey("b"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("b"));
    ASSERT_TRUE(Preferences::Save());
    Preferences::Load();
    EXPECT_FALSE(Preferences::HasKey("b"));
}

TEST_F(PreferencesTest, NonFiniteFloatsAreRefused) {
    Preferences::SetFloat("v", 0.25f);
    Preferences::SetFloat("v", std::numeric_limits<float>::quiet_NaN());
    Preferences::SetFloat("v", std::numeric_limits<float>::infinity());
    // Neither NaN nor infinity has a spelling in JSON. Refusing them when set leaves the previous
    // 0.25 in place, rather than removing the key.
    EXPECT_EQ(Preferences::GetFloat("v"), 0.25f);
}

TEST_F(PreferencesTest, AMissingFileReadsAsEmptyWithoutWarning) {
    EXPECT_TRUE(LoadCapturingWarnings().empty());
    EXPECT_FALSE(Preferences::HasKey("sound"));
    EXPECT_FALSE(std::filesystem::exists(file())) << "reading writes nothing";
}

TEST_F(PreferencesTest, ACorruptFileReadsAsEmptyAndIsKeptAside) {
    // Each text fails for its own reason: empty, not JSON, cut short, a root that is not an
    // object, trailing text, deep nesting, a number beyond double, a byte that is not UTF-8, and
    // size. The 100 nested arrays sit under a key because a shallow list there would merely be
    // skipped, and the oversized text ends in a valid "{}" so that its length alone condemns it.
    const std::vector<std::string> corrupt = {"",
                                              "not json",
                                              "{\"sound\": 1",
                                              "[1, 2]",
                                              "\"text\"",
                                              "{\"a\":1} trailing",
                                              std::string(40, '[') + std::string(40, ']'),
                                              "{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}",
                                              "{\"a\": 1e999}",
                                              "{\"bad\xff\": 1}",
                                              std::string(kMaxPreferenceFileBytes + 1, ' ') + "{}"};
    for (const std::string& text : corrupt) {
        Put(file(), text);
        // A value that exists only in memory shows that a failed load still replaces the store
        // instead of leaving old values in it.
        Preferences::SetInt("stale", 1);
        const std::string log = LoadCapturingWarnings();
        EXPECT_NE(log.find("warning: preferences file"), std::string::npos) << text.substr(0, 40) << log;
        EXPECT_NE(log.find("corrupt"), std::string::npos) << log;
        EXPECT_FALSE(Preferences::HasKey("stale")) << text.substr(0, 40);
        EXPECT_FALSE(std::filesystem::exists(file()));
        // Each bad file under a name of its own, the newest few kept.
        const std::vector<std::filesystem::path> copies = AsideCopies(file(), "corrupt");
        // An ASSERT, since back() on an empty vector is undefined. The last copy in the list is
        // expected to be the newest one.
        ASSERT_FALSE(copies.empty());
        EXPECT_LE(copies.size(), kKeptAsideCopies);
        EXPECT_EQ(Contents(copies.back()), text) << "the bad file is kept for a look";
        EXPECT_NE(log.find(copies.back().string()), std::string::npos) << "the log says where" << log;
    }
    // Eleven bad files have been set aside by now, so finding exactly the limit means that older
    // copies were removed along the way.
    EXPECT_EQ(AsideCopies(file(), "corrupt").size(), kKeptAsideCopies);
    Preferences::SetInt("fresh", 1);
    ASSERT_TRUE(Preferences::Save()) << "the next save writes a good file again";
    Preferences::Load();
    EXPECT_EQ(Preferences::GetInt("fresh"), 1);
}

TEST_F(PreferencesTest, EntriesOfAnUnsupportedTypeAreSkippedAndTheRestKept) {
    // 3000000000 is above the int maximum of 2147483647. It is skipped like the boolean and the
    // list, not clipped or turned into a float.
    Put(file(),
        "{\"sound\": 1, \"flag\": true, \"list\": [1, {\"x\": 2}], \"big\": 3000000000, \"music\": 0.5}");
    const std::string log = LoadCapturingWarnings();
    EXPECT_EQ(Preferences::GetInt("sound"), 1);
    EXPECT_EQ(Preferences::GetFloat("music"), 0.5f);
    for (const char* skipped : {"flag", "list", "big"}) {
        EXPECT_FALSE(Preferences::HasKey(skipped)) << skipped;
        EXPECT_NE(log.find(std::string("'") + skipped + "'"), std::string::npos) << log;
    }
    EXPECT_FALSE(Preferences::HasKey("x")) << "nested keys are not preferences";
    EXPECT_TRUE(std::filesystem::exists(file())) << "a readable file is not set aside";
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheLastGoodFile) {
    Preferences::SetInt("sound", 1);
    ASSERT_TRUE(Preferences::Save());
    const std::string good = Contents(file());
    // A directory sitting at the path of the temporary file keeps the atomic write from creating
    // it, so Save fails before the real file is replaced.
    std::filesystem::create_directory(AtomicTemporaryPath(file()));
    Preferences::SetInt("sound", 0);
    Log::StartCapture();
    EXPECT_FALSE(Preferences::Save());
    EXPECT_NE(Log::StopCapture().find("error: preferences not saved"), std::string::npos);
    EXPECT_EQ(Contents(file()), good);
    EXPECT_EQ(Preferences::GetInt("sound"), 0) << "the value in memory stays for the next save";
}

TEST_F(PreferencesTest, TheWriterNeverWritesWhatTheReaderWouldRefuse) {
    Preferences::SetInt("sound", 1);
    ASSERT_TRUE(Preferences::Save());
    const std::string good = Contents(file());
    // The value alone is as long as the largest allowed file, so the key, quotes and braces around
    // it push the text over the limit.
    Preferences::SetString("huge", std::string(kMaxPreferenceFileBytes, 'x'));
    Log::StartCapture();
    EXPECT_FALSE(Preferences::Save());
    EXPECT_NE(Log::StopCapture().find("more than"), std::string::npos);
    EXPECT_EQ(Contents(file()), good);
    // The huge value is still in memory after the failed save and would make the final one fail
    // too.
    Preferences::DeleteKey("huge");
    Log::SetLevel(LogLevel::Warning);
    Log::StartCapture();
    // The bytes 0xff and 0xc0 cannot occur in valid UTF-8. One is put in a value and one in a key,
    // as both end up in the file.
    Preferences::SetString("name", "bad \xff byte");
    Preferences::SetInt("key \xc0", 1);
    EXPECT_NE(Log::StopCapture().find("not UTF-8"), std::string::npos);
    EXPECT_FALSE(Preferences::HasKey("name"));
    ASSERT_TRUE(Preferences::Save());
    const PreferenceParseResult reread = ParsePreferences(Contents(file()));
    ASSERT_TRUE(reread.ok) << reread.error;
    // "huge" was deleted and the two bad entries were refused when set, which leaves "sound".
    EXPECT_EQ(reread.values.size(), 1u);
}

TEST_F(PreferencesTest, AFileThatCannotBeOpenedIsNeverSavedOver) {
    // The link's target holds valid preferences, so a missing "sound" after Load shows that the
    // link was not followed.
    Put(m_dir / "elsewhere", "{\"sound\": 0}");
    std::filesystem::create_symlink(m_dir / "elsewhere", file());
    Log::StartCapture();
    EXPECT_FALSE(Preferences::Load());
    EXPECT_NE(Log::StopCapture().find("symbolic link"), std::string::npos);
    EXPECT_FALSE(Preferences::HasKey("sound")) << "a link is not followed";
    Preferences::SetInt("sound", 1);
    Log::StartCapture();
    // The failed load carries over to Save: writing now would replace something whose contents
    // were never read. The link and its target must both be unchanged, and nothing is set aside as
    // corrupt.
    EXPECT_FALSE(Preferences::Save());
    EXPECT_NE(Log::StopCapture().find("left as it is"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_symlink(file()));
    EXPECT_EQ(Contents(m_dir / "elsewhere"), "{\"sound\": 0}");
    EXPECT_TRUE(AsideCopies(file(), "corrupt").empty());
}

TEST_F(PreferencesTest, TheStoreFollowsTheDataDirectory) {
    Preferences::SetInt("where", 1);
    ASSERT_TRUE(Preferences::Save());
    TempDirectory other;
    // No Load follows either change of directory, so the store itself has to notice it and switch
    // files. Going back must give the 1 saved there, not the 2 saved elsewhere.
    DataDirectory::Set(other.path());
    EXPECT_FALSE(Preferences::HasKey("where"));
    Preferences::SetInt("where", 2);
    ASSERT_TRUE(Preferences::Save());
    DataDirectory::Set(m_dir.path());
    EXPECT_EQ(Preferences::GetInt("where"), 1);
}

TEST(PreferenceFileTest, FormattedTextParsesBackToTheSameValues) {
    // Covers the values most easily lost in text: zero as int and as float, negative zero, 0.1,
    // floats near the largest and smallest magnitudes, a control character, a multi-byte character
    // and an empty key.
    const PreferenceMap values = {{"i", 0},
                                  {"max", std::numeric_limits<int>::max()},
                                  {"neg", -17},
                                  {"f0", 0.0f},
                                  {"fneg0", -0.0f},
                                  {"f01", 0.1f},
                                  {"fbig", 3.4e38f},
                                  {"fsmall", 1.4e-45f},
                                  {"s", std::string("tab\tquote\"\x01\xe2\x9d\x84")},
                                  {"", std::string()}};
    const PreferenceParseResult parsed = ParsePreferences(FormatPreferences(values));
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_TRUE(parsed.skipped.empty());
    EXPECT_EQ(parsed.values, values);
    // Negative zero compares equal to zero, so the map comparison above would miss a lost sign.
    EXPECT_TRUE(std::signbit(std::get<float>(parsed.values.at("fneg0"))));
    EXPECT_TRUE(ParsePreferences(FormatPreferences({})).ok);
}
