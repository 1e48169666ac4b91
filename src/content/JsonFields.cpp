/*
 * Parses designer JSON within fixed size and depth limits and hands out its values one field at a
 * time, checking type and range before writing to the caller's variable. ParseFile reads the bytes
 * and continues in ParseText; a reader is then built over the result, and Object and Objects make
 * further readers for nested parts, each with its path for messages. Readers only refer to the
 * parsed document, so it must outlive them. A missing key leaves the caller's variable as it was.
 */
#include "content/JsonFields.h"

#include "data/BoundedJson.h"
#include "platform/core/Errors.h"
#include "platform/storage/AtomicFile.h"

#include <algorithm>
#include <cmath>

namespace Kestro::Content {

namespace {
// Static because a reader keeps a reference to its object; a local one would be gone once Object
// returned.
const nlohmann::ordered_json& EmptyObject() {
    static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    return empty;
}

// Keeps messages to one short line: a 50-character dump becomes its first 37 characters and three
// dots, 40 in total.
std::string Describe(const nlohmann::ordered_json& value) {
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return std::string(value.type_name()) + " " + text;
}

// Returns -1 for anything but a hex digit, so callers must test before combining digits; 'b' gives
// 1 + 10 = 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

JsonFields::Json JsonFields::ParseFile(const std::filesystem::path& file) {
    std::string error;
    std::optional<std::string> text = Engine::ReadWholeFile(file, kMaxFileBytes, &error);
    if (!text) throw Engine::DataError(file.string() + ": cannot be read: " + error);
    return ParseText(*text, file.string());
}

// Checks the size again because callers may bring text that never went through ParseFile.
JsonFields::Json JsonFields::ParseText(std::string_view text, const std::string& fileName) {
    if (text.size() > kMaxFileBytes)
        throw Engine::DataError(fileName + ": larger than " + std::to_string(kMaxFileBytes) + " bytes");
    std::string error;
    std::optional<Json> parsed = ParseBoundedJson(text, kMaxDepth, &error);
    // A value out of range is already named by its field.
    if (!parsed)
        throw Engine::DataError(fileName +
                                (error.rfind("field ", 0) == 0 ? ": " : ": expected valid JSON: ") + error);
    if (!parsed->is_object())
        throw Engine::DataError(fileName + ": expected a JSON object at the top, found " + Describe(*parsed));
    // Moved, since returning *parsed alone would copy the whole document out of the optional.
    return std::move(*parsed);
}

JsonFields::JsonFields(std::string fileName, const Json& object, std::string path)
    : m_fileName(std::move(fileName)), m_object(object), m_path(std::move(path)) {}

// Inside "ui" the key "fadeTransitionDuration" becomes "ui.fadeTransitionDuration"; at the top the
// path is empty and no dot is added.
std::string JsonFields::FieldPath(std::string_view key) const {
    return m_path.empty() ? std::string(key) : m_path + "." + std::string(key);
}

// Adds what was found only when the key exists, so a message without that part means the field is
// missing.
void JsonFields::Fail(std::string_view key, std::string_view expected) const {
    std::string message =
        m_fileName + ": field \"" + FieldPath(key) + "\": expected " + std::string(expected);
    if (const Json* found = Find(key)) message += ", found " + Describe(*found);
    throw Engine::DataError(message);
}

// Null means the key is absent. A key holding JSON null is still found, so it fails the type check
// instead of keeping the default.
const JsonFields::Json* JsonFields::Find(std::string_view key) const {
    auto it = m_object.find(key);
    return it == m_object.end() ? nullptr : &*it;
}

bool JsonFields::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

void JsonFields::RefuseUnknownKeys(std::initializer_list<std::string_view> known) const {
    for (auto it = m_object.begin(); it != m_object.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            throw Engine::DataError(m_fileName + ": field \"" + FieldPath(it.key()) + "\": unknown field");
}

JsonFields JsonFields::Object(std::string_view key) const {
    const Json* found = Find(key);
    if (!found) return JsonFields(m_fileName, EmptyObject(), FieldPath(key));
    if (!found->is_object()) Fail(key, "an object");
    return JsonFields(m_fileName, *found, FieldPath(key));
}

std::vector<JsonFields> JsonFields::Objects(std::string_view key, std::size_t minCount,
                                            std::size_t maxCount) const {
    const Json* found = Find(key);
    const std::string expected =
        "an array of " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " objects";
    // A missing array counts as empty, which is acceptable only when no entries are required.
    if (!found) {
        if (minCount > 0) Fail(key, expected);
        return {};
    }
    if (!found->is_array() || found->size() < minCount || found->size() > maxCount) Fail(key, expected);
    std::vector<JsonFields> entries;
    for (std::size_t i = 0; i < found->size(); ++i) {
        const std::string entryPath = FieldPath(key) + "[" + std::to_string(i) + "]";
        if (!(*found)[i].is_object())
            throw Engine::DataError(m_fileName + ": field \"" + entryPath + "\": expected an object, found " +
                                    Describe((*found)[i]));
        entries.emplace_back(m_fileName, (*found)[i], entryPath);
    }
    return entries;
}

void JsonFields::Read(std::string_view key, bool& value) const {
    const Json* found = Find(key);
    if (!found) return;
    if (!found->is_boolean()) Fail(key, "true or false");
    value = found->get<bool>();
}

void JsonFields::Read(std::string_view key, int& value, std::int64_t min, std::int64_t max) const {
    const Json* found = Find(key);
    if (!found) return;
    const std::string expected = "an integer from " + std::to_string(min) + " to " + std::to_string(max);
    if (!found->is_number_integer()) Fail(key, expected);
    // Large unsigned values are caught before the signed read below: 18446744073709551615 would
    // become -1 there and pass a range that includes -1.
    if (found->is_number_unsigned() && found->get<std::uint64_t>() > static_cast<std::uint64_t>(max))
        Fail(key, expected);
    const auto v = found->get<std::int64_t>();
    if (v < min || v > max) Fail(key, expected);
    value = static_cast<int>(v);
}

void JsonFields::Read(std::string_view key, std::uint64_t& value) const {
    const Json* found = Find(key);
    if (!found) return;
    // A negative number is parsed as signed and so fails this test, as does a fraction.
    if (!found->is_number_unsigned()) Fail(key, "a whole number from 0 to 18446744073709551615");
    value = found->get<std::uint64_t>();
}

void JsonFields::Read(std::string_view key, float& value, float min, float max) const {
    const Json* found = Find(key);
    if (!found) return;
    const std::string expected =
        "a number from " + nlohmann::json(min).dump() + " to " + nlohmann::json(max).dump();
    if (!found->is_number()) Fail(key, expected);
    const double v = found->get<double>();
    // Compared as double before narrowing, so 1.00000001 is refused for a maximum of 1 although it
    // would round to 1 as a float. The finite test is needed because NaN passes both comparisons.
    if (!std::isfinite(v) || v < min || v > max) Fail(key, expected);
    value = static_cast<float>(v);
}

void JsonFields::Read(std::string_view key, std::string& value, std::size_t minLength) const {
    const Json* found = Find(key);
    if (!found) return;
    const std::string expected = "a string of " + std::to_string(minLength) + " to " +
                                 std::to_string(kMaxStringLength) + " characters";
    if (!found->is_string()) Fail(key, expected);
    const auto& text = found->get_ref<const std::string&>();
    // Lengths are counted in bytes, so an accented letter in UTF-8 takes more than one.
    if (text.size() < minLength || text.size() > kMaxStringLength) Fail(key, expected);
    value = text;
}

void JsonFields::Read(std::string_view key, Engine::Color& value) const {
    const Json* found = Find(key);
    if (!found) return;
    constexpr std::string_view expected = "a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
    if (!found->is_string()) Fail(key, expected);
    const auto& text = found->get_ref<const std::string&>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') Fail(key, expected);
    float channels[4] = {0, 0, 0, 1};
    // Two digits per channel: "#FF8000" gives 255/255 = 1, 128/255 = about 0.5 and 0, then the
    // loop ends and alpha keeps its preset 1. Nine characters allow a fourth round for alpha.
    for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
        const int high = HexDigit(text[c * 2 + 1]), low = HexDigit(text[c * 2 + 2]);
        if (high < 0 || low < 0) Fail(key, expected);
        channels[c] = static_cast<float>(high * 16 + low) / 255.f;
    }
    value = Engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

void JsonFields::Read(std::string_view key, std::vector<int>& values, int min, int max,
                      std::size_t minCount) const {
    const Json* found = Find(key);
    const std::string expected = "an array of " + std::to_string(minCount) + " to " +
                                 std::to_string(kMaxArrayLength) + " integers from " + std::to_string(min) +
                                 " to " + std::to_string(max);
    // With the key missing, the caller's existing values stand in and must themselves reach
    // minCount.
    if (!found) {
        if (values.size() < minCount) Fail(key, expected);
        return;
    }
    if (!found->is_array() || found->size() < minCount || found->size() > kMaxArrayLength)
        Fail(key, expected);
    // Collected apart, so a bad entry halfway leaves the caller's list untouched.
    std::vector<int> read;
    for (const Json& entry : *found) {
        if (!entry.is_number_integer()) Fail(key, expected);
        if (entry.is_number_unsigned() && entry.get<std::uint64_t>() > static_cast<std::uint64_t>(max))
            Fail(key, expected);
        const auto v = entry.get<std::int64_t>();
        if (v < min || v > max) Fail(key, expected);
        read.push_back(static_cast<int>(v));
    }
    values = std::move(read);
}

// The fallback serves only a missing key; an unknown name throws, and case matters.
int JsonFields::ReadEnumerator(std::string_view key, std::initializer_list<std::string_view> names,
                               int fallback) const {
    const Json* found = Find(key);
    if (!found) return fallback;
    std::string expected = "one of";
    // "one of" has 6 characters, so the first name follows a space and later ones a comma.
    for (std::string_view name : names)
        expected += std::string(expected.size() > 6 ? ", " : " ") + "\"" + std::string(name) + "\"";
    if (!found->is_string()) Fail(key, expected);
    const auto& text = found->get_ref<const std::string&>();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names.begin()[i] == text) return static_cast<int>(i);
    Fail(key, expected);
}

} // namespace Kestro::Content
