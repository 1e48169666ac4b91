#include "platform/input/InputScript.h"

#include "platform/core/Errors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Engine {

namespace {

using Json = nlohmann::json;

// Refuses nesting deeper than the limit before the parser builds anything.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

bool KeyFromScriptName(const std::string& name, Key& key) {
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        return KeyFromName(std::string_view(&lower, 1), key);
    }
    static const std::array<std::string_view, 5> kNames = {"escape", "left", "right", "up", "down"};
    return std::find(kNames.begin(), kNames.end(), name) != kNames.end() && KeyFromName(name, key);
}

// Builds the document like the plain parser, counting the events begun so that a syntax error can
// name the event it sits in.
class EventCountingBuilder {
public:
    explicit EventCountingBuilder(Json& root) : m_dom(root, true) {}
    std::size_t eventsStarted() const { return m_events; }

    bool null() { return m_dom.null(); }
    bool boolean(bool value) { return m_dom.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return m_dom.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return m_dom.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return m_dom.number_float(value, text);
    }
    bool string(Json::string_t& value) { return m_dom.string(value); }
    bool binary(Json::binary_t& value) { return m_dom.binary(value); }
    bool key(Json::string_t& value) { return m_dom.key(value); }
    bool start_object(std::size_t size) {
        if (++m_depth == 3) ++m_events; // root object, "events" list, event
        return m_dom.start_object(size);
    }
    bool end_object() {
        --m_depth;
        return m_dom.end_object();
    }
    bool start_array(std::size_t size) {
        ++m_depth;
        return m_dom.start_array(size);
    }
    bool end_array() {
        --m_depth;
        return m_dom.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t at, const std::string& token, const Exception& error) {
        return m_dom.parse_error(at, token, error);
    }

private:
    nlohmann::detail::json_sax_dom_parser<Json> m_dom;
    int m_depth = 0;
    std::size_t m_events = 0;
};

// Reads one event after another, keeping what the rules between events need.
class ScriptReader {
public:
    explicit ScriptReader(const std::string& source) : m_source(source) {}

    InputScript Read(const Json& root) {
        if (!root.is_object()) Fail("the script must be an object with an \"events\" list");
        for (const auto& [name, value] : root.items())
            if (name != "events") Fail("unknown field '" + name + "' (only \"events\" is known)");
        const auto events = root.find("events");
        if (events == root.end() || !events->is_array()) Fail("\"events\" must be a list of events");
        if (events->size() > InputScript::kMaxEvents)
            Fail("too many events (" + std::to_string(events->size()) + ", at most " +
                 std::to_string(InputScript::kMaxEvents) + ")");
        for (std::size_t i = 0; i < events->size(); ++i)
            ReadEvent((*events)[i], i);
        return Finish();
    }

    [[noreturn]] void Fail(const std::string& problem) const {
        throw DataError("input script '" + m_source + "': " + problem);
    }

private:
    [[noreturn]] void FailAt(std::size_t index, const std::string& problem) const {
        Fail("event " + std::to_string(index) + ": " + problem);
    }

    double Number(const Json& event, std::size_t index, const char* field, double low, double high) const {
        const auto it = event.find(field);
        if (it == event.end()) FailAt(index, std::string("missing \"") + field + "\"");
        if (!it->is_number()) FailAt(index, std::string("\"") + field + "\" must be a number");
        const double value = it->get<double>();
        if (!std::isfinite(value)) FailAt(index, std::string("\"") + field + "\" is not a finite number");
        if (value < low || value > high) {
            std::ostringstream range;
            range << "\"" << field << "\" is " << value << ", outside " << low << " to " << high;
            FailAt(index, range.str());
        }
        return value;
    }

    std::string Text(const Json& event, std::size_t index, const char* field) const {
        const Json& value = event.at(field);
        if (!value.is_string()) FailAt(index, std::string("\"") + field + "\" must be a text");
        return value.get<std::string>();
    }

    void ReadEvent(const Json& event, std::size_t index) {
        if (!event.is_object()) FailAt(index, "an event must be an object");
        const bool isTouch = event.contains("touch"), isKey = event.contains("key");
        if (isTouch == isKey) FailAt(index, "an event has exactly one of \"touch\" and \"key\"");
        for (const auto& [name, value] : event.items()) {
            const bool known = name == "at" || (isTouch && (name == "touch" || name == "x" || name == "y")) ||
                               (isKey && (name == "key" || name == "hold"));
            if (!known)
                FailAt(index, "unknown field '" + name + "' for a " + (isTouch ? "touch" : "key") + " event");
        }
        const double at = Number(event, index, "at", 0, InputScript::kMaxSeconds);
        if (at < m_lastAt) {
            std::ostringstream order;
            order << "\"at\" " << at << " comes before the previous event's " << m_lastAt
                  << " (events must be in time order)";
            FailAt(index, order.str());
        }
        m_lastAt = at;
        if (isTouch)
            ReadTouch(event, index, at);
        else
            ReadKey(event, index, at);
    }

    void ReadTouch(const Json& event, std::size_t index, double at) {
        using Kind = InputScript::Action::Kind;
        const std::string phase = Text(event, index, "touch");
        Kind kind;
        if (phase == "down")
            kind = Kind::TouchDown;
        else if (phase == "move")
            kind = Kind::TouchMove;
        else if (phase == "up")
            kind = Kind::TouchUp;
        else
            FailAt(index, "touch \"" + phase + "\" is not one of \"down\", \"move\", \"up\"");
        const double limit = InputScript::kMaxCoordinate;
        const Vector2 position{static_cast<float>(Number(event, index, "x", -limit, limit)),
                               static_cast<float>(Number(event, index, "y", -limit, limit))};
        if (kind == Kind::TouchDown && m_touchDown)
            FailAt(index, "touch \"down\" while the touch of event " + std::to_string(m_downEvent) +
                              " is still down");
        if (kind != Kind::TouchDown && !m_touchDown)
            FailAt(index, "touch \"" + phase + "\" without a touch \"down\" before it");
        if (kind == Kind::TouchDown) m_downEvent = index;
        m_touchDown = kind != Kind::TouchUp;
        Add({at, kind, position, Key::Escape, index}, Rank(index, 0));
    }

    void ReadKey(const Json& event, std::size_t index, double at) {
        const std::string name = Text(event, index, "key");
        Key key;
        if (!KeyFromScriptName(name, key))
            FailAt(index, "key \"" + name +
                              "\" is not \"escape\", \"left\", \"right\", \"up\", \"down\" or a letter");
        const double hold =
            event.contains("hold") ? Number(event, index, "hold", 0, InputScript::kMaxSeconds) : 0;
        Hold& held = m_holds[key];
        if (held.open && at < held.until) { // pressed again while held: the hold lasts to the later end
            held.until = std::max(held.until, at + hold);
            return;
        }
        CloseHold(key, held);
        held = {true, at, at + hold, index};
        Add({at, InputScript::Action::Kind::KeyDown, {0, 0}, key, index}, Rank(index, 0));
    }

    struct Hold {
        bool open = false;
        double from = 0, until = 0;
        std::size_t event = 0;
    };

    void CloseHold(Key key, Hold& held) {
        if (!held.open) return;
        // A release at the very time of its own press comes after it; any other one before the events of its
        // time.
        const std::uint64_t rank = held.until > held.from ? 0 : Rank(held.event, 1);
        Add({held.until, InputScript::Action::Kind::KeyUp, {0, 0}, key, held.event}, rank);
        held.open = false;
    }

    static std::uint64_t Rank(std::size_t index, int after) {
        return 1 + 2 * static_cast<std::uint64_t>(index) + after;
    }

    void Add(const InputScript::Action& action, std::uint64_t rank) { m_ranked.push_back({action, rank}); }

    InputScript Finish() {
        for (auto& [key, held] : m_holds)
            CloseHold(key, held);
        std::stable_sort(m_ranked.begin(), m_ranked.end(), [](const Ranked& a, const Ranked& b) {
            return a.action.at != b.action.at ? a.action.at < b.action.at : a.rank < b.rank;
        });
        InputScript script;
        script.actions.reserve(m_ranked.size());
        for (const Ranked& r : m_ranked)
            script.actions.push_back(r.action);
        return script;
    }

    struct Ranked {
        InputScript::Action action;
        std::uint64_t rank;
    };

    const std::string& m_source;
    std::vector<Ranked> m_ranked;
    std::map<Key, Hold> m_holds;
    double m_lastAt = 0;
    bool m_touchDown = false;
    std::size_t m_downEvent = 0;
};

} // namespace

InputScript InputScript::Parse(std::string_view text, const std::string& source) {
    ScriptReader reader(source);
    if (text.size() > kMaxBytes) reader.Fail("larger than " + std::to_string(kMaxBytes >> 20) + " MiB");
    if (NestingDepth(text) > kMaxDepth)
        reader.Fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    Json root;
    EventCountingBuilder builder(root);
    try {
        Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const Json::exception& error) {
        const std::size_t started = builder.eventsStarted();
        const std::string where = started > 0 ? "event " + std::to_string(started - 1) + ": " : "";
        reader.Fail(where + "not valid JSON: " + error.what());
    }
    return reader.Read(root);
}

InputScript InputScript::Load(const std::filesystem::path& path) {
    const std::string source = path.string();
    std::error_code error;
    const bool regular = std::filesystem::is_regular_file(path, error);
    const auto size = regular ? std::filesystem::file_size(path, error) : 0;
    if (!regular || error) throw DataError("input script '" + source + "': cannot read the file");
    if (size > kMaxBytes)
        throw DataError("input script '" + source + "': larger than " + std::to_string(kMaxBytes >> 20) +
                        " MiB");
    std::ifstream file(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!file.read(text.data(), static_cast<std::streamsize>(text.size())))
        throw DataError("input script '" + source + "': cannot read the file");
    return Parse(text, source);
}

} // namespace Engine
