/*
 * Checks the page dots kept by PagePointManager: how many points exist and show as the page count
 * changes, and how the inner dot of the current one grows. The fixture gives the manager a
 * template that builds a point, so points can be made on demand. The tests set a page count before
 * reading a point by index, because that call is what makes the points.
 */
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "support/AdvanceSeconds.h"
#include "ui/meta/PagePoint.h"
#include "ui/meta/PagePointManager.h"

#include <gtest/gtest.h>

namespace Kestro::Scene::MainScene::UI {
namespace {

constexpr double kFrame = 1.0 / 60;

class PagePointsTest : public testing::Test {
protected:
    Engine::World world;
    PagePointManager* manager = nullptr;

    void SetUp() override {
        manager = &world.CreateGameObject("Points").AddComponent<PagePointManager>();
        manager->m_pointTemplate = {"PagePoint", []() -> Engine::GameObject& {
                                        Engine::GameObject& root = Engine::GameObject::Create("PagePoint");
                                        Engine::GameObject& inner =
                                            Engine::GameObject::Create("Inner", &root.transform());
                                        // Starting at scale 0 leaves the inner dot unseen until
                                        // its page becomes the current one.
                                        inner.transform().setLocalScale(Engine::Vector3(0));
                                        root.AddComponent<PagePoint>().m_inner = &inner.transform();
                                        return root;
                                    }};
    }
    float InnerScale(std::size_t i) { return manager->points()[i]->m_inner->localScale().x; }
    int ActivePoints() {
        int active = 0;
        for (const auto& point : manager->points())
            active += point->gameObject().activeSelf() ? 1 : 0;
        return active;
    }
};

TEST_F(PagePointsTest, PointsAreMadeAsPagesAreNeededNeverDestroyedAndOnlyThePagesOnesShow) {
    const struct {
        int pages;
        std::size_t made;
        int shown;
    } steps[] = {{3, 3, 3}, {1, 3, 1}, {2, 3, 2}, {5, 5, 5}, {0, 5, 0}};
    // The expected size is the highest page count so far: going from 3 to 1 keeps three points and
    // hides two, and 5 adds only the two still lacking.
    for (const auto& step : steps) {
        manager->SetPageCount(step.pages);
        EXPECT_EQ(manager->points().size(), step.made) << step.pages;
        EXPECT_EQ(ActivePoints(), step.shown) << step.pages;
    }
}

TEST_F(PagePointsTest, TheCurrentDotGrowsInOnAShownPointAndIsSetAtOnceOnAHiddenOne) {
    manager->SetPageCount(3);
    manager->SetPageIndex(1);
    EXPECT_EQ(InnerScale(1), 0) << "tweened, not set";
    TestSupport::AdvanceSeconds(world, 0.6);
    EXPECT_FLOAT_EQ(InnerScale(1), 1);
    EXPECT_TRUE(manager->points()[1]->IsCurrent());
    EXPECT_FALSE(manager->points()[0]->IsCurrent());

    manager->SetPageCount(1);
    // Point 2 still exists from the earlier count of 3. No time passes before the checks, so a
    // tween on either hidden point would leave its old scale in place.
    manager->SetPageIndex(2); // on a point that is not shown
    EXPECT_FLOAT_EQ(InnerScale(2), 1);
    EXPECT_FLOAT_EQ(InnerScale(1), 0);
}

TEST_F(PagePointsTest, TurningPagesQuicklyLeavesOneTweenPerPointInsteadOfPausedOnesPilingUp) {
    manager->SetPageCount(2);
    world.Frame(kFrame);
    // The tween system is shared, so its count is measured here rather than taken as zero; the 2
    // added below allows one tween for each of the two points.
    const int before = Engine::Tweens::System().activeCount();
    for (int flip = 0; flip < 50; ++flip) {
        manager->SetPageIndex(flip % 2);
        world.Frame(kFrame);
    }
    EXPECT_LE(Engine::Tweens::System().activeCount(), before + 2);
    TestSupport::AdvanceSeconds(world, 0.6);
    EXPECT_FLOAT_EQ(InnerScale(1), 1); // the last page turned to
    EXPECT_FLOAT_EQ(InnerScale(0), 0);
}

} // namespace
} // namespace Kestro::Scene::MainScene::UI
