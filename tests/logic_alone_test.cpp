// The engine drives any window that answers its dialogs: this test links the logic library
// alone (nothing of frontend/, no recording window or front end) behind dialogs of its own.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frontend/controls.h"
#include "engine/engine.h"

namespace rachomat {
namespace {

class BareDialogs : public Dialogs {
  public:
    Answer messageBox(const std::string& text, Buttons, Icon, const std::string&) override {
        boxes.push_back(text);
        return Answer::No;
    }
    std::optional<std::string> chooseTapeFile() override {
        ++fileDialogs;
        return std::nullopt;
    }

    std::vector<std::string> boxes;
    int fileDialogs = 0;
};

TEST(LogicAlone, ControlsByNameDriveTheScreen) {
    BareDialogs dialogs;
    Engine engine(dialogs, ".");
    const Screen& screen = engine.screen();
    EXPECT_EQ(screen.caption, "Rachomat Tryb Normalny");
    EXPECT_EQ(screen.display, "0");
    EXPECT_EQ(screen.panel(Panel::Mode), "Normalny");
    for (const char* name : {"przycisk2", "dodaj", "przycisk3", "rownasie"})
        EXPECT_TRUE(engine.press(*controlByName(name))) << name;
    EXPECT_EQ(screen.display, " 5");
    EXPECT_EQ(engine.entry().value(), 5);
    EXPECT_EQ(screen.panel(Panel::Result), "5");
    EXPECT_EQ(screen.panel(Panel::Operation), "dodawanie");
    engine.press(Control::Command2);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].rfind("Rachomat ", 0), 0u);
}

TEST(LogicAlone, DisabledControlsAreRefusedAndTheScreenSaysWhichAreOff) {
    BareDialogs dialogs;
    Engine engine(dialogs, ".");
    EXPECT_FALSE(engine.screen().isEnabled(Control::srednia));
    EXPECT_FALSE(engine.press(Control::srednia));
    EXPECT_FALSE(engine.press(Control::Command1));
    EXPECT_TRUE(engine.press(Control::Check2));
    EXPECT_TRUE(engine.screen().statisticsMode);
    EXPECT_EQ(engine.screen().checkValue(Control::Check2), 1);
    EXPECT_TRUE(engine.screen().isEnabled(Control::srednia));
    EXPECT_TRUE(engine.press(Control::srednia));  // an empty list: too few values
    EXPECT_EQ(dialogs.boxes, std::vector<std::string>{"za mało danych"});
}

// The tape asks through the dialogs: the answer No drops the line, and the calculation goes on.
TEST(LogicAlone, TapeAsksThroughTheDialogs) {
    BareDialogs dialogs;
    Engine engine(dialogs, ",");
    for (Control c : {Control::Check1, Control::przycisk7, Control::dziel, Control::przycisk2,
                      Control::rownasie})
        engine.press(c);
    EXPECT_TRUE(engine.screen().tapeOn);
    EXPECT_EQ(engine.screen().display, " 3.5");
    EXPECT_EQ(engine.screen().panel(Panel::Result), "3,5");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs, 0);
    EXPECT_EQ(engine.tape().descriptor(), -1);
}

TEST(LogicAlone, BackspaceAndPasteEditTheEntry) {
    BareDialogs dialogs;
    Engine engine(dialogs, ".");
    engine.paste("12.5");
    EXPECT_EQ(engine.screen().display, " 12.5");
    EXPECT_EQ(engine.entry().value(), Decimal::parse("12.5"));
    engine.backspace();
    EXPECT_EQ(engine.screen().display, " 12.");
    engine.press(Control::mnoz);
    engine.press(Control::przycisk2);
    engine.press(Control::rownasie);
    EXPECT_EQ(engine.screen().display, " 24");
    EXPECT_TRUE(dialogs.boxes.empty());
    // An empty paste changes nothing, and says so: the last command's changes are not kept.
    ASSERT_NE(engine.lastChanges(), 0u);
    engine.paste("");
    EXPECT_EQ(engine.screen().display, " 24");
    EXPECT_EQ(engine.lastChanges(), 0u);
}

// A digit past 15 significant ones is taken as a press but refused: the engine says so, for
// that press only, and the screen stays. Delete then clears the number and nothing else.
TEST(LogicAlone, RefusedDigitAndDelete) {
    BareDialogs dialogs;
    Engine engine(dialogs, ".");
    engine.press(Control::przycisk7);
    engine.press(Control::dodaj);
    engine.paste("999999999999999");
    EXPECT_FALSE(engine.refused());
    const Screen before = engine.screen();
    EXPECT_TRUE(engine.press(Control::przycisk9));
    EXPECT_TRUE(engine.refused());
    EXPECT_EQ(engine.screen().display, before.display);
    EXPECT_EQ(engine.lastChanges(), 0u);
    EXPECT_TRUE(engine.press(Control::przecinek));
    EXPECT_FALSE(engine.refused());
    EXPECT_EQ(engine.screen().display, "999999999999999.");
    engine.clearEntry();
    EXPECT_EQ(engine.screen().display, "0");
    EXPECT_EQ(engine.screen().panel(Panel::Memory), "7");
    EXPECT_EQ(engine.screen().panel(Panel::Operation), "dodawanie");
    engine.press(Control::przycisk2);
    engine.press(Control::rownasie);
    EXPECT_EQ(engine.screen().display, " 9");
    EXPECT_TRUE(dialogs.boxes.empty());
}

}  // namespace
}  // namespace rachomat
