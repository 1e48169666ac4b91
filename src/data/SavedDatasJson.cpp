/*
 * Turns the saved record into compact JSON and back, through ForEachField, whose single list of
 * names fixes the key order for writing and the known keys for reading. Writing picks a
 * ToJsonValue overload by field type; reading picks a ReadField overload the same way. A reader
 * returns false to refuse its whole field, and reports losses inside a field through Findings,
 * which refers to the result's own lists. Damage therefore costs the smallest part possible, and
 * the caller learns by path what was not taken.
 */
#include "data/SavedDatasJson.h"

#include "data/PlayerName.h"
#include "platform/json/BoundedJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace Kestro {

namespace {
using Json = nlohmann::ordered_json;

// Bounds on what a file may ask of the reader: text beyond this depth fails as a whole, while a
// list beyond the next two limits is refused as one field.
constexpr int kMaxDepth = 8;
constexpr std::size_t kMaxCategories = 64;
constexpr std::size_t kMaxUnlockedPerCategory = 4096;

// The shortest text that reads back as the same float, so 0.3 is saved as 0.3.
double ShortestDouble(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return value;
    double result = value;
    std::from_chars(buffer, end, result);
    return result;
}

// Every integer of the record is a count, an index, a time stamp or a balance: never negative.
template <class T> bool ReadCount(const Json& value, T& out) {
    if (!value.is_number_integer()) return false; // also true for unsigned numbers
    // The sign is tested before the unsigned read below, where -1 would turn into a huge positive
    // count.
    if (!value.is_number_unsigned() && value.get<std::int64_t>() < 0) return false;
    const auto v = value.get<std::uint64_t>();
    // The limit is that of the target field: 2147483648 is refused for an int but fits a
    // std::uint32_t. `out` is written only after every test has passed, so a refusal leaves the
    // old value.
    if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(v);
    return true;
}

// What a read could not take, by path, so that the copy kept aside can be found and understood.
struct Findings {
    std::vector<std::string>& rejected;
    std::vector<std::string>& unknown;
};

void NoteUnknownKeys(const Json& object, std::initializer_list<const char*> known, const std::string& path,
                     Findings& findings) {
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::none_of(known.begin(), known.end(), [&](const char* key) { return it.key() == key; }))
            findings.unknown.push_back(path + it.key());
}

// A bad or repeated index is dropped alone; the other items of the category stay owned.
bool ReadIndexList(const Json& value, std::vector<int>& out, const std::string& path, Findings& findings) {
    if (!value.is_array() || value.size() > kMaxUnlockedPerCategory) return false;
    std::vector<int> list;
    for (std::size_t i = 0; i < value.size(); ++i) {
        int index = 0;
        if (!ReadCount(value[i], index) || std::find(list.begin(), list.end(), index) != list.end()) {
            findings.rejected.push_back(path + "[" + std::to_string(i) + "]");
            continue;
        }
        list.push_back(index);
    }
    out = std::move(list);
    return true;
}

// One category's entry; a field it cannot take is left for the repair and named.
UnlockableContentData ReadContentData(const Json& value, const std::string& path, Findings& findings) {
    UnlockableContentData entry;
    // A fresh entry owns item 0 by default. Clearing the list lets an absent or refused one be
    // told apart from a list that was really saved.
    entry.unlockedContentList.reset();
    if (!value.is_object()) {
        findings.rejected.push_back(path);
        return entry;
    }
    NoteUnknownKeys(value, {"currentUnlockableContentID", "unlockedContentList"}, path + ".", findings);
    if (auto it = value.find("currentUnlockableContentID"); it != value.end())
        if (!ReadCount(*it, entry.currentUnlockableContentID)) {
            entry.currentUnlockableContentID = 0;
            findings.rejected.push_back(path + ".currentUnlockableContentID");
        }
    // A null list is taken as absent without being reported, since that is how ToJsonValue writes
    // an entry that has no list.
    if (auto it = value.find("unlockedContentList"); it != value.end() && !it->is_null()) {
        std::vector<int> list;
        if (ReadIndexList(*it, list, path + ".unlockedContentList", findings))
            entry.unlockedContentList = std::move(list);
        else
            findings.rejected.push_back(path + ".unlockedContentList");
    }
    return entry;
}

// Entry i belongs to category i, so a bad entry is replaced in its place rather than removed.
bool ReadContentDataList(const Json& value, std::optional<std::vector<UnlockableContentData>>& out,
                         Findings& findings) {
    if (value.is_null()) {
        out.reset();
        return true;
    }
    // A refusal here keeps the record's whole previous list, unlike a bad entry, which costs only
    // its own place.
    if (!value.is_array() || value.size() > kMaxCategories) return false;
    std::vector<UnlockableContentData> list;
    for (std::size_t i = 0; i < value.size(); ++i)
        list.push_back(
            ReadContentData(value[i], "unlockableContentDataList[" + std::to_string(i) + "]", findings));
    out = std::move(list);
    return true;
}

// Each overload takes its field by non-const reference, which binds to that exact type alone. A
// record field of a new type therefore does not compile until it has a reader of its own.
bool ReadField(const Json& v, bool& out, Findings&) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}
bool ReadField(const Json& v, std::uint32_t& out, Findings&) {
    return ReadCount(v, out);
}
bool ReadField(const Json& v, std::uint64_t& out, Findings&) {
    return ReadCount(v, out);
}
bool ReadField(const Json& v, int& out, Findings&) {
    return ReadCount(v, out);
}
bool ReadField(const Json& v, float& out, Findings&) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // A double such as 1e39 has no float to hold it, and converting it would be undefined, so the
    // range is checked before the cast.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}
// The name is held to the bound the game itself keeps; a longer one is cut, and the whole kept aside.
bool ReadField(const Json& v, std::string& out, Findings& findings) {
    if (!v.is_string()) return false;
    const std::string& stored = v.get_ref<const std::string&>();
    out = BoundedPlayerName(stored);
    // A shortened name is reported here while the function still returns true: the field was
    // taken, so the caller must not list it again as refused.
    if (out != stored)
        findings.rejected.push_back("playerName (cut to " + std::to_string(kPlayerNameMaxCharacters) +
                                    " characters)");
    return true;
}
bool ReadField(const Json& v, std::optional<std::vector<UnlockableContentData>>& out, Findings& findings) {
    return ReadContentDataList(v, out, findings);
}

// The record's fields by name, in declaration order; the one list both directions use.
template <class Record, class Visit> void ForEachField(Record& r, Visit&& visit) {
    visit("lastApplicationLaunchTime", r.lastApplicationLaunchTime);
    visit("consecutiveDaysLaunches", r.consecutiveDaysLaunches);
    visit("lastApplicationQuitTime", r.lastApplicationQuitTime);
    visit("firstApplicationLaunchTime", r.firstApplicationLaunchTime);
    visit("sessionCount", r.sessionCount);
    visit("lifeTimeCollect", r.lifeTimeCollect);
    visit("ratePromptShown", r.ratePromptShown);
    visit("fakeRVRetryUsed", r.fakeRVRetryUsed);
    visit("fakeRVclaimMultiplierUsed", r.fakeRVclaimMultiplierUsed);
    visit("playerName", r.playerName);
    visit("softCurrency", r.softCurrency);
    visit("hardCurrency", r.hardCurrency);
    visit("keyCount", r.keyCount);
    visit("levelGiftProgression", r.levelGiftProgression);
    visit("haveGotFirstChestSkin", r.haveGotFirstChestSkin);
    visit("lastDailyGiftDate", r.lastDailyGiftDate);
    visit("levelProgression", r.levelProgression);
    visit("postGameLevelDoneCount", r.postGameLevelDoneCount);
    visit("totalLevelDoneCount", r.totalLevelDoneCount);
    visit("haveCompleteTutorial", r.haveCompleteTutorial);
    visit("unlockableContentDataList", r.unlockableContentDataList);
}

// Being no templates, this overload and the next win over the generic one below for their types; a
// float would otherwise be saved with its widened digits.
Json ToJsonValue(float value) {
    return ShortestDouble(value);
}
Json ToJsonValue(const std::optional<std::vector<UnlockableContentData>>& list) {
    if (!list) return nullptr;
    Json array = Json::array();
    for (const UnlockableContentData& entry : *list) {
        Json object = Json::object();
        object["currentUnlockableContentID"] = entry.currentUnlockableContentID;
        object["unlockedContentList"] =
            entry.unlockedContentList ? Json(*entry.unlockedContentList) : Json(nullptr);
        array.push_back(std::move(object));
    }
    return array;
}
template <class T> Json ToJsonValue(const T& value) {
    return value;
}
} // namespace

std::string SavedDatasToJson(const SavedDatas& record) {
    Json object = Json::object();
    ForEachField(record, [&](const char* key, const auto& field) { object[key] = ToJsonValue(field); });
    // -1 asks for a single line without white space. Invalid UTF-8 in a string is replaced by the
    // replacement character, where the default handler would throw and stop the save.
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

SavedDatasReadResult ReadSavedDatasJson(std::string_view text, SavedDatas& record) {
    SavedDatasReadResult result;
    Engine::BoundedJsonParse bounded = Engine::ParseBoundedJson(text, kMaxDepth);
    if (!bounded.value) {
        result.error = bounded.Message();
        return result;
    }
    std::optional<Json>& parsed = bounded.value;
    if (!parsed->is_object()) {
        result.error = "the record is not a JSON object";
        return result;
    }
    result.readable = true;
    // Which of two values was meant cannot be known: the record takes the last, the copy keeps both.
    for (const std::string& path : bounded.repeatedKeys)
        result.rejected.push_back(path + " (given more than once)");
    Findings findings{result.rejected, result.unknown};
    std::vector<std::string> known;
    ForEachField(record, [&](const char* key, auto& field) {
        known.emplace_back(key);
        auto it = parsed->find(key);
        // An absent key is not a loss: the field keeps the value the record came with, and nothing
        // is reported.
        if (it == parsed->end()) return;
        if (!ReadField(*it, field, findings)) result.rejected.emplace_back(key);
    });
    // The names gathered during the visit double as the list of known keys, so a field added to
    // ForEachField is recognised here as well.
    for (auto it = parsed->begin(); it != parsed->end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            result.unknown.push_back(it.key());
    return result;
}

} // namespace Kestro
