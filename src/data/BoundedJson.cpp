#include "data/BoundedJson.h"

#include <stdexcept>

namespace Kestro {

namespace {
struct TooDeep : std::runtime_error {
    using std::runtime_error::runtime_error;
};
} // namespace

std::optional<nlohmann::ordered_json> ParseBoundedJson(std::string_view text, int maxDepth,
                                                       std::string* error) {
    auto guard = [maxDepth](int depth, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json&) {
        const bool opens = event == nlohmann::ordered_json::parse_event_t::object_start ||
                           event == nlohmann::ordered_json::parse_event_t::array_start;
        if (opens && depth >= maxDepth)
            throw TooDeep("nested deeper than " + std::to_string(maxDepth) + " levels");
        return true;
    };
    try {
        return nlohmann::ordered_json::parse(text.begin(), text.end(), guard);
    } catch (const TooDeep& tooDeep) {
        if (error) *error = tooDeep.what();
    } catch (const nlohmann::json::exception& parseError) {
        if (error) *error = parseError.what();
    }
    return std::nullopt;
}

} // namespace Kestro
