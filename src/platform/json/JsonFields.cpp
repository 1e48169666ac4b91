/*
 * Reads settings out of a parsed JSON object and turns a mistake into a DataError that names the
 * file, the field and what was expected. ParseFile and ParseText check size, syntax and that the
 * top is an object; a JsonFields then wraps that object, and Object and Objects make further ones
 * for nested values, with longer paths. The typed readers look their key up through Find, check
 * the value and only then write to the caller's variable. The wrappers point into the document
 * without owning it, so it must outlive them.
 */
#include "platform/json/JsonFields.h"

#include "platform/core/Errors.h"
#include "platform/json/BoundedJson.h"
#include "platform/storage/AtomicFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {
// Static because a JsonFields keeps a pointer to its object, which must still be there after
// Object returns.
const nlohmann::ordered_json& EmptyObject() {
    static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    return empty;
}

// Words the "found" part of messages. Arrays and objects give only their size, and other values
// their type and text, as in: string "purple".
std::string Describe(const nlohmann::ordered_json& value) {
    if (value.is_array()) return "an array of " + std::to_string(value.size()) + " entries";
    if (value.is_object()) return "an object of " + std::to_string(value.size()) + " fields";
    // Bytes that are not valid UTF-8 are replaced, since the default handler would throw its own
    // exception while the message is being built.
    std::string text = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // Cuts to 37 characters plus three dots, so the value's text never passes 40.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return std::string(value.type_name()) + " " + text;
}

// The shortest text that reads back as the same number, so a bound of 0.01 reads "0.01".
template <class Number> std::string Shortest(Number value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Holds the JSON integer when it lies within [min, max].
bool IntegerWithin(const nlohmann::ordered_json& value, std::int64_t min, std::int64_t max,
                   std::int64_t& out) {
    if (!value.is_number_integer()) return false;
    // Has to come before the signed read: 18446744073709551615 would turn into -1 there and pass a
    // range of -5 to 5. A number written as 3.0 is already refused above, being a float to the
    // parser.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(max))
        return false;
    out = value.get<std::int64_t>();
    return out >= min && out <= max;
}

[[noreturn]] void FailFile(const std::string& fileName, const std::string& expected) {
    throw DataError(JsonFieldMessage(fileName, "", expected));
}
} // namespace

JsonFields::Json JsonFields::ParseFile(const std::filesystem::path& file) {
    using Problem = RegularFileRead::Problem;
    const std::string name = file.string();
    RegularFileRead read = ReadRegularFile(file, kMaxFileBytes);
    // FailFile never returns, so the failing cases cannot run into one another, and the bytes
    // below are used only when there was no problem.
    switch (read.problem) {
    case Problem::None:
        break;
    case Problem::CannotOpen:
        FailFile(name, std::string("a file that can be opened (") + std::strerror(read.errorCode) + ")");
    case Problem::CannotRead:
        FailFile(name, std::string("a file that can be read (") + std::strerror(read.errorCode) + ")");
    case Problem::NotRegular:
        FailFile(name, "a regular file, found " + read.foundInstead);
    case Problem::TooLarge:
        FailFile(name, "at most " + std::to_string(kMaxFileBytes) + " bytes");
    }
    return ParseText(*read.bytes, name);
}

JsonFields::Json JsonFields::ParseText(std::string_view text, const std::string& fileName) {
    // Checked here as well because text can reach this function without passing through
    // ParseFile's limit.
    if (text.size() > kMaxFileBytes)
        FailFile(fileName,
                 "at most " + std::to_string(kMaxFileBytes) + " bytes, found " + std::to_string(text.size()));
    BoundedJsonParse parsed = ParseBoundedJson(text, kMaxDepth);
    // Uses the parser's own message, which carries the path of the field where parsing stopped.
    if (!parsed.value) throw DataError(fileName + ": " + parsed.Message());
    if (!parsed.value->is_object())
        FailFile(fileName, "a JSON object at the top, found " + Describe(*parsed.value));
    // The move is spelled out because the value sits inside `parsed`, and a plain return would
    // copy the whole document.
    return std::move(*parsed.value);
}

// Keeps the address of `object`, so the caller must hold on to it for as long as this wrapper, its
// copies or its nested wrappers are used.
JsonFields::JsonFields(std::string fileName, const Json& object, std::string path)
    : m_fileName(std::move(fileName)), m_object(&object), m_path(std::move(path)) {}

// With path "events[3]" and key "x" this gives "events[3].x"; at the top it gives the key alone.
std::string JsonFields::FieldPath(std::string_view key) const {
    return m_path.empty() ? std::string(key) : m_path + "." + std::string(key);
}

void JsonFields::Fail(std::string_view key, std::string_view expected) const {
    std::string message = JsonFieldMessage(m_fileName, FieldPath(key), std::string(expected));
    const auto found = m_object->find(key);
    message += found != m_object->end() ? ", found " + Describe(*found) : " (the field is missing)";
    throw DataError(message);
}

// Adds no "found" part, so a caller that wants one puts it into `expected`, as Objects does.
void JsonFields::FailHere(std::string_view expected) const {
    throw DataError(JsonFieldMessage(m_fileName, m_path, std::string(expected)));
}

// The copy holds only a view of the key, so the key's text must outlive it. ReadTable uses such a
// copy for one row's read.
JsonFields JsonFields::Requiring(std::string_view key) const {
    JsonFields copy = *this;
    copy.m_requiredKey = key;
    return copy;
}

const JsonFields::Json* JsonFields::Find(std::string_view key, std::string_view expected) const {
    const auto it = m_object->find(key);
    if (it != m_object->end()) return &*it;
    // Only the one key named by Requiring is refused when missing; another key looked up through
    // the same copy stays optional. Failing here lets the message say what the reader expected.
    // Wrappers made by Object and Objects start without a required key.
    if (!m_requiredKey.empty() && key == m_requiredKey) Fail(key, expected);
    return nullptr;
}

// A key whose value is null counts as present; the typed readers then refuse it for its type.
bool JsonFields::Has(std::string_view key) const {
    return m_object->contains(key);
}

void JsonFields::RefuseUnknownKeys(std::span<const std::string_view> known) const {
    // Stops at the first unknown key in the file's own order, which ordered_json keeps, and lists
    // the known names so that a misspelling is easy to put right.
    for (auto it = m_object->begin(); it != m_object->end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
            std::string names;
            for (std::string_view name : known)
                names += (names.empty() ? "\"" : ", \"") + std::string(name) + "\"";
            throw DataError(JsonFieldMessage(m_fileName, FieldPath(it.key()),
                                             known.empty() ? "no field here (unknown field)"
                                                           : "one of " + names + " (unknown field)"));
        }
}

JsonFields JsonFields::Object(std::string_view key) const {
    const Json* found = Find(key, "an object");
    // Reads on the empty object find nothing and leave their targets alone, while the path still
    // names the missing object if a field in it is required.
    if (!found) return JsonFields(m_fileName, EmptyObject(), FieldPath(key));
    if (!found->is_object()) Fail(key, "an object");
    return JsonFields(m_fileName, *found, FieldPath(key));
}

std::vector<JsonFields> JsonFields::Objects(std::string_view key, std::size_t minCount,
                                            std::size_t maxCount) const {
    const std::string expected =
        "an array of " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " objects";
    const Json* found = Find(key, expected);
    if (!found) {
        // A missing array counts as one of no entries, so it passes only when minCount is 0.
        if (minCount > 0) Fail(key, expected);
        return {};
    }
    if (!found->is_array() || found->size() < minCount || found->size() > maxCount) Fail(key, expected);
    std::vector<JsonFields> entries;
    entries.reserve(found->size());
    for (std::size_t i = 0; i < found->size(); ++i) {
        // The wrapper is built before the type check so that the failure names the entry, as
        // "events[3]", rather than the whole array.
        JsonFields entry(m_fileName, (*found)[i], FieldPath(key) + "[" + std::to_string(i) + "]");
        if (!(*found)[i].is_object()) entry.FailHere("an object, found " + Describe((*found)[i]));
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool JsonFields::Read(std::string_view key, bool& value) const {
    const Json* found = Find(key, "true or false");
    if (!found) return false;
    if (!found->is_boolean()) Fail(key, "true or false");
    value = found->get<bool>();
    return true;
}

bool JsonFields::Read(std::string_view key, int& value, std::int64_t min, std::int64_t max) const {
    const std::string expected = "an integer from " + std::to_string(min) + " to " + std::to_string(max);
    const Json* found = Find(key, expected);
    if (!found) return false;
    std::int64_t v = 0;
    if (!IntegerWithin(*found, min, max, v)) Fail(key, expected);
    // The cast loses nothing as long as the caller's bounds lie within int, as the default ones
    // do.
    value = static_cast<int>(v);
    return true;
}

bool JsonFields::Read(std::string_view key, std::uint64_t& value) const {
    constexpr std::string_view expected = "an integer from 0 to 18446744073709551615";
    const Json* found = Find(key, expected);
    if (!found) return false;
    // The parser stores whole numbers without a minus sign as unsigned, so this one test refuses
    // negatives and fractions and still lets the full 64-bit range through.
    if (!found->is_number_unsigned()) Fail(key, expected);
    value = found->get<std::uint64_t>();
    return true;
}

// The bounds are named in the value's own precision, so a float's 0.01 reads as 0.01.
template <class Number>
bool JsonFields::ReadNumber(std::string_view key, Number& value, Number min, Number max) const {
    const std::string expected = "a number from " + Shortest(min) + " to " + Shortest(max);
    const Json* found = Find(key, expected);
    if (!found) return false;
    if (!found->is_number()) Fail(key, expected);
    const double v = found->get<double>();
    // Compared as a double, before narrowing: against a float limit of 1000000, the value
    // 1000000.01 is refused, though as a float it would round to the limit. NaN needs the isfinite
    // test, as both comparisons are false for it.
    if (!std::isfinite(v) || v < min || v > max) Fail(key, expected);
    value = static_cast<Number>(v);
    return true;
}

bool JsonFields::Read(std::string_view key, float& value, float min, float max) const {
    return ReadNumber(key, value, min, max);
}

bool JsonFields::Read(std::string_view key, double& value, double min, double max) const {
    return ReadNumber(key, value, min, max);
}

bool JsonFields::Read(std::string_view key, std::string& value, std::size_t minLength,
                      std::size_t maxLength) const {
    const std::string expected =
        "a string of " + std::to_string(minLength) + " to " + std::to_string(maxLength) + " characters";
    const Json* found = Find(key, expected);
    if (!found) return false;
    if (!found->is_string()) Fail(key, expected);
    const auto& text = found->get_ref<const std::string&>();
    // Length is counted in bytes, so an accented letter in UTF-8 takes two or more. The default
    // minimum of 1 refuses an empty string.
    if (text.size() < minLength || text.size() > maxLength) Fail(key, expected);
    value = text;
    return true;
}

bool JsonFields::Read(std::string_view key, Color& value) const {
    constexpr std::string_view expected = "a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
    const Json* found = Find(key, expected);
    if (!found) return false;
    if (!found->is_string()) Fail(key, expected);
    const auto& text = found->get_ref<const std::string&>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') Fail(key, expected);
    // Alpha starts at 1, so the six-digit form is opaque.
    float channels[4] = {0, 0, 0, 1};
    // Takes two digits a turn: 7 characters give three turns and 9 give four. "#FF8000" becomes 1,
    // about 0.502 and 0.
    for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
        const int high = HexDigit(text[c * 2 + 1]), low = HexDigit(text[c * 2 + 2]);
        if (high < 0 || low < 0) Fail(key, expected);
        channels[c] = static_cast<float>(high * 16 + low) / 255.f;
    }
    value = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

bool JsonFields::Read(std::string_view key, Vector3& value, float limit) const {
    const std::string expected = "an array of 3 numbers from " + Shortest(-limit) + " to " + Shortest(limit);
    const Json* found = Find(key, expected);
    if (!found) return false;
    if (!found->is_array() || found->size() != 3) Fail(key, expected);
    // Filled apart from `value`, so a bad third number does not leave the caller with two new
    // ones.
    Vector3 read;
    for (int i = 0; i < 3; ++i) {
        const Json& entry = (*found)[static_cast<std::size_t>(i)];
        if (!entry.is_number()) Fail(key, expected);
        const double c = entry.get<double>();
        if (!std::isfinite(c) || std::abs(c) > limit) Fail(key, expected);
        read[i] = static_cast<float>(c);
    }
    value = read;
    return true;
}

bool JsonFields::Read(std::string_view key, std::vector<int>& values, int min, int max,
                      std::size_t minCount) const {
    const std::string expected = "an array of " + std::to_string(minCount) + " to " +
                                 std::to_string(kMaxArrayLength) + " integers from " + std::to_string(min) +
                                 " to " + std::to_string(max);
    const Json* found = Find(key, expected);
    if (!found) {
        // When the key is missing the caller's list stays as its default, but that default must
        // itself hold minCount entries.
        if (values.size() < minCount) Fail(key, expected);
        return false;
    }
    if (!found->is_array() || found->size() < minCount || found->size() > kMaxArrayLength)
        Fail(key, expected);
    std::vector<int> read;
    read.reserve(found->size());
    for (const Json& entry : *found) {
        std::int64_t v = 0;
        if (!IntegerWithin(entry, min, max, v)) Fail(key, expected);
        read.push_back(static_cast<int>(v));
    }
    // Replaces the whole list, and only once each entry has passed.
    values = std::move(read);
    return true;
}

// Returns a position in `names`, so a caller casting it to an enum must list the names in the
// enum's order. The fallback serves only for a missing key; a name not in the list, or in another
// letter case, is refused.
int JsonFields::ReadEnumerator(std::string_view key, std::span<const std::string_view> names,
                               int fallback) const {
    std::string expected = "one of";
    for (std::size_t i = 0; i < names.size(); ++i)
        expected += std::string(i ? ", " : " ") + "\"" + std::string(names[i]) + "\"";
    const Json* found = Find(key, expected);
    if (!found) return fallback;
    if (!found->is_string()) Fail(key, expected);
    const auto& text = found->get_ref<const std::string&>();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return static_cast<int>(i);
    Fail(key, expected);
}

} // namespace Engine
