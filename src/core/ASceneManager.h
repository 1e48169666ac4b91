#pragma once

#include "core/ISceneUIManager.h"
#include "platform/core/ClassEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Kestro::Scene {

// The base of the per-scene managers: registers with the application manager and hands itself to the
// scene's UI manager.
class ASceneManager : public Engine::Component {
public:
    static inline const Engine::ClassEvent<> onSceneReady;

    // The scene's UI manager, set when the scene is built; a component implementing ISceneUIManager.
    void SetUIManager(Engine::Component* uiManager) { m_UIManager = uiManager; }

    void SetSceneReady();
    virtual void OnQuit() {}

    void OnCreate() override;
    void OnStart() override {}

protected:
    virtual ISceneUIManager* UI() const;
    Engine::Component* uiManagerComponent() const { return m_UIManager.get(); }

private:
    Engine::Ref<Engine::Component> m_UIManager;
};

} // namespace Kestro::Scene
