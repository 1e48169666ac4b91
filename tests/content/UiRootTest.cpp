/*
 * Checks the interface tree that BuildUiRoot makes in a bare world: what the manager holds, where
 * the bars and the overlay stand, which graphic takes a touch and where the pictures come from.
 * The fixture builds a world and a root for each test. The tests that show or open something run
 * one frame first, ask the manager for the change, let time pass, and then judge the result by
 * screen rectangles, raycasts and active flags.
 */
#include "content/UiRoot.h"

#include "content/UiStyle.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/AdvanceSeconds.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/MoneyTopCanvas.h"
#include "ui/framework/OptionsTopCanvas.h"
#include "ui/framework/ProcessingPopup.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/UISounds.h"

#include <gtest/gtest.h>

namespace Kestro::Content {
namespace {

constexpr double kFrame = 1.0 / 60;

class UiRootTest : public testing::Test {
protected:
    Engine::World world;
    // Members are built in the order they are declared and destroyed in reverse, so the world has
    // to stand above the root that is built in it.
    UiRoot root = BuildUiRoot(world);

    // The whole rectangle has to lie inside the screen. Touching an edge still counts, while a bar
    // that is only half way in does not.
    bool OnScreen(const Engine::RectTransform& rect) const {
        const Engine::Rect bounds = rect.worldRect();
        return bounds.x >= 0 && bounds.y >= 0 && bounds.x + bounds.width <= world.screenWidth() &&
               bounds.y + bounds.height <= world.screenHeight();
    }
    Engine::Vector2 Centre(const Engine::RectTransform& rect) const { return rect.worldRect().center(); }
};

TEST_F(UiRootTest, TheManagerHoldsBothBarsAndTheOverlayAndTheClickSoundIsReady) {
    world.Frame(kFrame);
    EXPECT_EQ(root.manager->GetTopCanvas<UI::MoneyTopCanvas>(), root.moneyTopCanvas);
    EXPECT_EQ(root.manager->GetTopCanvas<UI::OptionsTopCanvas>(), root.optionsTopCanvas);
    EXPECT_FALSE(root.processingPopup->gameObject().activeSelf());
    EXPECT_EQ(root.manager->canvas.get(), root.canvas);
    ASSERT_NE(UISounds::singleton(), nullptr);
    EXPECT_EQ(UISounds::singleton()->m_clicSound->clip, "button_click");
}

TEST_F(UiRootTest, HiddenBarsStayOutOfSightAndOfTouchesUntilShown) {
    world.Frame(kFrame);
    UI::CurrencyCounter& soft = *root.moneyTopCanvas->m_softCounter;
    Engine::RectTransform& optionsRect = root.optionsButton->rectangle();
    EXPECT_FALSE(OnScreen(*soft.m_rectTransformParent));
    EXPECT_FALSE(OnScreen(optionsRect));
    // Taken while the bar is still hidden, as a fixed point 200 units to the left of the hidden
    // button's centre. It does not move when the bar does.
    const Engine::Vector2 optionsShown = Centre(optionsRect) - Engine::Vector2(200, 0);

    root.manager->ShowTopCanvas<UI::MoneyTopCanvas>();
    root.manager->ShowTopCanvas<UI::OptionsTopCanvas>();
    TestSupport::AdvanceSeconds(world, 3);
    EXPECT_TRUE(OnScreen(*soft.m_rectTransformParent));
    EXPECT_TRUE(OnScreen(*root.moneyTopCanvas->m_hardCounter->m_rectTransformParent));
    EXPECT_TRUE(OnScreen(optionsRect));
    // The centre is measured again here, after the bar has moved, so the ray goes where the button
    // now stands.
    Engine::Graphic* hit = Engine::EventSystem::Of(world).Raycast(Centre(optionsRect));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->gameObject(), &root.optionsButton->gameObject());
    EXPECT_EQ(Engine::EventSystem::Of(world).Raycast(optionsShown + Engine::Vector2(0, -300)), nullptr);
}

TEST_F(UiRootTest, TheProcessingOverlayCoversTheScreenWithItsMessageAndBackClosesIt) {
    world.Frame(kFrame);
    root.manager->OpenProcessingPopup("Saving...");
    world.Frame(kFrame);
    EXPECT_EQ(root.processingPopup->m_message->text(), "Saving...");
    // A point close to a corner, far from any message in the middle, shows that the overlay takes
    // touches out to the edges.
    Engine::Graphic* hit = Engine::EventSystem::Of(world).Raycast({30, 30});
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->transform().IsChildOf(root.processingPopup->transform()));
    root.manager->Back();
    EXPECT_FALSE(root.processingPopup->gameObject().activeSelf());
}

TEST_F(UiRootTest, EveryPictureComesFromTheOneGeneratedAtlas) {
    const Engine::Texture* atlas = root.style->atlas()->texture().get();
    int images = 0;
    for (Engine::Image* image : root.canvas->gameObject().GetComponentsInChildren<Engine::Image>(true)) {
        ASSERT_NE(image->sprite(), nullptr) << image->gameObject().name();
        EXPECT_EQ(image->mainTexture(), atlas);
        ++images;
    }
    // Without a least count the loop above would also pass on a canvas with no images.
    EXPECT_GE(images, 8);
    for (const char* name : {"panel", "pill", "circle", "icon_gem", "icon_gear", "icon_spinner"})
        EXPECT_NE(root.style->Sprite(name), nullptr) << name;
}

} // namespace
} // namespace Kestro::Content
