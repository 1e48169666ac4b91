/*
 * On start, passes whichever of its two optional settings are filled to the manager, if there is
 * one.
 */
#include "gameplay/effects/FeedbackOnSpawn.h"

#include "gameplay/effects/FXManager.h"

namespace Kestro {

void FeedbackOnSpawn::OnStart() {
    FXManager* manager = FXManager::Instance();
    if (!manager) return;
    if (m_shake) manager->ShakeScreen(*m_shake);
    if (m_haptic) manager->LaunchVibration(*m_haptic);
}

} // namespace Kestro
