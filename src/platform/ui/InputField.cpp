/*
 * Edits a line of UTF-8 text with a caret counted in code points, and mirrors it into a text
 * component and a placeholder. Text set from code passes through Sanitised, while typed characters
 * pass through Insert, and both apply the same character test and limit. Focus begins with a click
 * or selection and ends with Return or deselection, which report the end of editing. While
 * focused, OnUpdateSelected applies the keys, and OnLateUpdate places the caret again so that it
 * blinks and follows the text.
 */
#include "platform/ui/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

#include <cmath>

namespace Engine {

namespace {
bool Printable(char32_t c) {
    return c >= 0x20 && c != 0x7F && c != 0xFFFD && !(c >= 0x80 && c < 0xA0);
}

// Byte offset of the code point at `index`.
std::size_t ByteOffset(const std::string& text, std::size_t index) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < index && i < text.size(); ++n)
        Utf8::Next(text, i);
    return i;
}
} // namespace

std::string InputField::Sanitised(std::string text) const {
    std::string out;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = Utf8::Next(text, i);
        if (!Printable(c)) continue;
        // Counted after the filter, so dropped characters use up none of the limit: "a", tab,
        // "bcd" with a limit of 3 becomes "abc". A limit of 0 means none.
        if (m_characterLimit > 0 && count >= static_cast<std::size_t>(m_characterLimit)) break;
        Utf8::Append(out, c);
        ++count;
    }
    return out;
}

void InputField::SetTextWithoutNotify(std::string text) {
    m_text = Sanitised(std::move(text));
    // The caret must stay within the new text; a focused field moves it to the end instead.
    m_caret = std::min(m_caret, Utf8::CodepointCount(m_text));
    if (m_focused) m_caret = Utf8::CodepointCount(m_text);
    RefreshDisplay();
}

void InputField::setText(std::string text) {
    const std::string previous = m_text;
    SetTextWithoutNotify(std::move(text));
    // Compared after sanitising, so a text that is cleaned back to the present one raises no
    // event.
    if (m_text != previous) onValueChanged.Invoke(m_text);
}

void InputField::setCharacterLimit(int limit) {
    m_characterLimit = std::max(0, limit);
    // Runs the present text through the new limit, cutting off the excess without an event.
    SetTextWithoutNotify(m_text);
}

void InputField::setTextComponent(Text* text) {
    m_textComponent = text;
    RefreshDisplay();
}

void InputField::setPlaceholder(Graphic* placeholder) {
    m_placeholder = placeholder;
    RefreshDisplay();
}

bool InputField::caretVisible() const {
    if (!m_focused) return false;
    if (caretBlinkRate <= 0) return true;
    // At a rate of 2, the caret is hidden 0.3 s after focus (phase 0.6) and visible at 0.6 s
    // (phase 0.2).
    const double phase = std::fmod((world().clock().unscaledTime() - m_focusTime) * caretBlinkRate, 1.0);
    return phase < 0.5;
}

void InputField::ActivateInputField() {
    // A click and a selection can both arrive here; the second call does nothing, so the caret and
    // blink are not reset.
    if (m_focused || !IsInteractable()) return;
    m_focused = true;
    m_caret = Utf8::CodepointCount(m_text);
    m_focusTime = world().clock().unscaledTime();
    PlaceCaret();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before the event, so a handler that deactivates the field again returns at once and
    // onEndEdit is not raised twice.
    m_focused = false;
    PlaceCaret();
    onEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnDisable() {
    // Focus is dropped directly, so disabling the field does not raise onEndEdit.
    m_focused = false;
    if (Image* caret = m_caretImage.get()) caret->setEnabled(false);
    Selectable::OnDisable();
}

bool InputField::Insert(char32_t c) {
    if (!Printable(c)) return false;
    if (m_characterLimit > 0 && Utf8::CodepointCount(m_text) >= static_cast<std::size_t>(m_characterLimit))
        return false;
    std::string encoded;
    Utf8::Append(encoded, c);
    m_text.insert(ByteOffset(m_text, m_caret), encoded);
    ++m_caret;
    return true;
}

bool InputField::DeleteBeforeCaret() {
    if (m_caret == 0) return false;
    // The caret counts code points but the string holds bytes, so a character of several bytes is
    // removed whole.
    const std::size_t from = ByteOffset(m_text, m_caret - 1), to = ByteOffset(m_text, m_caret);
    m_text.erase(from, to - from);
    --m_caret;
    return true;
}

void InputField::OnUpdateSelected() {
    if (!m_focused) return;
    InputSystem& input = InputSystem::Of(world());
    if (input.GetKeyDown(Key::Return)) {
        // Return ends the edit before the frame's typed text is looked at.
        DeactivateInputField();
        return;
    }
    const std::size_t length = Utf8::CodepointCount(m_text);
    if (input.GetKeyDown(Key::Left) && m_caret > 0) --m_caret;
    if (input.GetKeyDown(Key::Right) && m_caret < length) ++m_caret;
    // Each character is its own change, as if typed one by one.
    if (input.GetKeyDown(Key::Backspace) && DeleteBeforeCaret()) {
        RefreshDisplay();
        onValueChanged.Invoke(m_text);
    }
    const std::string& typed = input.text();
    // Focus is tested on each turn because an onValueChanged handler may end the edit. Next has
    // already moved `i`, so a rejected character is passed over.
    for (std::size_t i = 0; i < typed.size() && m_focused;) {
        if (!Insert(Utf8::Next(typed, i))) continue;
        RefreshDisplay();
        onValueChanged.Invoke(m_text);
    }
    PlaceCaret();
}

void InputField::RefreshDisplay() {
    if (Text* text = m_textComponent.get()) text->setText(m_text);
    if (Graphic* placeholder = m_placeholder.get()) placeholder->setEnabled(m_text.empty());
}

Image& InputField::Caret() {
    // Created on first use, and again if the handle no longer yields an image. The text component
    // must exist; PlaceCaret checks that first.
    if (Image* existing = m_caretImage.get()) return *existing;
    Text* text = m_textComponent.get();
    GameObject& object = GameObject::Create("Caret", &text->transform());
    auto& rect = object.AddComponent<RectTransform>();
    // Anchoring at the text's pivot gives the caret the same origin as the text's local
    // coordinates, which PlaceCaret uses for the position.
    rect.setAnchors(text->rectTransform().pivot(), text->rectTransform().pivot());
    Image& image = object.AddComponent<Image>();
    image.setRaycastTarget(false);
    m_caretImage = &image;
    return image;
}

void InputField::PlaceCaret() {
    Text* text = m_textComponent.get();
    if (!text) return;
    Image& caret = Caret();
    caret.setEnabled(caretVisible());
    // An unfocused caret has just been hidden, so it needs no position.
    if (!m_focused) return;
    caret.setColor(text->color());
    const Rect& area = text->rectTransform().rect();
    const float height = text->appliedFontSize() * 1.2f;
    caret.rectTransform().setSizeDelta({caretWidth, height});
    caret.rectTransform().setAnchoredPosition({text->CaretX(m_caret), area.y + area.height * 0.5f});
}

void InputField::OnLateUpdate() {
    Selectable::OnLateUpdate();
    if (m_focused) PlaceCaret();
}

} // namespace Engine
