#pragma once

#include "gameplay/effects/ReusedBurst.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"

namespace Engine {
class LineRenderer;
}

namespace Kestro {

class ObjectToShoot;

// The slingshot's tension and release, felt: as the pull grows the strands thin and redden and the
// rope creaks a step higher each sixth of the way; the launch throws up a burst of snow and jolts the
// camera.
class SlingshotFeel : public Engine::Component {
public:
    static constexpr int kTensionSteps = 6;
    // How thin the strands get at a full pull, as a share of their width at rest.
    static constexpr float kThinnestStrand = 0.5f;

    // Set by the level template.
    Engine::Ref<Engine::LineRenderer> m_leftStrand;
    Engine::Ref<Engine::LineRenderer> m_rightStrand;
    Engine::Ref<Engine::Transform> m_burstPoint;
    Engine::Prefab m_launchBurst;
    Engine::Color m_tautColor = Engine::Color::FromHex(0xd2452f);

    int tensionStep() const { return m_step; }

    void OnCreate() override;
    void OnStart() override;

private:
    void Tension(float ratio);
    void Launched();
    void StretchStrands(float ratio);

    Engine::Subscription m_onDrag, m_onShot;
    Helpers::ReusedBurst m_preparedLaunchBurst;
    int m_step = 0;
    float m_restWidth = 0.08f;
    Engine::Color m_restColor = Engine::Color::White();
};

} // namespace Kestro
