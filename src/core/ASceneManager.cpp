#include "core/ASceneManager.h"

#include "core/ApplicationManager.h"
#include "platform/core/World.h"

namespace Kestro::Scene {

ISceneUIManager* ASceneManager::UI() const {
    return dynamic_cast<ISceneUIManager*>(m_UIManager.get());
}

void ASceneManager::OnCreate() {
    if (!ApplicationManager::isInitialized()) {
        // Started on its own, as from an editor: go through the first scene, which holds the application
        // manager.
        world().LoadScene(0);
        return;
    }
    ApplicationManager::SetCurrentSceneManager(this);
    if (ISceneUIManager* ui = UI()) ui->SetSceneManager(this);
}

void ASceneManager::SetSceneReady() {
    onSceneReady.In(world()).Invoke();
}

} // namespace Kestro::Scene
