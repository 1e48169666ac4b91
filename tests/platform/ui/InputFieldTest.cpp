/*
 * Drives an input field the way a user would, with taps, typed text and key presses, and watches
 * its text, focus and events. The fixture wires a field to a text and a hint and records what its
 * two events report. Input is queued on the scene and takes effect when a frame runs, so each
 * helper runs its own frames. A field takes text only between being tapped and the end of its
 * edit.
 */
#include "platform/ui/InputField.h"

#include "UiTestScene.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace Engine;
using UiTest::Scene;

namespace {

// The listeners capture this object's address, so a Field must stay where it was built while its
// events can fire. The objects it points to belong to the scene.
struct Field {
    InputField* field;
    Text* text;
    Text* placeholder;
    std::vector<std::string> changes, endings;
    Vector2 centre;

    Field(Scene& scene, Vector2 at) : centre(at) {
        auto& background = scene.Box("field", at, {400, 80});
        field = &background.gameObject().AddComponent<InputField>();
        auto& textRect = scene.Element("text", &background.transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
        text = &textRect.gameObject().AddComponent<Text>();
        // Keeps the text out of raycasts, so it cannot be what a tap on the field hits.
        text->setRaycastTarget(false);
        auto& placeholderRect =
            scene.Element("hint", &background.transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
        placeholder = &placeholderRect.gameObject().AddComponent<Text>();
        placeholder->setText("Your name");
        field->setTextComponent(text);
        field->setPlaceholder(placeholder);
        field->onValueChanged.AddUnowned([this](const std::string& v) { changes.push_back(v); });
        field->onEndEdit.AddUnowned([this](const std::string& v) { endings.push_back(v); });
    }
};

// The whole string arrives within a single frame, so tests can tell handling per character from
// handling per frame.
void Type(Scene& scene, const std::string& utf8) {
    scene.input().AddText(utf8);
    scene.Frame();
}

// Press and release each get a frame. Without the second, pressing the same key again would not
// look like a new press.
void PressKey(Scene& scene, Engine::Key key) {
    scene.input().SetKey(key, true);
    scene.Frame();
    scene.input().SetKey(key, false);
    scene.Frame();
}

} // namespace

TEST(InputFieldTest, TypingRaisesValueChangedPerCharacterAndEnterEndsTheEdit) {
    Scene scene;
    Field f(scene, {540, 900});
    Type(scene, "x");
    EXPECT_TRUE(f.changes.empty()) << "typing before the field is activated goes nowhere";

    scene.Tap(f.centre);
    ASSERT_TRUE(f.field->isFocused());
    EXPECT_TRUE(f.field->caretVisible());
    Type(scene, "abc");
    // Three events although the letters came in one frame, each carrying the text as it stood
    // after that letter.
    EXPECT_EQ(f.changes, (std::vector<std::string>{"a", "ab", "abc"}));
    EXPECT_EQ(f.text->text(), "abc");
    EXPECT_FALSE(f.placeholder->enabled()) << "the hint hides once there is text";
    EXPECT_EQ(f.field->caretPosition(), 3u);

    PressKey(scene, Key::Backspace);
    EXPECT_EQ(f.changes.back(), "ab");
    PressKey(scene, Key::Return);
    // The edit ends once, with the final text after the backspace, and the line break itself is
    // not added.
    EXPECT_EQ(f.endings, (std::vector<std::string>{"ab"}));
    EXPECT_FALSE(f.field->isFocused());
    Type(scene, "z");
    EXPECT_EQ(f.field->text(), "ab") << "no typing after the edit ended";

    scene.Tap(f.centre);
    EXPECT_TRUE(f.field->isFocused()) << "a click on the selected field edits again";
}

TEST(InputFieldTest, LimitsLengthAndDropsLineBreaksAndControlCharacters) {
    Scene scene;
    Field f(scene, {540, 900});
    // The limit counts code points that are kept. Of the six characters typed next, three are
    // dropped and use up none of it, which leaves room for one more.
    f.field->setCharacterLimit(4);
    scene.Tap(f.centre);
    Type(scene, "a\nb\tc\x01");
    EXPECT_EQ(f.field->text(), "abc");
    // The first letter takes two bytes but counts as one, making four in total; the remaining two
    // letters are refused. A limit in bytes would have refused the first as well.
    Type(scene, "\xC3\xA9t\xC3\xA9"); // "été": only one more code point fits
    EXPECT_EQ(f.field->text(), "abc\xC3\xA9");
    PressKey(scene, Key::Backspace);
    EXPECT_EQ(f.field->text(), "abc") << "backspace removes a whole code point";
    // Text set from code is cut to the limit like typed text; the space counts, so four characters
    // give "a ve".
    f.field->setText("a very long name");
    EXPECT_EQ(f.field->text(), "a ve");
    f.field->setText("");
    EXPECT_TRUE(f.placeholder->enabled());
}

TEST(InputFieldTest, OnlyOneFieldIsEditedAtATime) {
    Scene scene;
    Field first(scene, {540, 900});
    // The fields are 80 high and 300 apart, so a tap on one centre cannot touch the other.
    Field second(scene, {540, 1200});
    scene.Tap(first.centre);
    Type(scene, "1");
    // This tap does two things: it ends the first edit, which reports its text, and it starts the
    // second.
    scene.Tap(second.centre);
    EXPECT_EQ(first.endings, (std::vector<std::string>{"1"})) << "selecting another field ends this edit";
    EXPECT_FALSE(first.field->isFocused());
    EXPECT_TRUE(second.field->isFocused());
    Type(scene, "2");
    EXPECT_EQ(first.field->text(), "1");
    EXPECT_EQ(second.field->text(), "2");
    EXPECT_EQ(EventSystem::Of(scene.world).currentSelectedGameObject(), &second.field->gameObject());
    // The point lies outside both fields, so the edit must end without another field taking over.
    scene.Tap({100, 100});
    EXPECT_EQ(second.endings, (std::vector<std::string>{"2"})) << "a tap elsewhere ends the edit";
}
