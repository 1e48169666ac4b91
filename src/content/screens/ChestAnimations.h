#pragma once

#include <memory>

namespace Engine {
class Animator;
class Image;
class RectTransform;
struct Sprite;
} // namespace Engine

namespace Kestro::Content {

// The parts of one chest that its animations move.
struct ChestAnimationParts {
    Engine::RectTransform* body = nullptr;  // the chest picture, squashed, turned and popped
    Engine::Image* picture = nullptr;       // takes the open picture as the lid flies up
    Engine::RectTransform* coins = nullptr; // the amount that rises out of a coin chest
    Engine::RectTransform* item = nullptr;  // the item that rises out of the best chest
    std::shared_ptr<const Engine::Sprite> coinsOpen;
    std::shared_ptr<const Engine::Sprite> itemOpen;
    float showDelay = 0; // so a row of chests pops in one after the other
};

// Gives the chest's animator its states: "idle" (looping), "Show", "Hide", "open_coins" and "open_skin",
// with the triggers of the same names leading to the last four from any state.
void AddChestAnimations(Engine::Animator& animator, const ChestAnimationParts& parts);

} // namespace Kestro::Content
