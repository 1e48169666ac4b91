/*
 * Parses JSON with a callback that watches every event, to limit the nesting and to remember the
 * keys on the way down. The callback feeds a JsonKeyPath, which is read only if a number turns out
 * not to fit. Failures inside the parser travel as exceptions and end here as an empty result with
 * a message.
 */
#include "data/BoundedJson.h"

#include <stdexcept>

namespace Kestro {

namespace {
// A type of its own, so that the handler can tell the depth limit from the library's errors.
struct TooDeep : std::runtime_error {
    using std::runtime_error::runtime_error;
};
} // namespace

void JsonKeyPath::NoteKey(int depth, const std::string& key) {
    if (depth < 1) return;
    // Going back up drops the deeper keys; going down through an array adds an empty slot. For
    // {"a":[{"b":1e400}]} the slots are "a", "", "b", and text() gives "a.b".
    m_keys.resize(static_cast<std::size_t>(depth));
    m_keys.back() = key;
}

std::string JsonKeyPath::text() const {
    std::string path;
    for (const std::string& key : m_keys)
        if (!key.empty()) path += (path.empty() ? "" : ".") + key;
    return path;
}

std::optional<nlohmann::ordered_json> ParseBoundedJson(std::string_view text, int maxDepth,
                                                       std::string* error) {
    JsonKeyPath path;
    auto guard = [maxDepth, &path](int depth, nlohmann::ordered_json::parse_event_t event,
                                   nlohmann::ordered_json& parsed) {
        const bool opens = event == nlohmann::ordered_json::parse_event_t::object_start ||
                           event == nlohmann::ordered_json::parse_event_t::array_start;
        // The root container arrives with depth 0, so maxDepth 1 accepts it and refuses one inside
        // it. Throwing stops the parse; returning false would only discard the value and read on.
        if (opens && depth >= maxDepth)
            throw TooDeep("nested deeper than " + std::to_string(maxDepth) + " levels");
        if (event == nlohmann::ordered_json::parse_event_t::key && parsed.is_string())
            path.NoteKey(depth, parsed.get<std::string>());
        return true;
    };
    try {
        return nlohmann::ordered_json::parse(text.begin(), text.end(), guard);
    } catch (const TooDeep& tooDeep) {
        if (error) *error = tooDeep.what();
    } catch (const nlohmann::json::out_of_range& outOfRange) {
        // Has to stand before the json::exception handler, its base class, which would otherwise
        // catch it and lose the field name.
        if (error)
            *error = "field \"" + path.text() + "\": expected a number the game can hold (" +
                     outOfRange.what() + ")";
    } catch (const nlohmann::json::exception& parseError) {
        if (error) *error = parseError.what();
    }
    return std::nullopt;
}

} // namespace Kestro
