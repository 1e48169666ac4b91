// The four kinds of file a designer writes are read by one reader: the same fault gets the same message
// form in each, and every structure refuses a key its field table does not name.
#include "content/CatalogueLoader.h"
#include "content/ConfigLoader.h"
#include "content/LevelLoader.h"
#include "data/TestContent.h"
#include "platform/core/Errors.h"
#include "platform/input/InputScript.h"
#include "platform/json/JsonFields.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace Kestro::Content {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// One kind of file: its reader, a sample the reader takes, and two samples with one planted fault
// each. The fault table is shared by all kinds, so the wrong value in typeText must be a string
// and the one in rangeText a negative number: the expected messages end in "found string" and
// "found number -".
struct DesignerFile {
    const char* name;
    std::function<void(const fs::path&)> load;
    Json valid;           // a small file the reader takes
    const char* typeText; // a file with a value of the wrong type...
    const char* typePath; // ...at this field
    const char* rangeText;
    const char* rangePath;
};

// The one setting the valid configuration spells out; its other sections stay empty objects.
const Json kChestCoins = {1, 2, 3, 4, 5, 6, 7, 8};

// Each valid sample holds every structure the unknown-key cases point into, if only as an empty
// object such as cameras.start, so a key can be added there without changing the rest. The faulty
// level samples also leave out the arrival, so they count on the planted fault being reported
// ahead of the missing field.
std::vector<DesignerFile> Files() {
    return {
        {"configuration", [](const fs::path& f) { LoadGameConfig(f); },
         Json{{"application", Json::object()},
              {"game", Json::object()},
              {"ui", {{"chestSmallCoinsGainArray", kChestCoins}}},
              {"meta", Json::object()},
              {"theme", Json::object()}},
         R"({"application": {"enableShop": "yes"}})", "application.enableShop",
         R"({"application": {"targetFrameRate": -5}})", "application.targetFrameRate"},
        {"catalogue", [](const fs::path& f) { LoadGameAssets(f); },
         Json::parse(R"({"themes": [{"skybox": "sky"}], "unlockableContentInfoArray": [{
             "unlockableContentType": "TYPE1", "unlockableContentInstantiationType": "ON_CHARACTER",
             "firstBuyPrice": 1, "classicBuyPrice": 1, "tabIcon": "tab",
             "unlockableContentArray": [{"id": "a", "icon": "icon", "contentToLoad": "hat"}]}]})"),
         R"({"themes": [{"skybox": "sky", "snowfall": "lots"}]})", "themes[0].snowfall",
         R"({"themes": [{"skybox": "sky", "snowfall": -1}]})", "themes[0].snowfall"},
        {"level", [](const fs::path& f) { LevelLoader::LoadFile(f); },
         Json::parse(R"({"track": {"segments": [{"length": 60}]}, "arrival": {"along": 30}, "slingshot": {},
             "coins": [{"along": 10}], "keys": [{"along": 12}], "igloos": [{"along": 20, "speedPercent": 20}],
             "outOfMap": [{"size": [1, 1, 1]}], "cameras": {"start": {}}})"),
         R"({"track": {"width": "wide"}})", "track.width",
         R"({"track": {"segments": [{"length": 60, "turn": -90}]}})", "track.segments[0].turn"},
        {"input script", [](const fs::path& f) { Engine::InputScript::Load(f); },
         Json::parse(R"({"events": [{"at": 0, "touch": "down", "x": 1, "y": 1}, {"at": 1, "key": "a"}]})"),
         R"({"events": [{"at": "soon", "key": "a"}]})", "events[0].at",
         R"({"events": [{"at": 0, "key": "a", "hold": -1}]})", "events[0].hold"},
    };
}

std::string Repeated(const std::string& text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

// How a file is broken, the field the message names (none: the whole file) and what it says was expected.
struct Fault {
    const char* name;
    // Puts the fault at a path where nothing exists yet. Most faults write text there; the last
    // two create a folder or a pipe instead.
    std::function<void(const fs::path& file, const DesignerFile& kind)> make;
    // Depends on the kind for the first two faults only; for the others the answer is the same
    // whatever the reader.
    std::function<std::string(const DesignerFile& kind)> field;
    // A fragment looked for anywhere in the message, not the whole wording.
    const char* expected;
};

void Write(const fs::path& file, const std::string& text) {
    Testing::WriteBytes(file, text);
}

// The first two faults take their text from the kind of file. The other texts use the key "bogus",
// which no kind knows, so one text serves all four readers. This also fixes an order: a number too
// large, nesting too deep or broken JSON under that key must be reported as such, not as an
// unknown field.
std::vector<Fault> Faults() {
    const auto none = [](const DesignerFile&) { return std::string(); };
    const auto bogus = [](const DesignerFile&) { return std::string("bogus"); };
    return {
        {"wrong type", [](const fs::path& f, const DesignerFile& k) { Write(f, k.typeText); },
         [](const DesignerFile& k) { return std::string(k.typePath); }, ", found string"},
        {"out of range", [](const fs::path& f, const DesignerFile& k) { Write(f, k.rangeText); },
         [](const DesignerFile& k) { return std::string(k.rangePath); }, ", found number -"},
        {"a number no type holds",
         [](const fs::path& f, const DesignerFile&) { Write(f, R"({"bogus": 1e400})"); }, bogus,
         "a number the game can hold"},
        {"unknown key", [](const fs::path& f, const DesignerFile&) { Write(f, R"({"bogus": 1})"); }, bogus,
         "(unknown field)"},
        {"too deep",
         [](const fs::path& f, const DesignerFile&) {
             // The outer object is level 1 and the first bracket, the value of "bogus", is level
             // 2. Each "[0]" goes one level down, so "bogus" with fifteen of them is level 17, the
             // first one past the limit of 16, and that is the path the message names.
             Write(f, R"({"bogus": )" + Repeated("[", 20) + Repeated("]", 20) + "}");
         },
         [](const DesignerFile&) { return "bogus" + Repeated("[0]", 15); },
         "no more than 16 levels of nesting"},
        {"too big",
         [](const fs::path& f, const DesignerFile&) {
             // The filler alone is as long as the limit, and the 13 characters around it push the
             // file over. The size is refused for the file as a whole, so no field is named.
             Write(f, R"({"bogus": ")" + std::string(Engine::JsonFields::kMaxFileBytes, 'x') + "\"}");
         },
         none, "at most 8388608 bytes"},
        {"not JSON", [](const fs::path& f, const DesignerFile&) { Write(f, R"({"bogus": {"a": tru}})"); },
         [](const DesignerFile&) { return std::string("bogus.a"); }, "valid JSON"},
        {"a folder in its place", [](const fs::path& f, const DesignerFile&) { fs::create_directory(f); },
         none, "a regular file, found a folder"},
        // Opening a pipe for reading would wait for a writer; the reader refuses it at once instead.
        {"a pipe in its place",
         [](const fs::path& f, const DesignerFile&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, none,
         "a regular file, found a pipe"},
    };
}

// Gives the text of the reader's DataError, or an empty string when the file is taken. Any other
// exception passes through and fails the test that called.
std::string LoadError(const DesignerFile& kind, const fs::path& file) {
    try {
        kind.load(file);
    } catch (const Engine::DataError& error) {
        return error.what();
    }
    return "";
}

// Crosses the four kinds with the nine faults. A reader that takes a broken file fails here too,
// as its empty message cannot start with the file's name.
TEST(DesignerFiles, TheSameFaultGetsTheSameMessageInEveryKindOfFile) {
    for (const DesignerFile& kind : Files())
        for (const Fault& fault : Faults()) {
            SCOPED_TRACE(std::string(kind.name) + ", " + fault.name);
            // A new directory for each pair, because creating a folder or a pipe fails when the
            // name is already in use.
            Testing::TempDirectory directory;
            const fs::path file = directory.path() / "designer.json";
            fault.make(file, kind);
            const std::string message = LoadError(kind, file);
            const std::string field = fault.field(kind);
            // For the wrong type in a configuration this gives the path, then: field
            // "application.enableShop": expected. A fault of the whole file goes from the path
            // straight to "expected".
            const std::string named =
                file.string() + ": " + (field.empty() ? "" : "field \"" + field + "\": ") + "expected ";
            // Searching backwards from position 0 can only match at the start, so this tests for a
            // prefix.
            EXPECT_EQ(message.rfind(named, 0), 0u) << message;
            EXPECT_NE(message.find(fault.expected), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
}

// One case per structure: its table names every field it takes, so any other key is refused.
struct UnknownKeyCase {
    const char* kind;
    // An empty pointer means the root of the file.
    const char* where; // a JSON pointer to the structure
    const char* field; // the field path the message names
};

// First shows that each valid sample loads untouched, so that a refusal in the second loop can
// only come from the key added there. A structure added to a reader needs a case here and an
// element in the valid sample.
TEST(DesignerFiles, EveryStructureRefusesAKeyItsTableDoesNotName) {
    const UnknownKeyCase cases[] = {
        {"configuration", "", "bogus"},
        {"configuration", "/application", "application.bogus"},
        {"configuration", "/game", "game.bogus"},
        {"configuration", "/ui", "ui.bogus"},
        {"configuration", "/meta", "meta.bogus"},
        {"configuration", "/theme", "theme.bogus"},
        {"catalogue", "", "bogus"},
        {"catalogue", "/themes/0", "themes[0].bogus"},
        {"catalogue", "/unlockableContentInfoArray/0", "unlockableContentInfoArray[0].bogus"},
        {"catalogue", "/unlockableContentInfoArray/0/unlockableContentArray/0",
         "unlockableContentInfoArray[0].unlockableContentArray[0].bogus"},
        {"level", "", "bogus"},
        {"level", "/track", "track.bogus"},
        {"level", "/track/segments/0", "track.segments[0].bogus"},
        {"level", "/slingshot", "slingshot.bogus"},
        {"level", "/arrival", "arrival.bogus"},
        {"level", "/coins/0", "coins[0].bogus"},
        {"level", "/keys/0", "keys[0].bogus"},
        {"level", "/igloos/0", "igloos[0].bogus"},
        {"level", "/outOfMap/0", "outOfMap[0].bogus"},
        {"level", "/cameras", "cameras.bogus"},
        {"level", "/cameras/start", "cameras.start.bogus"},
        {"input script", "", "bogus"},
        {"input script", "/events/0", "events[0].bogus"},
        {"input script", "/events/1", "events[1].bogus"},
    };
    // Kept in one list because the second loop refers to its elements, and a search needs both its
    // ends from the same list.
    const std::vector<DesignerFile> files = Files();
    for (const DesignerFile& kind : files) {
        Testing::TempDirectory directory;
        const fs::path file = directory.path() / "valid.json";
        Write(file, kind.valid.dump());
        EXPECT_EQ(LoadError(kind, file), "") << kind.name << " refuses its valid file";
    }
    for (const UnknownKeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.field);
        // Names are compared as text, not as pointers. The result is used without a check for "not
        // found", so each case must name a kind exactly as Files() spells it.
        const DesignerFile& kind = *std::find_if(
            files.begin(), files.end(), [&](const DesignerFile& f) { return f.name == std::string(c.kind); });
        // A copy, so that each case carries its own extra key and no other.
        Json broken = kind.valid;
        // With an empty pointer the key lands at the top level; with "/coins/0" it lands inside
        // the first coin, and the message must then say coins[0].bogus.
        broken[Json::json_pointer(c.where)]["bogus"] = 1;
        Testing::TempDirectory directory;
        const fs::path file = directory.path() / "broken.json";
        Write(file, broken.dump());
        const std::string message = LoadError(kind, file);
        EXPECT_EQ(message.rfind(file.string() + ": field \"" + c.field + "\": expected ", 0), 0u) << message;
        EXPECT_NE(message.find("(unknown field)"), std::string::npos) << message;
    }
}

} // namespace
} // namespace Kestro::Content
