#pragma once

#include "platform/core/Object.h"

#include <string>

namespace Engine {
class Text;
}

namespace Kestro {
class Duel;
}

namespace Kestro::Scene::MainScene::UI {

// The line the win panel and the lose popup give the duel: who won it, and what a won one paid.
namespace DuelResultLine {

inline constexpr const char* kPlayerWins = "YOU WIN THE DUEL!";

// "YOU WIN THE DUEL!", or the opponent's name in capitals followed by " WINS"; empty before the duel
// is decided.
std::string Result(const Duel& duel);
// "+50 DUEL BONUS" for a won duel that paid; empty otherwise.
std::string Bonus(const Duel& duel);
// Writes both into the texts that are there, and empties them without a duel.
void Show(const Engine::Ref<Engine::Text>& result, const Engine::Ref<Engine::Text>& bonus);

} // namespace DuelResultLine

} // namespace Kestro::Scene::MainScene::UI
