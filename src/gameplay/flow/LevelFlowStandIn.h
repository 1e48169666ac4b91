#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Engine {
class Text;
}

namespace Kestro {

// Lets a person play before the menus and result screens exist: in the menu a tap starts the level
// (what the main panel's start control will do), and after the end a tap covers the screen with the
// fade and loads the next level after a win, the same one after a failure (what the result screens
// will do). The screens replace it; the bot switches it off.
class LevelFlowStandIn : public Engine::Component {
public:
    static constexpr float kContinueDelay = 1.0f; // seconds after the end before a tap continues

    Engine::Ref<Engine::Text> m_hint;

    void OnUpdate() override;

private:
    void ShowHint(const char* text);
    Engine::Routine ContinueAfterTheEnd();

    double m_endedAt = -1;
    bool m_pressSeenAfterEnd = false;
    bool m_continuing = false;
    bool m_covered = false;
};

} // namespace Kestro
