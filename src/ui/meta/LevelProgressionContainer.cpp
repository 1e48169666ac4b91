/*
 * Paints the world strip from the saved number of levels done. UpdateProgress splits that number
 * into a world and a position within it; the world selects the two pictures, and the position
 * decides how each slot is filled and whether its stars show. The slot at that position gets the
 * one endless tween, "blink", which lasts until the next update kills it.
 */
#include "ui/meta/LevelProgressionContainer.h"

#include "core/ApplicationManager.h"
#include "core/GameAssets.h"
#include "core/GameConfig.h"
#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/UITweens.h"

#include <algorithm>

namespace Kestro::Scene::MainScene::UI {

namespace {
// The loop runs over the layout elements, and the other slot arrays may be shorter. A missing
// entry gives null, and the caller skips that part of the slot.
template <class T> T* At(const std::vector<Engine::Ref<T>>& array, std::size_t index) {
    return index < array.size() ? array[index].get() : nullptr;
}
} // namespace

void LevelProgressionContainer::UpdateProgress() {
    // A hostile save may hold a negative count; a world of no levels would divide by zero.
    const int done = std::max(ApplicationManager::datas().totalLevelDoneCount(), 0);
    const int perWorld = std::max(m_levelCountPerWorld, 1);
    // With 4 levels per world and 10 done, this is world 2 with 2 done in it: slots 0 and 1 are
    // filled, slot 2 blinks and slot 3 is still to come.
    UpdateWorldPreviews(done / perWorld);
    // Stopped before the slots are painted: the slot that was blinking may be done by now, and the
    // endless tween would go on overwriting its colour.
    m_tweens.Kill("blink");
    for (std::size_t slot = 0; slot < m_levelLayoutElementArray.size(); ++slot) {
        UpdateSlot(slot, done % perWorld);
        // The wins that came before this slot's level. With 10 done and 4 per world, slot 1 gives
        // 2 * 4 + 1 = 9.
        const int winsBefore = (done / perWorld) * perWorld + static_cast<int>(slot);
        UpdateSlotStars(slot, static_cast<int>(slot) < done % perWorld, winsBefore);
    }
}

void LevelProgressionContainer::UpdateSlotStars(std::size_t slot, bool done, int winsBefore) {
    if (slot >= m_slotStarImgArray.size()) return;
    int stars = 0;
    const auto& levels = ApplicationManager::assets().levels();
    if (done && !levels.empty()) {
        // The levels are played in the order the game manager picks them, one per win.
        const int count = static_cast<int>(levels.size());
        // The third argument counts the wins past one full pass through the levels: with 20
        // levels, 23 wins before give 3, and anything up to 20 gives 0.
        const int index =
            GameManager::DefaultTargetIndex(count, winsBefore, std::max(0, winsBefore - count),
                                            ApplicationManager::config().meta.onBoardingGameLevelToSkipCount);
        stars = ApplicationManager::datas().bestStars().Of(levels[static_cast<std::size_t>(index)].name);
    }
    for (std::size_t i = 0; i < m_slotStarImgArray[slot].size(); ++i) {
        Engine::Image* star = m_slotStarImgArray[slot][i].get();
        if (!star) continue;
        // A slot not yet done hides its stars. A done one shows them all, the first ones in the
        // earned colour: a best of 2 gives earned, earned, missed.
        star->gameObject().SetActive(done);
        star->setColor(static_cast<int>(i) < stars ? m_starEarnedColor : m_starMissedColor);
    }
}

void LevelProgressionContainer::UpdateWorldPreviews(int world) {
    const int pictures = static_cast<int>(m_worldPreviewSpriteArray.size());
    // Without pictures the remainder below would divide by zero.
    if (pictures == 0) return;
    const int current = world % pictures;
    if (Engine::Image* image = m_worldPreviewImgArray[0].get())
        image->setSprite(m_worldPreviewSpriteArray[static_cast<std::size_t>(current)]);
    // Wraps round to the first picture: with 3 pictures, world 5 shows picture 2 and then picture
    // 0. A single picture appears in both places.
    if (Engine::Image* image = m_worldPreviewImgArray[1].get())
        image->setSprite(m_worldPreviewSpriteArray[static_cast<std::size_t>((current + 1) % pictures)]);
}

void LevelProgressionContainer::UpdateSlot(std::size_t slot, int doneInWorld) {
    const bool bonus = static_cast<int>(slot) == m_bonusLevelIndex;
    if (Engine::LayoutElement* layout = At(m_levelLayoutElementArray, slot))
        layout->preferredWidth = bonus ? kBonusSlotWidth : kSlotWidth;
    if (Engine::Image* stroke = At(m_strokeImgArray, slot))
        stroke->setSprite(m_strokeSpriteArray[bonus ? 1 : 0]);
    if (Engine::GameObject* icon = At(m_bonusIconGOArray, slot)) icon->SetActive(bonus);
    Engine::Image* fill = At(m_fillImgArray, slot);
    if (!fill) return;
    // Slots before the count are done and those after it are to come; the equal one is the level
    // to play.
    const int index = static_cast<int>(slot);
    if (index < doneInWorld)
        fill->setColor(m_fillColors[kDoneColor]);
    else if (index > doneInWorld)
        fill->setColor(m_fillColors[kToDoColor]);
    else
        StartBlink(*fill);
}

// The colour is set first because the tween starts from the current one. It goes to the blink
// colour in 0.7 seconds and back in another 0.7, without end.
void LevelProgressionContainer::StartBlink(Engine::Image& fill) {
    fill.setColor(m_fillColors[kCurrentColor]);
    m_tweens.Play("blink", Engine::Tweens::ColorTo(fill, m_fillColors[kCurrentBlinkColor], kBlinkHalfCycle)
                               .SetEase(Engine::Ease::Linear)
                               .SetLoops(-1, Engine::LoopType::Yoyo));
}

} // namespace Kestro::Scene::MainScene::UI
