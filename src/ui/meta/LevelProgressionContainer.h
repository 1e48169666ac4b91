#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"
#include "ui/framework/TweenSet.h"

#include <array>
#include <memory>
#include <vector>

namespace Engine {
class Image;
class LayoutElement;
} // namespace Engine

namespace Kestro::Scene::MainScene::UI {

// The world strip: a picture of this world and of the next, and one slot per level of the world, filled
// for the levels done, blinking for the level to play and empty for those to come; one slot is the bonus.
class LevelProgressionContainer : public Engine::Component {
public:
    // Indices of m_fillColors.
    static constexpr int kDoneColor = 0;
    static constexpr int kCurrentColor = 1;
    static constexpr int kCurrentBlinkColor = 2;
    static constexpr int kToDoColor = 3;
    static constexpr float kBonusSlotWidth = 50;
    static constexpr float kSlotWidth = 30;
    static constexpr float kBlinkHalfCycle = 0.7f;

    // Authored, one entry per slot of a world.
    std::vector<Engine::Ref<Engine::LayoutElement>> m_levelLayoutElementArray;
    std::vector<Engine::Ref<Engine::GameObject>> m_bonusIconGOArray;
    std::vector<Engine::Ref<Engine::Image>> m_fillImgArray;
    std::vector<Engine::Ref<Engine::Image>> m_strokeImgArray;
    // This world, then the next.
    std::array<Engine::Ref<Engine::Image>, 2> m_worldPreviewImgArray;
    std::array<Engine::Color, 4> m_fillColors{};
    // Under each slot, the best stars of its level once it is done.
    std::vector<std::array<Engine::Ref<Engine::Image>, 3>> m_slotStarImgArray;
    Engine::Color m_starEarnedColor = Engine::Color::White();
    Engine::Color m_starMissedColor = Engine::Color::White();
    // One picture per world, cycled.
    std::vector<std::shared_ptr<const Engine::Sprite>> m_worldPreviewSpriteArray;
    // Normal, then bonus.
    std::array<std::shared_ptr<const Engine::Sprite>, 2> m_strokeSpriteArray;
    int m_levelCountPerWorld = 4;
    int m_bonusLevelIndex = 1;

    // Shows the saved count of levels done.
    void UpdateProgress();

private:
    void UpdateWorldPreviews(int world);
    void UpdateSlot(std::size_t slot, int doneInWorld);
    // The stars of the level a slot stands for: the one won after `winsBefore` others.
    void UpdateSlotStars(std::size_t slot, bool done, int winsBefore);
    void StartBlink(Engine::Image& fill);

    Kestro::UI::TweenSet m_tweens;
};

} // namespace Kestro::Scene::MainScene::UI
