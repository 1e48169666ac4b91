#pragma once

#include "platform/core/GameObject.h"

#include <functional>
#include <string>

namespace Engine {

// A template of objects: a builder function of content/ that makes a fresh copy each time.
struct Prefab {
    std::string name;
    std::function<GameObject&()> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

// Builds a copy; its creation hooks run once it is placed, in execution order.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

} // namespace Engine
