/*
 * Reads the current level's progress each time the component is enabled and writes the matching
 * sentence, with a missing manager or level read as progress 0.
 */
#include "content/screens/LoseMessageText.h"

#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Kestro::Content {

std::string LoseMessageText::MessageFor(float progress) const {
    // Written as a negated test so that NaN becomes 0 as well as negatives.
    if (!(progress >= 0)) progress = 0;
    if (progress >= kNearTheFinish) return m_nearMessage;
    // A car that barely left the slingshot still came some of the way.
    const int percent = std::max(1, static_cast<int>(std::lround(progress * 100)));
    return "You got " + std::to_string(percent) + "% of the way!";
}

void LoseMessageText::OnEnable() {
    GameManager* manager = GameManager::Instance();
    const Level* level = manager ? manager->level() : nullptr;
    if (Engine::Text* text = m_text.get()) text->setText(MessageFor(level ? level->progress() : 0));
}

} // namespace Kestro::Content
