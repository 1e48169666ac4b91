#pragma once

#include "platform/core/ClassEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"
#include "ui/framework/Listeners.h"
#include "ui/framework/TweenSet.h"

#include <array>
#include <memory>
#include <string>

namespace Engine {
class Animator;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace Engine

namespace Kestro::UI {
class PushButton;
}

namespace Kestro::Scene::MainScene::UI {

// One card of the bonus cards: face down until it is picked or flipped, then showing its reward, zoomed
// and claimed. Its animator plays the bounces, the flip and the zoom; the zoom's end is reported back.
class BonusCard : public Engine::Component {
public:
    enum class ECardRewardType { ITEM = 0, SMALL_SOFT = 1, BIG_SOFT = 2 };
    static constexpr int kRewardTypeCount = 3;

    // Animator parameters and states, as the card's animations are authored.
    static constexpr const char* kLoopBounceBool = "loopBounce";
    static constexpr const char* kBounceTrigger = "Bounce";
    static constexpr const char* kFlipTrigger = "Flip";
    static constexpr const char* kZoomTrigger = "Zoom";
    static constexpr const char* kZoomState = "Zoom";

    // Its claim button waits this far above its place, and slides down to it when offered.
    static constexpr float kRVBtnRaise = 100;
    static constexpr float kRVBtnSlideSeconds = 0.4f;

    // Class-wide: the picked card's index, the card whose own claim button was pressed, a zoom's end.
    static inline const Engine::ClassEvent<int> onClickAndRevealAction;
    static inline const Engine::ClassEvent<BonusCard*> onTryGetFreeRVAction;
    static inline const Engine::ClassEvent<> onCardZoomFinishedAction;

    // Authored.
    int m_btnIndex = 0;
    Engine::Ref<Kestro::UI::PushButton> m_mainCardPushBtn;
    std::array<Engine::Ref<Engine::GameObject>, kRewardTypeCount> m_frontFaceGOArray;
    Engine::Ref<Engine::Image> m_itemImg;
    std::array<Engine::Ref<Engine::Text>, 2> m_gemValueTxtArray;
    Engine::Ref<Engine::RectTransform> m_cardTfm;
    Engine::Ref<Engine::Animator> m_cardAnimator;
    Engine::Ref<Engine::RectTransform> m_cardParentRect;
    Engine::Ref<Kestro::UI::PushButton> m_AnotherCardFreeRVBtn;
    Engine::Ref<Engine::RectTransform> m_AnotherCardFreeRVBtnRect;
    // The faces' side of the body: hidden while the back is turned up, shown by the flip animations.
    Engine::Ref<Engine::CanvasGroup> m_frontSideGroup;

    ECardRewardType rewardType = ECardRewardType::SMALL_SOFT;
    int gemValue = 0;
    bool isClaimed = false;

    void SetLoopBounce(bool loopBounce);
    void QuickBounce();
    void SetItemIcon(std::shared_ptr<const Engine::Sprite> sprite);
    void SimpleFlipCard();
    void FlipAndGetCard();
    void ZoomAlreadyFlippedCard();
    void ShowRVBtn();
    // Called when the "Zoom" animation has played to its end.
    void OnZoomFinishedAE();

    // The amount as both coin faces write it.
    static std::string GemValueText(int value) { return "+" + std::to_string(value); }

    void OnCreate() override;
    void OnEnable() override;

private:
    void ShowRewardFace();
    void SetRVBtnVisible(bool visible);

    Engine::Vector2 m_RVBtnPos{0, 0};
    Kestro::UI::TweenSet m_tweens;
    Kestro::UI::Listeners m_listeners;
};

} // namespace Kestro::Scene::MainScene::UI
