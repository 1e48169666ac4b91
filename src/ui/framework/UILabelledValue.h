#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>

namespace Engine {
class Text;
}

namespace Kestro::UI {

// A label and its value, side by side.
class UILabelledValue : public Engine::Component {
public:
    // Authored.
    Engine::Ref<Engine::Text> m_label;
    Engine::Ref<Engine::Text> m_value;

    void SetLabel(std::string label);
    void SetValue(std::string value);
    void SetActive(bool isActive);
};

} // namespace Kestro::UI
