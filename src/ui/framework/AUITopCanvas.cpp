/*
 * Stores the manager that a top canvas returns through UIManager().
 */
#include "ui/framework/AUITopCanvas.h"

#include "ui/framework/AUIManager.h"

namespace Kestro::UI {

void AUITopCanvas::SetUIManager(AUIManager* manager) {
    m_UIManager = manager;
}

} // namespace Kestro::UI
