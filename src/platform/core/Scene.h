#pragma once

#include <functional>
#include <string>

namespace Engine {

class World;

// A scene of the build: a name and the function that builds its objects.
struct SceneEntry {
    std::string name;
    std::function<void(World&)> build;
};

} // namespace Engine
