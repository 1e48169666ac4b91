#include "data/SavedDatasJson.h"

#include "data/BoundedJson.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Kestro {

namespace {
using Json = nlohmann::ordered_json;

constexpr int kMaxDepth = 8;
constexpr std::size_t kMaxCategories = 64;
constexpr std::size_t kMaxUnlockedPerCategory = 4096;
constexpr std::size_t kMaxNameLength = 256;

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
    if (!value.is_number_unsigned() && value.get<std::int64_t>() < 0) return false;
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(v);
    return true;
}

bool ReadIndexList(const Json& value, std::vector<int>& out) {
    if (!value.is_array() || value.size() > kMaxUnlockedPerCategory) return false;
    std::vector<int> list;
    for (const Json& entry : value) {
        int index = 0;
        if (!ReadCount(entry, index)) return false;
        list.push_back(index);
    }
    out = std::move(list);
    return true;
}

bool ReadContentData(const Json& value, UnlockableContentData& out) {
    if (!value.is_object()) return false;
    UnlockableContentData entry;
    entry.unlockedContentList.reset();
    if (auto it = value.find("currentUnlockableContentID"); it != value.end())
        if (!ReadCount(*it, entry.currentUnlockableContentID)) return false;
    if (auto it = value.find("unlockedContentList"); it != value.end() && !it->is_null()) {
        std::vector<int> list;
        if (!ReadIndexList(*it, list)) return false;
        entry.unlockedContentList = std::move(list);
    }
    out = std::move(entry);
    return true;
}

bool ReadContentDataList(const Json& value, std::optional<std::vector<UnlockableContentData>>& out) {
    if (value.is_null()) {
        out.reset();
        return true;
    }
    if (!value.is_array() || value.size() > kMaxCategories) return false;
    std::vector<UnlockableContentData> list;
    for (const Json& entry : value) {
        UnlockableContentData data;
        if (!ReadContentData(entry, data)) return false;
        list.push_back(std::move(data));
    }
    out = std::move(list);
    return true;
}

bool ReadField(const Json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}
bool ReadField(const Json& v, std::uint32_t& out) {
    return ReadCount(v, out);
}
bool ReadField(const Json& v, std::uint64_t& out) {
    return ReadCount(v, out);
}
bool ReadField(const Json& v, int& out) {
    return ReadCount(v, out);
}
bool ReadField(const Json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}
bool ReadField(const Json& v, std::string& out) {
    if (!v.is_string() || v.get_ref<const std::string&>().size() > kMaxNameLength) return false;
    out = v.get<std::string>();
    return true;
}
bool ReadField(const Json& v, std::optional<std::vector<UnlockableContentData>>& out) {
    return ReadContentDataList(v, out);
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
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

SavedDatasReadResult ReadSavedDatasJson(std::string_view text, SavedDatas& record) {
    SavedDatasReadResult result;
    std::optional<Json> parsed = ParseBoundedJson(text, kMaxDepth, &result.error);
    if (!parsed) return result;
    if (!parsed->is_object()) {
        result.error = "the record is not a JSON object";
        return result;
    }
    result.readable = true;
    ForEachField(record, [&](const char* key, auto& field) {
        auto it = parsed->find(key);
        if (it == parsed->end()) return;
        if (!ReadField(*it, field)) result.rejected.emplace_back(key);
    });
    return result;
}

} // namespace Kestro
