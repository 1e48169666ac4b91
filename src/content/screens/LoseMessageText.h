#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>

namespace Engine {
class Text;
} // namespace Engine

namespace Kestro::Content {

// The lose popup's line speaks of the attempt it follows: near the finish it says so, anywhere else it
// says how much of the way the car came.
class LoseMessageText : public Engine::Component {
public:
    // From this share of the way on, the car counts as having nearly made it.
    static constexpr float kNearTheFinish = 0.8f;

    Engine::Ref<Engine::Text> m_text;
    std::string m_nearMessage = "So close to the finish!";

    // The words for a car that stopped or left the track at `progress` (0 to 1) of the way.
    std::string MessageFor(float progress) const;

    void OnEnable() override;
};

} // namespace Kestro::Content
