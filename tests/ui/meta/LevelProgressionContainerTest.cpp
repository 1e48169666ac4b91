/*
 * Drives a LevelProgressionContainer put together by hand and reads back what it shows for a given
 * count of finished levels. The fixture creates an ApplicationManager over the test content, then
 * fills the strip's arrays; ShowDone stores a count in that content and asks the strip to update.
 * One test compares pictures, colours, widths and icons right after an update, the other lets time
 * pass to follow the blinking slot.
 */
#include "ui/meta/LevelProgressionContainer.h"

#include "core/ApplicationManager.h"
#include "data/TestContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "support/AdvanceSeconds.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Kestro::Scene::MainScene::UI {
namespace {

constexpr double kFrame = 1.0 / 60;
// By place: a slot already done, the current slot, the colour the current slot blinks towards, and
// a slot not yet reached.
const std::array<Engine::Color, 4> kColors = {Engine::Color{0, 1, 0, 1}, Engine::Color{0, 0, 1, 1},
                                              Engine::Color{1, 1, 1, 1}, Engine::Color{0.2f, 0.2f, 0.2f, 1}};

std::shared_ptr<const Engine::Sprite> NamedSprite(const std::string& name) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->name = name;
    return sprite;
}

// A strip of four slots (the second one the bonus) and four world pictures.
class LevelProgressionContainerTest : public testing::Test {
protected:
    Testing::TestContent content;
    Engine::World world;
    LevelProgressionContainer* strip = nullptr;

    void SetUp() override {
        world.CreateGameObject("ApplicationManager")
            .AddComponent<ApplicationManager>(content.config, content.assets, content.datas);
        world.Frame(kFrame);
        Engine::GameObject& canvas = world.CreateGameObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        Engine::GameObject& object = world.CreateGameObject("Strip", &canvas.transform());
        Engine::RectTransform::Ensure(object);
        strip = &object.AddComponent<LevelProgressionContainer>();
        strip->m_fillColors = kColors;
        strip->m_strokeSpriteArray = {NamedSprite("normal"), NamedSprite("bonus")};
        for (const char* world : {"w0", "w1", "w2", "w3"})
            strip->m_worldPreviewSpriteArray.push_back(NamedSprite(world));
        for (int i = 0; i < 2; ++i)
            strip->m_worldPreviewImgArray[static_cast<std::size_t>(i)] = &AddImage(object, "Preview");
        // The four arrays run in parallel: entry i of each belongs to the same slot, with the fill
        // and the bonus icon as children of the stroke object that also carries the layout
        // element.
        for (int i = 0; i < 4; ++i) {
            Engine::Image& stroke = AddImage(object, "Slot" + std::to_string(i));
            strip->m_strokeImgArray.push_back(&stroke);
            strip->m_levelLayoutElementArray.push_back(
                &stroke.gameObject().AddComponent<Engine::LayoutElement>());
            strip->m_fillImgArray.push_back(&AddImage(stroke.gameObject(), "Fill"));
            strip->m_bonusIconGOArray.push_back(&AddImage(stroke.gameObject(), "Bonus").gameObject());
        }
    }
    Engine::Image& AddImage(Engine::GameObject& parent, const std::string& name) {
        Engine::GameObject& object = world.CreateGameObject(name, &parent.transform());
        Engine::RectTransform::Ensure(object);
        return object.AddComponent<Engine::Image>();
    }
    void ShowDone(int levelsDone) {
        // UpdateProgress takes no count, so the new one has to be stored first.
        content.datas->setTotalLevelDoneCount(levelsDone);
        strip->UpdateProgress();
    }
    const Engine::Color& Fill(int slot) {
        return strip->m_fillImgArray[static_cast<std::size_t>(slot)]->color();
    }
    std::string Preview(int index) {
        return strip->m_worldPreviewImgArray[static_cast<std::size_t>(index)]->sprite()->name;
    }
};

TEST_F(LevelProgressionContainerTest, TheStripShowsTheWorldsAndTheLevelsDoneInTheCurrentOne) {
    struct Case {
        int levelsDone;
        const char* thisWorld;
        const char* nextWorld;
        int currentSlot;
    };
    // With four slots and four worlds, 6 gives world 6 / 4 = 1 and slot 6 % 4 = 2. For 15 the
    // world is 3 and the next one wraps to w0; for 17 the world itself wraps, 17 / 4 = 4 going
    // back to 0, with slot 1.
    const Case cases[] = {{0, "w0", "w1", 0},
                          {6, "w1", "w2", 2},
                          {15, "w3", "w0", 3},
                          {17, "w0", "w1", 1},
                          {-5, "w0", "w1", 0}}; // a broken save counts as none done
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelsDone);
        ShowDone(c.levelsDone);
        EXPECT_EQ(Preview(0), c.thisWorld);
        EXPECT_EQ(Preview(1), c.nextWorld);
        for (int slot = 0; slot < 4; ++slot) {
            SCOPED_TRACE(slot);
            // No frame has run since ShowDone, so the blink has not yet moved the current slot off
            // kColors[1].
            const Engine::Color expected = slot < c.currentSlot   ? kColors[0]
                                           : slot > c.currentSlot ? kColors[3]
                                                                  : kColors[1];
            EXPECT_EQ(Fill(slot), expected);
            const bool bonus = slot == 1;
            EXPECT_EQ(strip->m_levelLayoutElementArray[static_cast<std::size_t>(slot)]->preferredWidth,
                      bonus ? 50.f : 30.f);
            EXPECT_EQ(strip->m_strokeImgArray[static_cast<std::size_t>(slot)]->sprite()->name,
                      bonus ? "bonus" : "normal");
            EXPECT_EQ(strip->m_bonusIconGOArray[static_cast<std::size_t>(slot)]->activeSelf(), bonus);
        }
    }
}

TEST_F(LevelProgressionContainerTest, TheCurrentSlotBlinksAndOnlyTheNewestOneKeepsBlinking) {
    ShowDone(6);
    TestSupport::AdvanceSeconds(world, LevelProgressionContainer::kBlinkHalfCycle);
    // Red tells the two blink colours apart, 0 in kColors[1] and 1 in kColors[2]; the margin
    // allows for a blink not caught exactly at its turning point.
    EXPECT_NEAR(Fill(2).r, kColors[2].r, 0.05f);
    TestSupport::AdvanceSeconds(world, LevelProgressionContainer::kBlinkHalfCycle);
    EXPECT_NEAR(Fill(2).r, kColors[1].r, 0.05f);

    ShowDone(7); // the blinking slot is done now; the next one blinks
    // One and a half half cycles stop the blink between its ends; after two, slot 3 would be back
    // near kColors[1] and could not be told from one standing still. A blink left running on slot
    // 2 would pull it off kColors[0].
    TestSupport::AdvanceSeconds(world, LevelProgressionContainer::kBlinkHalfCycle * 1.5);
    EXPECT_EQ(Fill(2), kColors[0]);
    EXPECT_NE(Fill(3), kColors[1]);
}

} // namespace
} // namespace Kestro::Scene::MainScene::UI
