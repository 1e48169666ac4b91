// The track projected through the main camera against the HUD drawn over it: what of the road a player
// sees at a level's start and while the car drives.
#include "gameplay/Level.h"
#include "gameplay/TrackLayout.h"
#include "gameplay/bot/ScreenTaps.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenario/LevelScreensRun.h"
#include "ui/meta/MainPanel.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Kestro {
namespace {

struct ScreenBox {
    Engine::Vector2 min, max;
    bool Contains(Engine::Vector2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
    }
};

// How much of a stretch of the track shows: its points, those on screen, and those of them a screen
// element covers.
struct RoadView {
    int points = 0, onScreen = 0, covered = 0;
    float CoveredShare() const { return onScreen ? static_cast<float>(covered) / onScreen : 1.f; }
    float ClearShare() const { return points ? static_cast<float>(onScreen - covered) / points : 0.f; }
};

class RoadInViewRun : public Testing::LevelScreensRun {
public:
    explicit RoadInViewRun(Engine::Vector2 size)
        : LevelScreensRun([size](Engine::AppOptions& options) {
              options.width = static_cast<int>(size.x);
              options.height = static_cast<int>(size.y);
          }) {}
    // Every graphic of the screen a player sees now, as a box on the screen.
    std::vector<ScreenBox> Boxes(Engine::GameObject& screen) {
        std::vector<ScreenBox> boxes;
        for (Engine::Graphic* graphic : screen.GetComponentsInChildren<Engine::Graphic>()) {
            if (graphic->alpha() <= 0.05f || !IsShown(run.world(), graphic->gameObject())) continue;
            const Engine::RectTransform& rect = graphic->rectTransform();
            const Engine::Vector2 a =
                Engine::RectTransformUtility::LocalPointToScreenPoint(rect, rect.rect().min());
            const Engine::Vector2 b =
                Engine::RectTransformUtility::LocalPointToScreenPoint(rect, rect.rect().max());
            const ScreenBox box{glm::min(a, b), glm::max(a, b)};
            // The slide surface and the fades cover the screen without drawing over the road.
            if ((box.max.x - box.min.x) * (box.max.y - box.min.y) > 0.5f * Width() * Height()) continue;
            boxes.push_back(box);
        }
        return boxes;
    }
    std::vector<ScreenBox> HudBoxes() { return Boxes(panel().gameObject()); }
    std::vector<ScreenBox> MenuBoxes() {
        return Boxes(ui().GetPanel<Scene::MainScene::UI::MainPanel>()->gameObject());
    }
    // The track from `from` to `to` metres along, a point each metre along and across, under `cover`.
    RoadView View(float from, float to, const std::vector<ScreenBox>& cover) {
        const Level& level = *run.level();
        const TrackPath& path = level.GetComponent<TrackLayout>()->path;
        const Engine::Camera& camera = *Engine::Camera::main();
        RoadView view;
        for (float along = std::max(0.f, from); along <= std::min(to, path.length()); along += 1) {
            for (float side = -path.width() * 0.5f; side <= path.width() * 0.5f; side += 1) {
                ++view.points;
                const Engine::Vector3 p =
                    camera.WorldToScreenPoint(level.transform().TransformPoint(path.PointAt(along, side)));
                if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > Width() || p.y > Height()) continue;
                ++view.onScreen;
                const Engine::Vector2 point(p.x, p.y);
                if (std::any_of(cover.begin(), cover.end(),
                                [&](const ScreenBox& b) { return b.Contains(point); }))
                    ++view.covered;
            }
        }
        return view;
    }
    float Width() { return static_cast<float>(run.world().screenWidth()); }
    float Height() { return static_cast<float>(run.world().screenHeight()); }
    float CarAlong() {
        const Level& level = *run.level();
        return level.GetComponent<TrackLayout>()
            ->path.Project(level.transform().InverseTransformPoint(car().transform().position()))
            .x;
    }
};

// A screen to look through, and the share of the arrival zone's points that a level's start view (under
// the menu) or its pull view (under the HUD) must draw on it with nothing over them. A phone's narrower
// picture cuts the far side of a zone that lies round a bend.
struct Screen {
    const char* name;
    Engine::Vector2 size;
    float zoneClearShare;
};
constexpr Screen kScreens[] = {{"the window", {540, 960}, 0.9f}, {"a phone", {390, 844}, 0.65f}};

TEST(RoadInViewCases, EveryLevelShowsItsZoneBeforeTheShotAndTheHudLeavesTheRoadAheadOfTheCar) {
    for (int index = 0; index < 24; ++index)
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(testing::Message() << "level " << index + 1 << " on " << screen.name);
            RoadInViewRun t(screen.size);
            t.WaitForTheLevel();
            t.run.LoadLevel(index);
            t.run.datas().setHaveCompleteTutorial(true); // the lessons have their own tests
            const TrackLayout& layout = *t.run.level()->GetComponent<TrackLayout>();
            const auto zone = [&](const std::vector<ScreenBox>& cover) {
                return t.View(layout.arrivalAlong, layout.arrivalAlong + layout.arrivalLength, cover);
            };
            t.run.Seconds(1.5f); // the start view, under the menu
            const RoadView fromTheMenu = zone(t.MenuBoxes());
            t.StartLevel();
            t.run.Seconds(1.5f); // the in-game camera has taken over
            const RoadView whileAiming = zone(t.HudBoxes());
            EXPECT_GE(std::max(fromTheMenu.ClearShare(), whileAiming.ClearShare()), screen.zoneClearShare)
                << "the arrival zone is off screen or covered: clear " << fromTheMenu.ClearShare()
                << " of it from the menu, " << whileAiming.ClearShare() << " while aiming";

            t.run.PullDown(Testing::LevelScreensRun::kFingerStart, t.run.PullFor(layout.arrivalAlong));
            t.run.Seconds(0.8f);
            const float along = t.CarAlong();
            EXPECT_LT(t.View(along, along + 40, t.HudBoxes()).CoveredShare(), 0.25f)
                << "the HUD covers the road within 40 m of the car";
        }
}

} // namespace
} // namespace Kestro
