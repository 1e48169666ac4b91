/*
 * Ties an alert to the prompt that asked last; ShowFor stores it before raising showRequested, so
 * a handler may answer at once.
 */
#include "platform/services/RatingPromptAlert.h"

#include "platform/services/RatingPrompt.h"

namespace Engine {

void RatingPromptAlert::ShowFor(RatingPrompt& prompt) {
    m_prompt = Ref<RatingPrompt>(prompt);
    showRequested.Invoke();
}

void RatingPromptAlert::Answer(RatingAnswer answer) {
    if (RatingPrompt* prompt = m_prompt.get()) prompt->HandleAnswer(answer);
}

} // namespace Engine
