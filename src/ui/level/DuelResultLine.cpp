/*
 * Turns the state of a duel into two short texts and writes them into the labels that exist.
 */
#include "ui/level/DuelResultLine.h"

#include "gameplay/duel/Duel.h"
#include "platform/ui/Text.h"

namespace Kestro::Scene::MainScene::UI::DuelResultLine {

namespace {
// A nickname list may hold an empty line; the line still names someone.
constexpr const char* kNamelessOpponent = "YOUR RIVAL";

void Write(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* label = text.get()) label->setText(value);
}
} // namespace

std::string Result(const Duel& duel) {
    // Tests whether there is an outcome at all; a lost duel holds false and still passes.
    if (!duel.playerWon()) return {};
    if (*duel.playerWon()) return kPlayerWins;
    const std::string& name = duel.opponent().name;
    return (name.empty() ? std::string(kNamelessOpponent) : name) + " WINS";
}

std::string Bonus(const Duel& duel) {
    // Comparing with an optional true turns away lost and undecided duels in one test.
    if (duel.playerWon() != std::optional<bool>(true) || duel.bonusPaid() <= 0) return {};
    return "+" + std::to_string(duel.bonusPaid()) + " DUEL BONUS";
}

void Show(const Engine::Ref<Engine::Text>& result, const Engine::Ref<Engine::Text>& bonus) {
    const Duel* duel = Duel::Instance();
    // An empty text is written too, so a reused label doesn't keep an earlier result.
    Write(result, duel ? Result(*duel) : std::string());
    Write(bonus, duel ? Bonus(*duel) : std::string());
}

} // namespace Kestro::Scene::MainScene::UI::DuelResultLine
