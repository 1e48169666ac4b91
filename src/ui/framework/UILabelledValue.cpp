/*
 * Writes new text into whichever of the two text fields is set, and shows or hides the pair by
 * switching its whole game object.
 */
#include "ui/framework/UILabelledValue.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace Kestro::UI {

void UILabelledValue::SetLabel(std::string label) {
    if (m_label) m_label->setText(std::move(label));
}

void UILabelledValue::SetValue(std::string value) {
    if (m_value) m_value->setText(std::move(value));
}

void UILabelledValue::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

} // namespace Kestro::UI
