#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Kestro::Scene::MainScene::UI {

// Names for the made-up opponents, one per line of the "nicknames" text resource.
class NicknameGenerator {
public:
    static constexpr std::string_view kResourceName = "nicknames";

    // Reads the list (again); the game reads it once, on the first draw.
    static void Init();
    // Never empty: a missing or empty list gives way to a few names of the game's own.
    static std::string GetRandomNickname();

    // The nicknames of a list's text: one per line, carriage returns and surrounding spaces dropped,
    // blank lines skipped, each held to the player name's bound so it fits where the player's does.
    static std::vector<std::string> ParseNicknames(std::string_view text);
    static const std::vector<std::string>& nicknames() { return m_nicknames; }
    static bool initialized() { return m_initialized; }

private:
    static inline std::vector<std::string> m_nicknames;
    static inline bool m_initialized = false;
};

} // namespace Kestro::Scene::MainScene::UI
