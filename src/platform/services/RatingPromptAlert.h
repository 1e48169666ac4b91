#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {

class RatingPrompt;

enum class RatingAnswer { Positive, Neutral, Negative };

// The display a rating prompt asks through: a popup carries it, opens itself on `showRequested`
// and hands the player's answer back with Answer.
class RatingPromptAlert : public Component {
public:
    Event<> showRequested;

    // Forwards to the prompt that last showed this alert; ignored when none did or it is gone.
    void Answer(RatingAnswer answer);

private:
    friend class RatingPrompt;
    void ShowFor(RatingPrompt& prompt);
    Ref<RatingPrompt> m_prompt;
};

} // namespace Engine
