/*
 * Keeps analytics events in one process-wide list and writes each to the debug log. Initialize
 * only sets a flag and logs once; LogEvent does not consult that flag.
 */
#include "platform/services/Analytics.h"

#include "platform/core/Log.h"

namespace Engine {

namespace {

constexpr std::size_t kMaxRecorded = 4096;

struct AnalyticsState {
    bool initialized = false;
    std::vector<AnalyticsEvent> recorded;
};

AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

} // namespace

void Analytics::Initialize() {
    if (State().initialized) return;
    State().initialized = true;
    Log::Debug("analytics: initialised (events are recorded locally)");
}

bool Analytics::initialized() {
    return State().initialized;
}

void Analytics::LogEvent(std::string_view name, std::vector<std::pair<std::string, std::string>> parameters) {
    AnalyticsState& state = State();
    std::string line = "analytics event " + std::string(name);
    for (const auto& [key, value] : parameters)
        line += " " + key + "=" + value;
    Log::Debug(line);
    // At the cap the oldest entry makes room: event 4097 pushes out event 1, so the list never
    // exceeds 4096.
    if (state.recorded.size() >= kMaxRecorded) state.recorded.erase(state.recorded.begin());
    // The parameters are moved only now, after the log line has been built from them.
    state.recorded.push_back({std::string(name), std::move(parameters)});
}

const std::vector<AnalyticsEvent>& Analytics::recorded() {
    return State().recorded;
}
void Analytics::ClearRecord() {
    State().recorded.clear();
}

} // namespace Engine
