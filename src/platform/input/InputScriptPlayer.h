#pragma once

#include "platform/core/Subsystem.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

#include <cstddef>
#include <filesystem>

namespace Engine {

class World;

// Plays an input script into the world's touch list and keys, at the unscaled times it gives;
// headless and windowed runs alike.
class InputScriptPlayer : public Subsystem, public InputFeeder {
public:
    explicit InputScriptPlayer(World& world) : m_world(world) {}
    ~InputScriptPlayer() override;
    static InputScriptPlayer& Of(World& world);

    // Throws DataError when the file breaks the format; nothing plays then.
    void Load(const std::filesystem::path& path);
    void Play(InputScript script);

    bool finished() const { return m_next >= m_script.actions.size(); }
    std::size_t played() const { return m_next; }

    void Feed(InputSystem& input) override;

private:
    World& m_world;
    InputScript m_script;
    std::size_t m_next = 0;
};

} // namespace Engine
