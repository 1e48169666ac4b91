/*
 * Switches the other object off on enabling and on again on disabling, whatever its state was
 * before.
 */
#include "content/look/HideWhileActive.h"

#include "platform/core/GameObject.h"

namespace Kestro::Content {

void HideWhileActive::OnEnable() {
    if (m_hidden) m_hidden->SetActive(false);
}

void HideWhileActive::OnDisable() {
    if (m_hidden) m_hidden->SetActive(true);
}

} // namespace Kestro::Content
