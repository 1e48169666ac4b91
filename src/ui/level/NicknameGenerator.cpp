/*
 * Supplies random nicknames from a text resource with one name per line. The list is loaded on the
 * first request unless Init has already run, and is then reused. When the resource yields no
 * usable name, a built-in list takes its place, so the draw always has names to pick from.
 */
#include "ui/level/NicknameGenerator.h"

#include "data/PlayerName.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/services/TextResources.h"
#include "platform/ui/UnicodeText.h"

namespace Kestro::Scene::MainScene::UI {

namespace {

// Enough to keep a duel going when the list cannot be read.
const std::vector<std::string> kFallbackNicknames = {"FrostyFox",  "PolarPal", "IcyRider",    "SnowDrift",
                                                     "GlacierGus", "Flurry",   "PuffinPilot", "ChillWheels"};

// Lets a list with "\r\n" line ends give the same names as one with "\n".
std::string WithoutCarriageReturns(std::string_view line) {
    std::string kept;
    kept.reserve(line.size());
    for (char c : line)
        if (c != '\r') kept.push_back(c);
    return kept;
}

} // namespace

std::vector<std::string> NicknameGenerator::ParseNicknames(std::string_view text) {
    std::vector<std::string> nicknames;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string line = WithoutCarriageReturns(text.substr(0, end));
        // A last line without a newline is taken whole and ends the loop. "Ann\n\nBob" gives Ann
        // and Bob, as the blank line is dropped below.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::string name = BoundedPlayerName(Engine::Utf8::Trim(line));
        // Cutting may leave spaces at the end of a long line.
        const std::string_view trimmed = Engine::Utf8::Trim(name);
        if (!trimmed.empty()) nicknames.emplace_back(trimmed);
    }
    return nicknames;
}

void NicknameGenerator::Init() {
    m_nicknames = ParseNicknames(Engine::TextResources::Load(kResourceName));
    // Also covers a resource that was read but held only blank lines.
    if (m_nicknames.empty()) {
        Engine::Log::Warning("nicknames: no nickname in the '", kResourceName,
                             "' resource; the opponents take the game's own few");
        m_nicknames = kFallbackNicknames;
    }
    m_initialized = true;
}

std::string NicknameGenerator::GetRandomNickname() {
    if (!m_initialized) Init();
    return m_nicknames[static_cast<std::size_t>(
        Engine::Random::Range(0, static_cast<int>(m_nicknames.size())))];
}

} // namespace Kestro::Scene::MainScene::UI
