#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Engine {

// A directional light shining along its object's forward axis. The renderer uses the brightest one.
class Light : public Component {
public:
    enum class Type { Directional };

    Type type = Type::Directional;
    Color color = Color::White();
    float intensity = 1;

    Vector3 direction() const;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
