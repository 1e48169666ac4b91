#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
};

// Analytics with no collector here: events are kept in a bounded local record and logged at debug
// level; nothing leaves the machine.
class Analytics {
public:
    static void Initialize();
    static bool initialized();
    // Events sent before Initialize are recorded too, as a collector would queue them.
    static void LogEvent(std::string_view name,
                         std::vector<std::pair<std::string, std::string>> parameters = {});

    static const std::vector<AnalyticsEvent>& recorded();
    static void ClearRecord();
};

} // namespace Engine
