/*
 * Runs a small state machine through m_step. A level start moves it from Off to Pull on the very
 * first level, or to Drive on a later one with a place to steer; the shot turns Pull into Drive if
 * there is such a place, and WatchTheDrive turns Drive into Slide once the car is close. The
 * player's slide ends the lesson as taught; the level's end, a stopped car or a disable ends it
 * untaught, so a later level start can teach again. EndLesson also undoes the slowed time.
 */
#include "ui/level/TutorialHints.h"

#include "core/ApplicationManager.h"
#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/TrackLayout.h"
#include "gameplay/Tutorial.h"
#include "gameplay/bot/LevelBot.h"
#include "gameplay/input/InputManager.h"
#include "gameplay/slingshot/Slingshot.h"
#include "gameplay/track/Obstacle.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/MoveAndFadeRect.h"

#include <algorithm>
#include <cmath>

namespace Kestro::Scene::MainScene::UI {

namespace {

Level* CurrentLevel() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->level() : nullptr;
}

// 0 to 1 and back over one cycle of real time, eased at both ends.
float FingerPhase() {
    // The phase climbs from 0 to 1 in the first 70% of the cycle, 0.84 of 1.2 seconds, holds at 1
    // for the rest and then starts again from 0. Unscaled time keeps the finger's pace while the
    // slide lesson slows the game.
    const double t = std::fmod(Engine::Time::unscaledTime() / TutorialHints::kFingerCycleSeconds, 1.0);
    const float ramp = static_cast<float>(t < 0.7 ? t / 0.7 : 1.0);
    return 0.5f - 0.5f * std::cos(ramp * Engine::Mathf::PI);
}

} // namespace

// The nearest candidate wins, whatever the order of bends and obstacles. Places at or before the
// start, or from the end of the arrival zone on, don't count.
std::optional<float> TutorialHints::FirstPlaceToSteer(const Level& level) {
    const TrackLayout* layout = level.GetComponent<TrackLayout>();
    if (!layout) return std::nullopt;
    const TrackPath& path = layout->path;
    const float zoneEnd = layout->arrivalAlong + layout->arrivalLength;
    std::optional<float> first;
    const auto consider = [&](float along) {
        if (along > 0 && along < zoneEnd) first = std::min(first.value_or(along), along);
    };
    for (std::size_t i = 1; i < path.segments().size(); ++i)
        if (path.segments()[i].turn != 0) consider(path.SegmentStartAlong(i));
    for (const Obstacle* obstacle : level.gameObject().GetComponentsInChildren<Obstacle>()) {
        // x is the distance along the path and y the offset to its side. An obstacle at x 40 and y
        // 1 is on the line and asks for a slide from 37.4; one at y 3 is cleared by a straight
        // shot.
        const Engine::Vector2 place =
            path.Project(level.transform().InverseTransformPoint(obstacle->transform().position()));
        if (std::abs(place.y) < kLineHalfWidth) consider(place.x - kLineHalfWidth);
    }
    return first;
}

void TutorialHints::OnCreate() {
    if (m_pullFinger) m_pullFingerRest = m_pullFinger->anchoredPosition();
    if (m_slideFinger) m_slideFingerRest = m_slideFinger->anchoredPosition();
    const Engine::Ref<TutorialHints> self(this);
    m_onLevelStart = GameManager::onLevelStart.In(world()).Add([self] {
        if (self) self->OnLevelStart();
    });
    m_onShot = Slingshot::onObjectShot.In(world()).Add([self](ObjectToShoot*) {
        if (self) self->OnShot();
    });
    m_onLevelEnd = GameManager::onLevelEnd.In(world()).Add([self](bool) {
        if (self) self->EndLesson(false);
    });
}

void TutorialHints::OnDisable() {
    EndLesson(false);
}

bool TutorialHints::AlreadyTaught() const {
    // Without an initialized application there is no save to ask, so the hints stay off.
    if (!ApplicationManager::isInitialized() || ApplicationManager::datas().haveCompleteTutorial())
        return true;
    // A bot plays as someone who knows the game, unless it is measured as a newcomer.
    const LevelBot* bot = world().FindObjectOfType<LevelBot>();
    return bot && !bot->style().learnsFromHints;
}

void TutorialHints::OnLevelStart() {
    // Undoes a lesson left over from the previous level, slowed time included, before a new one is
    // chosen.
    EndLesson(false);
    const Level* level = CurrentLevel();
    if (!level || AlreadyTaught()) return;
    m_steerAt = FirstPlaceToSteer(*level);
    const GameDatas& datas = ApplicationManager::datas();
    const bool firstLevel = datas.totalLevelDoneCount() == 0 && datas.levelProgression() == 0;
    if (firstLevel) {
        m_step = Step::Pull;
        Show(m_pullHint.get(), true);
    } else if (m_steerAt) {
        m_step = Step::Drive;
    }
}

void TutorialHints::OnShot() {
    if (m_step == Step::Pull) Show(m_pullHint.get(), false);
    if (m_step == Step::Pull || m_step == Step::Drive) m_step = m_steerAt ? Step::Drive : Step::Off;
}

void TutorialHints::OnUpdate() {
    AnimateFingers();
    if (m_step == Step::Pull || m_step == Step::Slide) Show(m_idleHint.get(), false, true);
    if (m_step == Step::Drive || m_step == Step::Slide) WatchTheDrive();
    // The player's own slide ends the lesson: the car is theirs again at full speed.
    if (m_step == Step::Slide && InputControllers::InputManager::moveDelta().x != 0) EndLesson(true);
}

void TutorialHints::WatchTheDrive() {
    const Level* level = CurrentLevel();
    const CarController* car = level ? level->car() : nullptr;
    if (!car || !car->m_isDriving || !car->m_rb || !m_steerAt) return;
    if (car->m_isStopped) {
        EndLesson(false);
        return;
    }
    const TrackLayout* layout = level->GetComponent<TrackLayout>();
    if (!layout) return;
    const float along =
        layout->path.Project(level->transform().InverseTransformPoint(car->transform().position())).x;
    const float speed = glm::length(car->m_rb->velocity());
    if (m_step == Step::Slide) {
        // Past the place without a slide: the hint would only come after the fact; a later level teaches.
        if (along > *m_steerAt + 2 * kLineHalfWidth) EndLesson(false);
        return;
    }
    if (along >= *m_steerAt) {
        m_step = Step::Off; // past it already: nothing left to show in time
        return;
    }
    // At speed 25 the hint comes 30 units ahead, 30 / 25 being 1.2 seconds. The speed test keeps a
    // car at rest out of the division.
    if (speed > 0 && (*m_steerAt - along) / speed <= kWarnSeconds) ShowSlide();
}

void TutorialHints::ShowSlide() {
    m_step = Step::Slide;
    // Slows whatever scale is running rather than setting a fixed one: 1 becomes 0.25, and
    // EndLesson returns to 1.
    m_scaleToRestore = Engine::Time::timeScale();
    Engine::Time::setTimeScale(m_scaleToRestore * kSlowTimeScale);
    m_slowed = true;
    // At once: its fade would run on the slowed time.
    Show(m_slideHint.get(), true, true);
    Tutorial::onSlideShown.In(world()).Invoke();
}

void TutorialHints::EndLesson(bool taught) {
    // m_slowed keeps a repeated call, such as a disable after the level's end, from writing an old
    // scale over a newer one.
    if (m_slowed) {
        m_slowed = false;
        Engine::Time::setTimeScale(m_scaleToRestore);
    }
    if (m_step == Step::Pull) Show(m_pullHint.get(), false);
    if (m_step == Step::Slide) Show(m_slideHint.get(), false);
    m_step = Step::Off;
    if (taught && ApplicationManager::isInitialized())
        ApplicationManager::datas().setHaveCompleteTutorial(true);
}

void TutorialHints::AnimateFingers() {
    const float phase = FingerPhase();
    if (m_pullFinger && m_step == Step::Pull)
        m_pullFinger->setAnchoredPosition(m_pullFingerRest + m_pullTravel * phase);
    // The phase is stretched to -1..1, so with the default travel the finger sweeps from 240 on
    // one side of its rest to 240 on the other.
    if (m_slideFinger && m_step == Step::Slide)
        m_slideFinger->setAnchoredPosition(m_slideFingerRest + m_slideTravel * (phase * 2 - 1));
}

void TutorialHints::Show(Kestro::UI::MoveAndFadeRect* hint, bool visible, bool instant) {
    if (hint && hint->IsVisible() != visible) hint->SetVisible(visible, instant);
}

} // namespace Kestro::Scene::MainScene::UI
