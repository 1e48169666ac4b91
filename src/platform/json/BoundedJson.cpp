#include "platform/json/BoundedJson.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// The library's messages begin with their own code ("[json.exception.parse_error.101] "); the
// designer needs only the words after it.
std::string WithoutExceptionCode(const std::string& what) {
    const std::size_t end = what.rfind("] ", what.find(' '));
    return what.rfind("[json.exception.", 0) == 0 && end != std::string::npos ? what.substr(end + 2) : what;
}

// Builds the document as the plain parser does while keeping the field it is in, so that a fault
// anywhere (a syntax error, a number out of range, nesting too deep) is named by its field.
class PathKeepingBuilder {
public:
    PathKeepingBuilder(Json& root, int maxDepth) : m_dom(root, true), m_maxDepth(maxDepth) {}

    bool null() { return Element() && m_dom.null(); }
    bool boolean(bool value) { return Element() && m_dom.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return Element() && m_dom.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Element() && m_dom.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return Element() && m_dom.number_float(value, text);
    }
    bool string(Json::string_t& value) { return Element() && m_dom.string(value); }
    bool binary(Json::binary_t& value) { return Element() && m_dom.binary(value); }
    bool key(Json::string_t& value) {
        Frame& frame = m_frames.back();
        frame.key = value;
        if (std::find(frame.keys.begin(), frame.keys.end(), value) != frame.keys.end())
            m_repeatedKeys.push_back(Path());
        else
            frame.keys.push_back(value);
        return m_dom.key(value);
    }
    bool start_object(std::size_t size) { return Element() && Open(false) && m_dom.start_object(size); }
    bool end_object() {
        m_frames.pop_back();
        return m_dom.end_object();
    }
    bool start_array(std::size_t size) { return Element() && Open(true) && m_dom.start_array(size); }
    bool end_array() {
        m_frames.pop_back();
        return m_dom.end_array();
    }
    template <class Exception> bool parse_error(std::size_t, const std::string&, const Exception& error) {
        // The number refused is a value of its own, so in an array it is the next element.
        if constexpr (std::is_base_of_v<nlohmann::detail::out_of_range, Exception>)
            return Element() &&
                   Refuse("a number the game can hold (" + WithoutExceptionCode(error.what()) + ")");
        else
            return Refuse("valid JSON (" + WithoutExceptionCode(error.what()) + ")");
    }

    void Into(BoundedJsonParse& result) const {
        result.path = m_failurePath;
        result.expected = m_failure;
        result.repeatedKeys = m_repeatedKeys;
    }

private:
    struct Frame {
        bool array = false;
        std::size_t elements = 0;      // arrays: how many have begun
        std::string key;               // objects: the key being read
        std::vector<std::string> keys; // objects: every key so far
    };

    // A value begins: inside an array it is the next element.
    bool Element() {
        if (!m_frames.empty() && m_frames.back().array) ++m_frames.back().elements;
        return true;
    }

    bool Open(bool array) {
        if (static_cast<int>(m_frames.size()) >= m_maxDepth)
            return Refuse("no more than " + std::to_string(m_maxDepth) + " levels of nesting");
        m_frames.push_back({array, 0, {}, {}});
        return true;
    }

    bool Refuse(std::string expected) {
        m_failure = std::move(expected);
        m_failurePath = Path();
        return false;
    }

    std::string Path() const {
        std::string path;
        for (const Frame& frame : m_frames) {
            if (frame.array && frame.elements > 0)
                path += "[" + std::to_string(frame.elements - 1) + "]";
            else if (!frame.array && !frame.key.empty())
                path += (path.empty() ? "" : ".") + frame.key;
        }
        return path;
    }

    nlohmann::detail::json_sax_dom_parser<Json> m_dom;
    int m_maxDepth;
    std::vector<Frame> m_frames;
    std::string m_failure, m_failurePath;
    std::vector<std::string> m_repeatedKeys;
};

} // namespace

std::string BoundedJsonParse::Message() const {
    return (path.empty() ? "" : "field \"" + path + "\": ") + "expected " + expected;
}

std::string JsonFieldMessage(const std::string& file, const std::string& path, const std::string& expected) {
    return file + ": " + BoundedJsonParse{std::nullopt, path, expected, {}}.Message();
}

BoundedJsonParse ParseBoundedJson(std::string_view text, int maxDepth) {
    BoundedJsonParse result;
    Json root;
    PathKeepingBuilder builder(root, maxDepth);
    try {
        if (Json::sax_parse(text.begin(), text.end(), &builder)) {
            builder.Into(result);
            result.value = std::move(root);
            return result;
        }
        builder.Into(result);
    } catch (const Json::exception& error) {
        result.expected = "valid JSON (" + WithoutExceptionCode(error.what()) + ")";
    }
    if (result.expected.empty()) result.expected = "valid JSON";
    return result;
}

} // namespace Engine
