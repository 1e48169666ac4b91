/*
 * Turns the JSON text of an input script into a list of touch and key actions sorted by time.
 * Parse and Load hand the parsed root to a fresh ScriptReader, which reads an event through its
 * field table and then checks it against what earlier events left behind: the last time, the touch
 * that is down, the keys still held. The file gives a key's hold rather than its release, so
 * releases are worked out here and may fall after later events. That is why actions are gathered
 * with a rank and sorted once at the end.
 */
#include "platform/input/InputScript.h"

#include "platform/json/JsonTable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <sstream>

namespace Engine {

namespace {

using Json = JsonFields::Json;

// A letter is lowered before the lookup, so "A" and "a" give the same key. Other names must match
// the list exactly: "Left" is refused, and so is a name KeyFromName may know but the list lacks.
bool KeyFromScriptName(const std::string& name, Key& key) {
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        return KeyFromName(std::string_view(&lower, 1), key);
    }
    static const std::array<std::string_view, 5> kNames = {"escape", "left", "right", "up", "down"};
    return std::find(kNames.begin(), kNames.end(), name) != kNames.end() && KeyFromName(name, key);
}

enum class TouchPhase { Down, Move, Up };

struct TouchEvent {
    double at = 0;
    TouchPhase phase = TouchPhase::Down;
    float x = 0, y = 0;
};

struct KeyEvent {
    double at = 0;
    Key key = Key::Escape;
    double hold = 0;
};

const JsonTable<TouchEvent>& TouchEventFields() {
    using namespace JsonRows;
    constexpr float limit = static_cast<float>(InputScript::kMaxCoordinate);
    // The touch names stand in the order of TouchPhase's values; keep the two in step.
    static const JsonTable<TouchEvent> table = {
        {"at", Member(&TouchEvent::at, 0.0, InputScript::kMaxSeconds), JsonPresence::Required},
        {"touch", Enumerator(&TouchEvent::phase, {"down", "move", "up"}), JsonPresence::Required},
        {"x", Member(&TouchEvent::x, -limit, limit), JsonPresence::Required},
        {"y", Member(&TouchEvent::y, -limit, limit), JsonPresence::Required},
    };
    return table;
}

void ReadScriptKey(const JsonFields& fields, std::string_view key, KeyEvent& event) {
    constexpr std::string_view expected = "\"escape\", \"left\", \"right\", \"up\", \"down\" or a letter";
    std::string name;
    // Read has already refused a value that is not a string, so this failure is left for strings
    // that name no key.
    if (fields.Read(key, name) && !KeyFromScriptName(name, event.key)) fields.Fail(key, expected);
}

const JsonTable<KeyEvent>& KeyEventFields() {
    using namespace JsonRows;
    static const JsonTable<KeyEvent> table = {
        {"at", Member(&KeyEvent::at, 0.0, InputScript::kMaxSeconds), JsonPresence::Required},
        {"key", ReadScriptKey, JsonPresence::Required},
        {"hold", Member(&KeyEvent::hold, 0.0, InputScript::kMaxSeconds)},
    };
    return table;
}

// Reads one event after another, keeping what the rules between events need.
class ScriptReader {
public:
    InputScript Read(const JsonFields& root) {
        const JsonTable<ScriptReader> table = {
            {"events",
             [](const JsonFields& fields, std::string_view key, ScriptReader& reader) {
                 const std::vector<JsonFields> events = fields.Objects(key, 0, InputScript::kMaxEvents);
                 for (std::size_t i = 0; i < events.size(); ++i)
                     reader.ReadEvent(events[i], i);
             },
             JsonPresence::Required},
        };
        root.ReadTable(table, *this);
        return Finish();
    }

private:
    void ReadEvent(const JsonFields& event, std::size_t index) {
        // The two are equal when both are there or neither is. This runs before a table is chosen,
        // since either table would refuse the other's key as merely unknown.
        if (event.Has("touch") == event.Has("key")) event.FailHere("exactly one of \"touch\" and \"key\"");
        if (event.Has("touch")) {
            TouchEvent touch;
            event.ReadTable(TouchEventFields(), touch);
            FollowOrder(event, touch.at);
            ReadTouch(event, touch, index);
        } else {
            KeyEvent key;
            event.ReadTable(KeyEventFields(), key);
            FollowOrder(event, key.at);
            ReadKey(key, index);
        }
    }

    void FollowOrder(const JsonFields& event, double at) {
        // Equal times pass, so several events may share one moment. The first event passes too, as
        // m_lastAt starts at 0 and the tables allow nothing below it.
        if (at < m_lastAt)
            event.Fail("at", "a time no earlier than the previous event's " + Shortest(m_lastAt) +
                                 " (events are in time order)");
        m_lastAt = at;
    }

    // Stream formatting drops trailing zeros: 0.5 reads "0.5", where std::to_string would give
    // "0.500000".
    static std::string Shortest(double value) {
        std::ostringstream text;
        text << value;
        return text.str();
    }

    void ReadTouch(const JsonFields& event, const TouchEvent& touch, std::size_t index) {
        using Kind = InputScript::Action::Kind;
        const Kind kind = touch.phase == TouchPhase::Down   ? Kind::TouchDown
                          : touch.phase == TouchPhase::Move ? Kind::TouchMove
                                                            : Kind::TouchUp;
        if (kind == Kind::TouchDown && m_touchDown)
            event.Fail("touch", "\"move\" or \"up\", as the touch of event " + std::to_string(m_downEvent) +
                                    " is still down");
        if (kind != Kind::TouchDown && !m_touchDown)
            event.Fail("touch", "\"down\" before a touch moves or lifts");
        if (kind == Kind::TouchDown) m_downEvent = index;
        // A move leaves the touch down; only an up ends it, after which a new down is accepted.
        m_touchDown = kind != Kind::TouchUp;
        Add({touch.at, kind, {touch.x, touch.y}, Key::Escape, index}, Rank(index, 0));
    }

    void ReadKey(const KeyEvent& event, std::size_t index) {
        const double at = event.at;
        Hold& held = m_holds[event.key];
        // Pressed at 1 for 2 seconds and again at 2 for 3, a key gives one KeyDown at 1 and one
        // KeyUp at 5. A press at exactly 3 would not join the hold: it closes the old one and
        // opens another.
        if (held.open && at < held.until) { // pressed again while held: the hold lasts to the later end
            held.until = std::max(held.until, at + event.hold);
            return;
        }
        // The old hold must be closed before it is overwritten, or its KeyUp would be lost.
        CloseHold(event.key, held);
        held = {true, at, at + event.hold, index};
        Add({at, InputScript::Action::Kind::KeyDown, {0, 0}, event.key, index}, Rank(index, 0));
    }

    // One key's current press. The release time can still move later while the hold is open, so no
    // KeyUp is added until CloseHold; `event` stays the index of the press that opened it.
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

    // Gives each event two neighbouring places above 0: event 4 has 9 for its action and 10 for a
    // release at the same time, and event 5 starts at 11.
    static std::uint64_t Rank(std::size_t index, int after) {
        return 1 + 2 * static_cast<std::uint64_t>(index) + after;
    }

    void Add(const InputScript::Action& action, std::uint64_t rank) { m_ranked.push_back({action, rank}); }

    InputScript Finish() {
        // Keys not pressed again still have an open hold here, so their releases are added before
        // sorting.
        for (auto& [key, held] : m_holds)
            CloseHold(key, held);
        // Releases at one time can share rank 0; the stable sort keeps them in the order they were
        // added.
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

    std::vector<Ranked> m_ranked;
    std::map<Key, Hold> m_holds;
    double m_lastAt = 0;
    bool m_touchDown = false;
    // Means something only while m_touchDown is true.
    std::size_t m_downEvent = 0;
};

} // namespace

InputScript InputScript::Parse(std::string_view text, const std::string& source) {
    // The reader's JsonFields point into root, so it has to live until Read returns.
    const Json root = JsonFields::ParseText(text, source);
    return ScriptReader().Read(JsonFields(source, root));
}

InputScript InputScript::Load(const std::filesystem::path& path) {
    const Json root = JsonFields::ParseFile(path);
    return ScriptReader().Read(JsonFields(path.string(), root));
}

} // namespace Engine
