/*
 * Plays a script into the input system as time passes. Play stores the script, rewinds to its
 * start and registers this object as a feeder; Feed then sends the actions that have come due,
 * going on from where the last call stopped.
 */
#include "platform/input/InputScriptPlayer.h"

#include "platform/core/World.h"

namespace Engine {

InputScriptPlayer::~InputScriptPlayer() {
    if (InputSystem* input = m_world.FindService<InputSystem>()) input->RemoveFeeder(*this);
}

InputScriptPlayer& InputScriptPlayer::Of(World& world) {
    return world.Service<InputScriptPlayer>();
}

void InputScriptPlayer::Load(const std::filesystem::path& path) {
    // Parsing comes first, so if it throws, the stored script and the place in it stay unchanged.
    Play(InputScript::Load(path));
}

void InputScriptPlayer::Play(InputScript script) {
    m_script = std::move(script);
    m_next = 0;
    InputSystem::Of(m_world).AddFeeder(*this);
}

void InputScriptPlayer::Feed(InputSystem& input) {
    // A hair of tolerance, so that an event at a frame's time lands in that frame despite rounding.
    const double now = m_world.clock().unscaledTime() + 1e-6;
    using Kind = InputScript::Action::Kind;
    // Stopping at the first action not yet due relies on the script's time order. After a long
    // frame, one call may send both a press and its release.
    for (; m_next < m_script.actions.size() && m_script.actions[m_next].at <= now; ++m_next) {
        const InputScript::Action& a = m_script.actions[m_next];
        switch (a.kind) {
        case Kind::TouchDown:
            input.PressTouch(InputScript::kFingerId, a.position);
            break;
        case Kind::TouchMove:
            input.MoveTouch(InputScript::kFingerId, a.position);
            break;
        case Kind::TouchUp:
            input.ReleaseTouch(InputScript::kFingerId, a.position);
            break;
        case Kind::KeyDown:
            input.SetKey(a.key, true);
            break;
        case Kind::KeyUp:
            input.SetKey(a.key, false);
            break;
        }
    }
}

} // namespace Engine
