#include "UiFixture.h"

#include "engine/InputField.h"
#include "engine/Text.h"

#include <string>
#include <vector>

using namespace engine;
using uitest::UiFixture;

namespace {

struct FieldFixture : UiFixture {
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> values, ends;

    void SetUp() override {
        Image* bg = ImageBox("Field", 100, 100, 800, 120);
        field = bg->GetObject().AddComponent<InputField>();
        shown = Box("Text", 0, 0, 800, 120, &bg->GetObject())->AddComponent<Text>();
        placeholder = Box("Placeholder", 0, 0, 800, 120, &bg->GetObject())->AddComponent<Text>();
        placeholder->text = "Name";
        field->textComponent = shown;
        field->placeholder = placeholder;
        field->onValueChanged.Add([this](const std::string& s) { values.push_back(s); });
        field->onEndEdit.Add([this](const std::string& s) { ends.push_back(s); });
    }
    void Type(const std::string& s) { events.TextInput(s); }
};

} // namespace

TEST_F(FieldFixture, TypingAndBackspaceWorkOnWholeCodePoints) {
    ASSERT_TRUE(events.Click(field->GetObject()));
    ASSERT_TRUE(field->IsFocused());
    Type("Zo");
    Type("\xC3\xAB");         // ë, two bytes
    Type(" \xE6\x97\xA5");    // space and 日, three bytes
    Type("\xF0\x9F\x82\xA1"); // 🂡, four bytes
    EXPECT_EQ(field->GetText(), "Zo\xC3\xAB \xE6\x97\xA5\xF0\x9F\x82\xA1");
    EXPECT_EQ(field->Length(), 6);
    for (const char* expected : {"Zo\xC3\xAB \xE6\x97\xA5", "Zo\xC3\xAB ", "Zo\xC3\xAB", "Zo"}) {
        events.KeyDown(Key::Backspace);
        EXPECT_EQ(field->GetText(), expected);
    }
    // In the middle: the caret moves by code points too.
    Type("\xC3\xA9t\xC3\xA9"); // été
    events.KeyDown(Key::Home);
    events.KeyDown(Key::Right);
    events.KeyDown(Key::Right);
    events.KeyDown(Key::Right);
    events.KeyDown(Key::Backspace); // removes é after "Zo"
    EXPECT_EQ(field->GetText(), "Zot\xC3\xA9");
    events.KeyDown(Key::Delete); // removes t
    EXPECT_EQ(field->GetText(), "Zo\xC3\xA9");
    events.KeyDown(Key::End);
    events.KeyDown(Key::Delete); // nothing after the caret
    EXPECT_EQ(field->GetText(), "Zo\xC3\xA9");
    EXPECT_EQ(values.back(), "Zo\xC3\xA9");
    EXPECT_EQ(shown->text, "Zo\xC3\xA9|"); // the caret is shown while editing
}

TEST_F(FieldFixture, TheCharacterLimitCountsCodePoints) {
    field->characterLimit = 5;
    field->ActivateInputField();
    Type("\xC3\xA9\xC3\xA9\xC3\xA9"); // three é (six bytes)
    Type("ab\xE6\x97\xA5z");          // only "ab" fits
    EXPECT_EQ(field->GetText(), "\xC3\xA9\xC3\xA9\xC3\xA9"
                                "ab");
    EXPECT_EQ(field->Length(), 5);
    const auto changes = values.size();
    Type("x"); // full: nothing changes and nothing is raised
    EXPECT_EQ(values.size(), changes);
    events.KeyDown(Key::Backspace);
    Type("\xE6\x97\xA5");
    EXPECT_EQ(field->GetText(), "\xC3\xA9\xC3\xA9\xC3\xA9"
                                "a\xE6\x97\xA5");
    // Text set from code is cut at the limit as well, never inside a character.
    field->SetText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(field->GetText(), "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
}

TEST_F(FieldFixture, IllFormedBytesAndLineBreaksNeverGetIn) {
    field->ActivateInputField();
    Type("a\nb\tc\x7F");
    Type("\xC3");             // a lead byte alone
    Type("\xE6\x97");         // a cut three-byte character
    Type("\xC0\xAF");         // an overlong slash
    Type("\xED\xA0\x80");     // a surrogate
    Type("\xF4\x90\x80\x80"); // beyond U+10FFFF
    Type("\xC2\x85");         // a C1 line break
    Type("d");
    EXPECT_EQ(field->GetText(), "abcd");
    field->SetText("x\r\ny");
    EXPECT_EQ(field->GetText(), "xy");
}

TEST_F(FieldFixture, EditingStartsOnAPressAndEndsWithTheTextOnEnterOrAPressElsewhere) {
    Image* elsewhere = ImageBox("Elsewhere", 100, 600, 200, 200);
    EXPECT_TRUE(placeholder->GetObject().ActiveSelf());
    Type("ignored"); // nothing is being edited
    EXPECT_EQ(field->GetText(), "");

    events.Click(field->GetObject());
    Frame();
    EXPECT_FALSE(placeholder->GetObject().ActiveSelf()); // hidden while editing, even when empty
    Type("Ann");
    std::vector<std::string> submits;
    field->onSubmit.Add([&](const std::string& s) { submits.push_back(s); });
    events.KeyDown(Key::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(submits, std::vector<std::string>{"Ann"});
    EXPECT_EQ(ends, std::vector<std::string>{"Ann"});
    EXPECT_EQ(shown->text, "Ann");

    events.Click(field->GetObject());
    Type("e");
    events.Click(elsewhere->GetObject());
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Ann", "Anne"}));
    EXPECT_EQ(submits.size(), 1u);

    // Deactivating the object ends editing too; clearing the text brings the placeholder back.
    events.Click(field->GetObject());
    field->SetText("");
    field->GetObject().SetActive(false);
    EXPECT_EQ(InputField::Editing(), nullptr);
    EXPECT_EQ(ends.back(), "");
    field->GetObject().SetActive(true);
    Frame();
    EXPECT_TRUE(placeholder->GetObject().ActiveSelf());
}
