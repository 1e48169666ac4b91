/*
 * Fills a chest's animator with clips written in code: a clip is a name plus a function that puts
 * value tweens into the sequence it is handed. The tweens drive Pose for the body and Rise for the
 * coins or item, and both set absolute scales and positions, so no clip depends on where the last
 * one stopped. AddChestAnimations makes the clips and registers Show and the two open clips with
 * triggers. The closures hold their own copies of the references and sprites, so the parts struct
 * may be a temporary.
 */
#include "content/screens/ChestAnimations.h"

#include "platform/animation/Animator.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/meta/ChestBehaviour.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Kestro::Content {

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Chest = Scene::MainScene::UI::ChestBehaviour;
using Body = Engine::Ref<Engine::RectTransform>;

constexpr float kTwoPi = 6.2831853f;
constexpr float kIdleSeconds = 2.4f;
constexpr float kIdleSquash = 0.03f;
constexpr float kIdleBob = 6;
constexpr float kShowSeconds = 0.45f;
constexpr float kHideSeconds = 0.25f;
constexpr float kShakeSeconds = 0.4f;
constexpr float kShakeDegrees = 10;
constexpr float kShakeTurns = 3;
constexpr float kLidPopSeconds = 0.35f;
constexpr float kLidPopScale = 1.3f;
constexpr float kRiseStart = 0.45f;
constexpr float kRiseSeconds = 0.5f;
constexpr float kCoinsRiseFrom = 40, kCoinsRiseTo = 115;
constexpr float kItemRiseFrom = 20, kItemRiseTo = 110;

// The body's whole pose at once, so whichever clip runs leaves nothing of another behind.
void Pose(const Body& body, Vector2 scale, float degrees = 0, float rise = 0) {
    if (!body) return;
    body->setLocalScale({scale.x, scale.y, 1});
    body->setLocalEulerAngles({0, 0, degrees});
    body->setAnchoredPosition({0, rise});
}

// The floor at 0 applies to the scale alone; the position follows the raw amount, so OutBack's
// overshoot carries the part a little past its end height and back. From 40 to 115, an amount of
// 0.5 gives half size at height 77.5.
void Rise(const Body& part, float amount, float from, float to) {
    if (!part) return;
    part->setLocalScale(Vector3(std::max(0.f, amount)));
    part->setAnchoredPosition({0, from + (to - from) * amount});
}

Engine::AnimationClip Idle(Body body) {
    return {Chest::kIdleState, [body](Engine::Sequence& clip) {
                clip.Append(Engine::Tweens::Value(0, 1, kIdleSeconds, [body](float t) {
                                // One full sine turn begins and ends at the rest pose, so the loop
                                // has no jump. At t = 0.25 the body is 1.03 wide, 0.97 tall and 6
                                // up; at t = 0.75 it is 0.97 by 1.03 and stays down, as the
                                // negative half of the wave adds no bob.
                                const float wave = std::sin(t * kTwoPi);
                                Pose(body, {1 + kIdleSquash * wave, 1 - kIdleSquash * wave}, 0,
                                     kIdleBob * std::max(0.f, wave));
                            }).SetEase(Engine::Ease::Linear));
            }};
}

Engine::AnimationClip Show(Body body, float delay) {
    return {Chest::kShowTrigger, [body, delay](Engine::Sequence& clip) {
                // No tween poses the body during this wait; the pop-in from scale 0 starts after
                // it.
                clip.AppendInterval(delay);
                clip.Append(Engine::Tweens::Value(0, 1, kShowSeconds, [body](float s) {
                                Pose(body, {s, s});
                            }).SetEase(Engine::Ease::OutBack));
            }};
}

Engine::AnimationClip Hide(Body body) {
    return {Chest::kHideState, [body](Engine::Sequence& clip) {
                clip.Append(Engine::Tweens::Value(1, 0, kHideSeconds, [body](float s) {
                                Pose(body, {s, s});
                            }).SetEase(Engine::Ease::InBack));
            }};
}

// A rattle that grows, the lid flies open on the new picture, and the reward rises out.
Engine::AnimationClip Open(const char* name, Body body, Engine::Ref<Engine::Image> picture,
                           std::shared_ptr<const Engine::Sprite> openSprite, Body reward, float riseFrom,
                           float riseTo) {
    return {name, [=](Engine::Sequence& clip) {
                clip.Insert(0, Engine::Tweens::Value(0, 1, kShakeSeconds, [body](float t) {
                                   // Multiplying by t makes the rattle grow: the first peak, at t
                                   // = 1/12, is about 0.8 degrees and the last, at t = 11/12,
                                   // about 9.2. Whole turns bring the swing back to 0 at t = 1, so
                                   // the lid pop takes over an upright body.
                                   const float swing = std::sin(t * kShakeTurns * kTwoPi) * kShakeDegrees * t;
                                   Pose(body, {1 + 0.06f * t, 1 - 0.06f * t}, swing);
                               }).SetEase(Engine::Ease::Linear));
                clip.Insert(kShakeSeconds,
                            Engine::Tweens::Value(kLidPopScale, 1, kLidPopSeconds, [=](float s) {
                                if (picture && openSprite) picture->setSprite(openSprite);
                                Pose(body, {s, s});
                            }).SetEase(Engine::Ease::OutBack));
                // Starts 0.05 s after the lid pop and ends at 0.95 s, while the pop ends at 0.75
                // s, so the two overlap.
                clip.Insert(kRiseStart, Engine::Tweens::Value(0, 1, kRiseSeconds, [=](float amount) {
                                            Rise(reward, amount, riseFrom, riseTo);
                                        }).SetEase(Engine::Ease::OutBack));
            }};
}

void AddTriggeredState(Engine::Animator& animator, Engine::AnimationClip clip) {
    // Copied first because the clip, name included, is moved away in the next call.
    const std::string name = clip.name;
    animator.AddState(name, std::move(clip));
    // A trigger raised while its own state is playing does not restart the clip.
    animator.AddAnyStateTransition(name).WhenTrigger(name).canTransitionToSelf = false;
}

} // namespace

void AddChestAnimations(Engine::Animator& animator, const ChestAnimationParts& parts) {
    const Body body = parts.body, coins = parts.coins, item = parts.item;
    const Engine::Ref<Engine::Image> picture = parts.picture;
    // Idle and Hide are registered as plain states; the three clips below also get a transition
    // from any state.
    animator.AddState(Chest::kIdleState, Idle(body), true);
    animator.AddState(Chest::kHideState, Hide(body));
    AddTriggeredState(animator, Show(body, parts.showDelay));
    AddTriggeredState(animator, Open(Chest::kOpenCoinsTrigger, body, picture, parts.coinsOpen, coins,
                                     kCoinsRiseFrom, kCoinsRiseTo));
    AddTriggeredState(animator, Open(Chest::kOpenSkinTrigger, body, picture, parts.itemOpen, item,
                                     kItemRiseFrom, kItemRiseTo));
}

} // namespace Kestro::Content
