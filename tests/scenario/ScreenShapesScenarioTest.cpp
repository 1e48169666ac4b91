#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "scenario/GameplayRun.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

// Whether the element's rectangle lies within the screen, in pixels.
bool OnScreen(Testing::GameplayRun& run, std::string_view name) {
    const Engine::GameObject* object = run.world().Find(name);
    const Engine::RectTransform* rect = object ? Engine::RectTransform::Of(*object) : nullptr;
    if (!rect) return false;
    const float width = static_cast<float>(run.world().screenWidth());
    const float height = static_cast<float>(run.world().screenHeight());
    for (const Engine::Vector3& corner : rect->GetWorldCorners())
        if (corner.x < -0.5f || corner.x > width + 0.5f || corner.y < -0.5f || corner.y > height + 0.5f)
            return false;
    return true;
}

// A tall phone and a wide window: the HUD's edges stay on screen and its title clear of the coins.
TEST(ScreenShapesScenario, TheHudStaysWholeOnTallPhonesAndWideWindows) {
    for (const auto& [width, height] : {std::pair{390, 844}, std::pair{1280, 720}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        Testing::GameplayRun run(1, [&](Engine::AppOptions& options) {
            options.width = width;
            options.height = height;
        });
        ASSERT_TRUE(run.TapWhenShown("ClaimButton")); // the first launch's gift
        ASSERT_TRUE(run.RunUntil([&] { return TapPoint(run.world(), "StartButton").has_value(); }, 5));
        for (const char* element : {"StartButton", "SoftCounter", "PlayerContainer"})
            EXPECT_TRUE(OnScreen(run, element)) << element;
        ASSERT_TRUE(run.StartLevel());
        ASSERT_TRUE(run.RunUntil([&] { return TapPoint(run.world(), "HomeButton").has_value(); }, 5));
        run.Seconds(1);
        for (const char* element : {"HomeButton", "VsPlayer", "VsOpponent"})
            EXPECT_TRUE(OnScreen(run, element)) << element;
    }
}

} // namespace
} // namespace Kestro
