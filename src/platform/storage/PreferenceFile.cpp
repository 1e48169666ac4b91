/*
 * Converts preferences between JSON text and a flat map of ints, floats and strings. Parsing feeds
 * parser events to a handler that stores entries of the top-level object, notes those it cannot
 * hold and stops at the first structural error. Formatting writes the map back so that each value
 * keeps its type when read again, apart from non-finite floats, which become 0.0.
 */
#include "platform/storage/PreferenceFile.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

using Json = nlohmann::json;

// Reads the flat object straight into the map, without building a document, and stops at the
// depth bound before a hostile file can nest without limit.
class PreferenceSax : public nlohmann::json_sax<Json> {
public:
    explicit PreferenceSax(PreferenceParseResult& result) : m_result(result) {}

    bool null() override { return Skip("null"); }
    bool boolean(bool) override { return Skip("a boolean"); }
    bool number_integer(number_integer_t value) override { return Integer(value); }
    bool number_unsigned(number_unsigned_t value) override {
        // The parser reports non-negative integers here and negative ones through number_integer.
        // 2147483647 is stored, while 2147483648 is skipped.
        if (value > static_cast<number_unsigned_t>(std::numeric_limits<int>::max()))
            return Skip("an integer out of range");
        return Store(static_cast<int>(value), "an integer");
    }
    bool number_float(number_float_t value, const string_t&) override {
        // Checked before the cast, since a double such as 1e39 has no finite float counterpart.
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
            return Skip("a number out of the float range");
        return Store(static_cast<float>(value), "a number");
    }
    bool string(string_t& value) override { return Store(std::move(value), "a string"); }
    bool binary(binary_t&) override { return Skip("binary data"); }

    bool start_object(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool key(string_t& value) override {
        // Keys of nested objects are ignored, so m_key keeps naming the top-level entry.
        if (m_depth == 1) m_key = std::move(value);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        return Refuse(error.what());
    }

private:
    bool Refuse(std::string message) {
        // Keeps the first reason. Returning false tells the parser to stop.
        if (m_result.error.empty()) m_result.error = std::move(message);
        return false;
    }

    bool Open(bool isObject) {
        if (m_depth == 0 && !isObject) return Refuse("the file holds an array, not an object");
        // A nested container is noted once, here, and its contents are then walked without being
        // stored. For {"a":{"b":1}} the note is "'a' holds an object"; b arrives at depth 2 and
        // adds nothing.
        if (m_depth == 1) Skip(isObject ? "an object" : "an array");
        if (++m_depth > kMaxPreferenceDepth)
            return Refuse("nesting deeper than " + std::to_string(kMaxPreferenceDepth) + " levels");
        return true;
    }

    bool Close() {
        --m_depth;
        return true;
    }

    // The depth decides the outcome: a bare value at depth 0 refuses the whole file, an entry at
    // depth 1 is noted, and anything deeper passes silently. In the last two cases parsing goes
    // on.
    bool Skip(const char* what) {
        if (m_depth == 0) return Refuse(std::string("the file holds ") + what + ", not an object");
        if (m_depth == 1) m_result.skipped.push_back("'" + m_key + "' holds " + what);
        return true;
    }

    bool Integer(number_integer_t value) {
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return Skip("an integer out of range");
        return Store(static_cast<int>(value), "an integer");
    }

    bool Store(PreferenceValue value, const char* what) {
        if (m_depth != 1) return Skip(what);
        // Which of two values was meant cannot be known: the last is kept, and the entry named.
        if (!m_result.values.insert_or_assign(m_key, std::move(value)).second)
            m_result.skipped.push_back("'" + m_key + "' given more than once");
        return true;
    }

    PreferenceParseResult& m_result;
    // Number of containers now open; 1 means directly inside the top-level object.
    int m_depth = 0;
    std::string m_key;
};

std::string QuotedJson(const std::string& text) {
    // Bytes that are not UTF-8 become U+FFFD rather than making the whole file unwritable.
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string FloatText(float value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string text(buffer, end);
    // to_chars gives the shortest text that reads back as the same float, so 2.0f comes out as
    // "2". The added ".0" makes the parser report a float again, not an integer; "1e+10" already
    // does.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

struct ValueText {
    std::string operator()(int value) const { return std::to_string(value); }
    std::string operator()(float value) const {
        // A value the file cannot hold is written as 0 rather than as invalid JSON.
        return std::isfinite(value) ? FloatText(value) : "0.0";
    }
    std::string operator()(const std::string& value) const { return QuotedJson(value); }
};

} // namespace

PreferenceParseResult ParsePreferences(std::string_view text) {
    PreferenceParseResult result;
    if (text.size() > kMaxPreferenceFileBytes) {
        result.error = "larger than " + std::to_string(kMaxPreferenceFileBytes) + " bytes";
        return result;
    }
    PreferenceSax sax(result);
    // The final true makes the parser reject anything but whitespace after the object.
    const bool parsed =
        Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json, true);
    result.ok = parsed && result.error.empty();
    if (!result.ok) {
        if (result.error.empty()) result.error = "not a JSON object";
        // All or nothing: entries read before the error are dropped, so a damaged file never
        // yields part of its values.
        result.values.clear();
        result.skipped.clear();
    }
    return result;
}

std::string FormatPreferences(const PreferenceMap& values) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : values) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += QuotedJson(key) + ": " + std::visit(ValueText{}, value);
    }
    // An empty map gives "{}" on one line; otherwise the closing brace gets its own line.
    out += first ? "}\n" : "\n}\n";
    return out;
}

} // namespace Engine
