// The engine drives any window that answers its dialogs: this test links the logic library
// alone (nothing of frontend/, no recording window or front end) behind dialogs of its own.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/command.h"
#include "engine/engine.h"
#include "engine/inspection.h"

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

TEST(LogicAlone, CommandsDriveTheScreen) {
    BareDialogs dialogs;
    Engine engine(dialogs, ".");
    const Screen& screen = engine.screen();
    EXPECT_EQ(screen.caption, "Rachomat Tryb Normalny");
    EXPECT_EQ(screen.display, "0");
    EXPECT_EQ(screen.panel(Panel::Mode), "Normalny");
    for (Command c : {Command::Digit2, Command::Add, Command::Digit3, Command::Equals})
        EXPECT_TRUE(engine.run(c));
    EXPECT_EQ(screen.display, " 5");
    EXPECT_EQ(entryOf(engine).value(), 5);
    EXPECT_EQ(screen.panel(Panel::Result), "5");
    EXPECT_EQ(screen.panel(Panel::Operation), "dodawanie");
    engine.run(Command::About);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].rfind("Rachomat ", 0), 0u);
}

TEST(LogicAlone, CommandsNotEnabledAreRefusedAndTheScreenSaysWhichAreOff) {
    BareDialogs dialogs;
    Engine engine(dialogs, ".");
    EXPECT_FALSE(engine.screen().isEnabled(Command::Mean));
    EXPECT_FALSE(engine.run(Command::Mean));
    EXPECT_FALSE(engine.run(Command::ChooseTapeFile));
    EXPECT_TRUE(engine.run(Command::SwitchStatisticsMode));
    EXPECT_TRUE(engine.screen().statisticsMode);
    EXPECT_TRUE(engine.screen().isEnabled(Command::Mean));
    EXPECT_TRUE(engine.run(Command::Mean));  // an empty list: too few values
    EXPECT_EQ(dialogs.boxes, std::vector<std::string>{"za mało danych"});
}

// The tape asks through the dialogs: the answer No drops the line, and the calculation goes on.
TEST(LogicAlone, TapeAsksThroughTheDialogs) {
    BareDialogs dialogs;
    Engine engine(dialogs, ",");
    for (Command c :
         {Command::SwitchTape, Command::Digit7, Command::Divide, Command::Digit2, Command::Equals})
        engine.run(c);
    EXPECT_TRUE(engine.screen().tapeOn);
    EXPECT_EQ(engine.screen().display, " 3.5");
    EXPECT_EQ(engine.screen().panel(Panel::Result), "3,5");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs, 0);
    EXPECT_EQ(tapeOf(engine).descriptor(), -1);
}

TEST(LogicAlone, BackspaceAndPasteEditTheEntry) {
    BareDialogs dialogs;
    Engine engine(dialogs, ".");
    engine.run(Command::Paste, "12.5");
    EXPECT_EQ(engine.screen().display, " 12.5");
    EXPECT_EQ(entryOf(engine).value(), Decimal::parse("12.5"));
    engine.run(Command::Backspace);
    EXPECT_EQ(engine.screen().display, " 12.");
    engine.run(Command::Multiply);
    engine.run(Command::Digit2);
    engine.run(Command::Equals);
    EXPECT_EQ(engine.screen().display, " 24");
    EXPECT_TRUE(dialogs.boxes.empty());
    // An empty paste changes nothing, and says so: the last command's changes are not kept.
    ASSERT_NE(engine.lastChanges(), 0u);
    engine.run(Command::Paste, "");
    EXPECT_EQ(engine.screen().display, " 24");
    EXPECT_EQ(engine.lastChanges(), 0u);
}

// A digit past 15 significant ones is taken but refused: the engine says so, for that command
// only, and the screen stays. Clearing the entry then clears the number and nothing else.
TEST(LogicAlone, RefusedDigitAndClearEntry) {
    BareDialogs dialogs;
    Engine engine(dialogs, ".");
    engine.run(Command::Digit7);
    engine.run(Command::Add);
    engine.run(Command::Paste, "999999999999999");
    EXPECT_FALSE(engine.refused());
    const Screen before = engine.screen();
    EXPECT_TRUE(engine.run(Command::Digit9));
    EXPECT_TRUE(engine.refused());
    EXPECT_EQ(engine.screen().display, before.display);
    EXPECT_EQ(engine.lastChanges(), 0u);
    EXPECT_TRUE(engine.run(Command::Point));
    EXPECT_FALSE(engine.refused());
    EXPECT_EQ(engine.screen().display, "999999999999999.");
    engine.run(Command::ClearEntry);
    EXPECT_EQ(engine.screen().display, "0");
    EXPECT_EQ(engine.screen().panel(Panel::Memory), "7");
    EXPECT_EQ(engine.screen().panel(Panel::Operation), "dodawanie");
    engine.run(Command::Digit2);
    engine.run(Command::Equals);
    EXPECT_EQ(engine.screen().display, " 9");
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Every command runs in a fresh engine without a window: each one that is enabled at start is
// taken, and none leaves a number the calculator could not show.
TEST(LogicAlone, EveryCommandRunsWithoutAWindow) {
    for (std::size_t i = 0; i < kCommandCount; ++i) {
        const auto command = static_cast<Command>(i);
        BareDialogs dialogs;
        Engine engine(dialogs, ".");
        engine.run(Command::Paste, "12.5");
        const bool enabled = engine.screen().isEnabled(command);
        // Each command with the argument it takes: a row for a recall, a number for the rest.
        const CommandArgument argument = command == Command::RecallTapeRow
                                             ? CommandArgument(std::size_t{2})
                                             : CommandArgument(std::string("3"));
        EXPECT_EQ(engine.run(command, argument), enabled) << i;
        EXPECT_FALSE(engine.screen().display.empty()) << i;
        EXPECT_EQ(engine.screen().display.find("inf"), std::string::npos) << i;
    }
}

}  // namespace
}  // namespace rachomat
