#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace Engine {

class Image;
class Text;

// A single-line text field. A click (or being selected) starts editing; typed text arrives through the
// input's text events, Backspace deletes before the caret, Left and Right move it, and Enter ends the
// edit, as does selecting something else. Line breaks and control characters are dropped.
class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return m_text; }
    // Raises onValueChanged when the (limited, single-line) value differs.
    void setText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // Most code points the value may hold; 0 means no limit.
    int characterLimit() const { return m_characterLimit; }
    void setCharacterLimit(int limit);

    Text* textComponent() const { return m_textComponent.get(); }
    void setTextComponent(Text* text);
    // Shown while the value is empty.
    Graphic* placeholder() const { return m_placeholder.get(); }
    void setPlaceholder(Graphic* placeholder);

    bool isFocused() const { return m_focused; }
    // In code points from the start.
    std::size_t caretPosition() const { return m_caret; }
    bool caretVisible() const;
    float caretBlinkRate = 0.85f; // blinks per second
    float caretWidth = 3;

    void ActivateInputField();
    // Ends the edit: raises onEndEdit with the value.
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& event) override;
    void OnUpdateSelected() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    std::string Sanitised(std::string text) const;
    bool Insert(char32_t codepoint);
    bool DeleteBeforeCaret();
    void RefreshDisplay();
    void PlaceCaret();
    Image& Caret();

    std::string m_text;
    int m_characterLimit = 0;
    Ref<Text> m_textComponent;
    Ref<Graphic> m_placeholder;
    Ref<Image> m_caretImage;
    std::size_t m_caret = 0;
    double m_focusTime = 0;
    bool m_focused = false;
};

} // namespace Engine
