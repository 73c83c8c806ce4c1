// The keys and menus both windows share, and where the focus goes: the front end decides them
// once, and a window only hands on its keys and moves its focus where it is told.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "frontend/actions.h"
#include "frontend/frontend.h"
#include "tests/session.h"

namespace rachomat::test {
namespace {

KeyStroke ctrl(char letter) {
    KeyStroke k;
    k.ctrl = true;
    k.letter = letter;
    return k;
}

KeyStroke named(unsigned key, bool withCtrl = false, bool withShift = false) {
    KeyStroke k;
    k.named = key;
    k.ctrl = withCtrl;
    k.shift = withShift;
    return k;
}

std::vector<std::string> textsOf(const std::vector<MenuEntry>& entries) {
    std::vector<std::string> texts;
    for (const MenuEntry& e : entries) texts.push_back(e.separator ? "-" : e.text);
    return texts;
}

// No key does two things in one place, and every item a menu shows has a label. (F2 in the pane
// edits its current cell, whichever it is: the amount, "Popraw", or the note, "Opis…".)
TEST(KeyTable, EachKeyDoesOneThingWhereverTheFocusIs) {
    for (const bool inPane : {false, true}) {
        std::set<std::string> seen;
        for (const Action& a : actions()) {
            const bool works =
                (a.place == KeyPlace::Anywhere || (a.place == KeyPlace::InTapePane) == inPane) &&
                a.windowAction != WindowAction::NoteTapeRow;
            for (const Shortcut& key : {a.key, a.otherKey}) {
                if (works && key) {
                    EXPECT_TRUE(seen.insert(shortcutText(key)).second)
                        << shortcutText(key) << (inPane ? " in the pane" : " in the keypad");
                }
            }
        }
    }
    for (const Action& a : actions()) {
        if (a.menus != kNoMenu) {
            EXPECT_NE(std::string(a.label), "") << shortcutText(a.key);
        }
    }
}

TEST(KeyTable, HelpNamesEveryKeyOfTheTable) {
    const std::string help = keysHelp();
    for (const Action& a : actions()) {
        if (*a.help != '\0') {
            EXPECT_NE(help.find(shortcutText(a.key) + (a.otherKey ? " or " : " (")),
                      std::string::npos)
                << shortcutText(a.key);
        }
    }
    EXPECT_NE(help.find("Delete (clears only the number being entered)"), std::string::npos);
}

TEST(Menus, ItemsWithTheirKeysAsThingsStand) {
    Session s;
    const std::vector<std::string> places{"F", "0", "1", "2", "3", "4", "A"};
    const std::vector<std::string> rounding{"5/4", "w górę ↑", "w dół ↓"};
    const std::vector<std::string> vatRates{"23%", "8%", "5%"};
    const std::vector<std::string> logic{"-", "Kalkulator", "Sumator"};
    std::vector<std::string> window{"Pokaż taśmę\tCtrl+T",
                                    "-",
                                    "Zapamiętaj liczbę (MS)\tCtrl+M",
                                    "Dodaj do pamięci (M+)\tCtrl+P",
                                    "Odejmij od pamięci (M-)\tCtrl+Q",
                                    "Przywołaj pamięć (MR)\tCtrl+R",
                                    "Wyczyść pamięć (MC)\tCtrl+L",
                                    "-",
                                    "Wyczyść GT",
                                    "+VAT (brutto)\tCtrl+B",
                                    "\u2212VAT (netto)\tCtrl+N",
                                    "-"};
    window.insert(window.end(), places.begin(), places.end());
    window.insert(window.end(), rounding.begin(), rounding.end());
    window.insert(window.end(), vatRates.begin(), vatRates.end());
    window.insert(window.end(), logic.begin(), logic.end());
    window.push_back("-");
    window.push_back("Podsuma\tCtrl+Enter");
    const std::vector<std::string> handOver{"Drukuj taśmę…\tCtrl+Shift+P",
                                            "Zapisz taśmę jako…\tCtrl+Shift+S"};
    const std::vector<std::string> days{"-", "Poprzednie taśmy…", "Wróć do bieżącej taśmy",
                                        "Pamiętaj sesję"};
    window.push_back("-");
    window.insert(window.end(), handOver.begin(), handOver.end());
    window.push_back("-");
    window.insert(window.end(), {"Cofnij\tCtrl+Z", "Ponów\tCtrl+Y", "Nowa sesja"});
    window.insert(window.end(), days.begin(), days.end());
    EXPECT_EQ(textsOf(s.front.menu(kWindowMenu)), window);
    // Clearing the tape stands apart from copying, beside its undo.
    std::vector<std::string> pane{"Kopiuj\tCtrl+C", "Popraw\tF2", "Usuń pozycję\tDelete",
                                  "Wstaw pozycję…\tInsert", "Opis…\tF2", "-"};
    pane.insert(pane.end(), handOver.begin(), handOver.end());
    pane.push_back("-");
    pane.insert(pane.end(), {"Cofnij\tCtrl+Z", "Ponów\tCtrl+Y", "Wyczyść taśmę", "Nowa sesja"});
    pane.insert(pane.end(), days.begin(), days.end());
    EXPECT_EQ(textsOf(s.front.menu(kTapePaneMenu)), pane);
    std::vector<std::string> system{"Pokaż taśmę\tCtrl+T", "-"};
    system.insert(system.end(), places.begin(), places.end());
    system.insert(system.end(), rounding.begin(), rounding.end());
    system.insert(system.end(), vatRates.begin(), vatRates.end());
    system.insert(system.end(), logic.begin(), logic.end());
    EXPECT_EQ(textsOf(s.front.menu(kSystemMenu)), system);
    s.front.toggleTapePane();
    EXPECT_EQ(s.front.menu(kWindowMenu).front().text, "Ukryj taśmę\tCtrl+T");
    EXPECT_EQ(s.front.menu(kSystemMenu).front().text, "Ukryj taśmę\tCtrl+T");
}

// An item is greyed exactly where the engine says its command is not enabled; a window's own
// item (the pane's switch) never is.
TEST(Menus, GreyedWhereTheCommandIsNotEnabled) {
    Screen screen;
    screen.enabled.fill(true);
    screen.enabled[static_cast<std::size_t>(Command::MemoryAdd)] = false;
    screen.enabled[static_cast<std::size_t>(Command::ClearTapeRows)] = false;
    for (const MenuPlace place : {kWindowMenu, kTapePaneMenu, kSystemMenu}) {
        for (const MenuEntry& e : menuEntries(place, screen, false)) {
            if (e.separator)
                continue;
            const Action& a = actions()[e.action];
            const bool disabled =
                a.command == Command::MemoryAdd || a.command == Command::ClearTapeRows;
            EXPECT_EQ(e.enabled, !disabled) << e.text;
        }
    }
    // The engine's own screen: every command of the menus is enabled in either mode, but Undo
    // and Redo with nothing to take back or do again and the way back from a day with none
    // opened.
    Session s;
    for (const char* keys : {"", "Check2", "Check1"}) {
        s.press(keys);
        for (const MenuEntry& e : s.front.menu(kWindowMenu)) {
            const Action& a = actions()[e.action];
            EXPECT_EQ(e.enabled, a.command != Command::Undo && a.command != Command::Redo &&
                                     a.command != Command::CloseDay)
                << e.text << " after " << keys;
        }
    }
}

// The settings of results in two submenus, the current choice of each checked.
TEST(Menus, SettingsInSubmenusWithTheChoiceChecked) {
    Session s;
    const auto checked = [&s](const char* submenu) {
        std::vector<std::string> texts;
        for (const MenuEntry& e : s.front.menu(kWindowMenu)) {
            if (e.submenu == submenu && e.checked)
                texts.push_back(e.text);
        }
        return texts;
    };
    EXPECT_EQ(checked("Miejsca po przecinku"), std::vector<std::string>{"F"});
    EXPECT_EQ(checked("Zaokrąglanie"), std::vector<std::string>{"5/4"});
    EXPECT_TRUE(s.front.perform(actionOf(Command::Decimals2)));
    EXPECT_TRUE(s.front.perform(actionOf(Command::RoundDown)));
    EXPECT_EQ(checked("Miejsca po przecinku"), std::vector<std::string>{"2"});
    EXPECT_EQ(checked("Zaokrąglanie"), std::vector<std::string>{"w dół ↓"});
    for (const MenuEntry& e : s.front.menu(kWindowMenu)) {
        if (!e.submenu.empty()) {
            EXPECT_NE(actions()[e.action].command, std::nullopt) << e.text;
        }
    }
}

// Ctrl+D steps the places round, Ctrl+Shift+D the rounding; each change is heard in words, and
// the window is told to keep it.
TEST(SettingsKeys, StepRoundAndAreHeardAndKept) {
    Session s;
    const std::vector<std::string> words{"0", "1", "2", "3", "4", "A", "F"};
    for (const std::string& word : words) {
        s.window.announced.clear();
        EXPECT_TRUE(s.front.key(ctrl('D')));
        EXPECT_EQ(wordOf(s.window.shown.places), word);
        EXPECT_EQ(s.window.announced,
                  std::vector<std::string>{"Miejsca po przecinku: " + word + ", zaokrąglanie 5/4"});
        EXPECT_EQ(s.window.kept.places, s.window.shown.places);
    }
    KeyStroke shiftD = ctrl('D');
    shiftD.shift = true;
    for (const char* heard : {"w górę", "w dół", "5/4"}) {
        s.window.announced.clear();
        EXPECT_TRUE(s.front.key(shiftD));
        EXPECT_EQ(s.window.announced,
                  std::vector<std::string>{std::string("Miejsca po przecinku: F, zaokrąglanie ") +
                                           heard});
        EXPECT_EQ(s.window.kept.rounding, s.window.shown.rounding);
    }
}

// A window starts with what it kept, unheard; its settings go on from there.
TEST(SettingsKeys, AWindowStartsWithWhatItKept) {
    RecordingWindow window;
    Frontend front(window, ".");
    front.start(KeptSettings{true, DecimalPlaces::Two, Rounding::Up}, "");  // no session
    EXPECT_TRUE(window.tapePaneShown);
    EXPECT_EQ(window.shown.places, DecimalPlaces::Two);
    EXPECT_EQ(window.shown.rounding, Rounding::Up);
    EXPECT_TRUE(window.announced.empty());
    front.click(Control::przycisk4);
    front.click(Control::dziel);
    front.click(Control::przycisk9);
    front.click(Control::rownasie);
    EXPECT_EQ(window.display, " 0.45");
}

// The indicator in the display: nothing while the places are F, then both settings.
TEST(SettingsKeys, TheIndicatorShowsBothSettingsUnlessF) {
    Session s;
    EXPECT_EQ(settingsIndicator(s.screen()), std::nullopt);
    s.front.perform(actionOf(Command::Decimals2));
    auto indicator = settingsIndicator(s.screen());
    ASSERT_TRUE(indicator);
    EXPECT_EQ(indicator->text, "2 5/4");
    EXPECT_EQ(indicator->description, "Miejsca po przecinku: 2, zaokrąglanie 5/4");
    s.front.perform(actionOf(Command::DecimalsAmounts));
    s.front.perform(actionOf(Command::RoundDown));
    EXPECT_EQ(settingsIndicator(s.screen())->text, "A ↓");
    s.front.perform(actionOf(Command::Decimals0));
    s.front.perform(actionOf(Command::RoundUp));
    EXPECT_EQ(settingsIndicator(s.screen())->text, "0 ↑");
    EXPECT_EQ(settingsIndicator(s.screen())->description,
              "Miejsca po przecinku: 0, zaokrąglanie w górę");
}

TEST(Menus, ChosenItemsDoTheirActions) {
    Session s;
    s.press("7");
    EXPECT_TRUE(s.front.perform(actionOf(Command::MemoryStore)));
    EXPECT_EQ(s.window.shown.memory, "7");
    EXPECT_TRUE(s.front.perform(actionOf(WindowAction::ToggleTapePane)));
    EXPECT_TRUE(s.window.tapePaneShown);
    s.press("* 2 = + 1 =");
    s.window.selectedLines = {6, 1, 4};  // after "7 MS"
    EXPECT_TRUE(s.front.perform(actionOf(WindowAction::CopyTapeRows)));
    EXPECT_EQ(s.window.clipboard, "2\t7\t\u00D7\t\n5\t14\t+\t\n7\t15\t* n=2\t\n");
    EXPECT_TRUE(s.front.perform(actionOf(Command::ClearTapeRows)));
    EXPECT_EQ(s.window.shown.tapeRows, 0u);
    EXPECT_EQ(s.window.display, " 15");
}

// A calculator with its tape pane shown, two rows on it, and the focus in the pane, come there
// from the key 5.
struct InThePane : Session {
    InThePane() {
        press("2 * 3 = 4 * 5 =");
        front.toggleTapePane();
        front.controlFocused(Control::przycisk5);
        EXPECT_TRUE(front.key(named(kF6)));
        EXPECT_EQ(window.focus, RecordingWindow::kTapePaneFocus);
        front.tapePaneFocused();
    }
};

TEST(Pane, ReachedWithNoRowCurrentItStartsAtTheNewest) {
    InThePane s;
    EXPECT_EQ(s.window.currentLine, std::optional<std::size_t>(5));
    EXPECT_TRUE(s.window.selectedLines.empty());
    // A row made current by the person stays so.
    s.window.currentLine = 0;
    s.front.tapePaneFocused();
    EXPECT_EQ(s.window.currentLine, std::optional<std::size_t>(0));
    // An empty pane has no row to start at.
    Session empty;
    empty.front.toggleTapePane();
    empty.front.tapePaneFocused();
    EXPECT_EQ(empty.window.currentLine, std::nullopt);
}

TEST(Pane, EnterRecallsTheCurrentRowAndCtrlCCopiesTheSelection) {
    InThePane s;
    s.window.currentLine = 2;
    s.press("CE");
    EXPECT_TRUE(s.front.key(named(kEnter)));
    EXPECT_EQ(s.window.display, " 6");
    s.window.selectedLines = {5};
    EXPECT_TRUE(s.front.key(ctrl('C')));
    EXPECT_EQ(s.window.clipboard, "6\t20\t*\t\n");
    s.window.selectedLines = {0};
    EXPECT_TRUE(s.front.key(named(kInsert, true)));
    EXPECT_EQ(s.window.clipboard, "1\t2\t\u00D7\t\n");
    // The calculator's own keys work in the pane as anywhere.
    KeyStroke nine;
    nine.typed = '9';
    EXPECT_TRUE(s.front.key(nine));
    EXPECT_EQ(s.window.display, "9");
    EXPECT_EQ(s.window.focus, RecordingWindow::kTapePaneFocus);
}

TEST(Pane, EnterWithNoRowCurrentIsEquals) {
    Session s;
    s.front.toggleTapePane();
    s.window.focus = RecordingWindow::kTapePaneFocus;
    s.press("3 + 4");
    EXPECT_TRUE(s.front.key(named(kEnter)));
    EXPECT_EQ(s.window.display, " 7");
}

TEST(Pane, EscAndF6GoBackToTheKeyThatHadTheFocus) {
    InThePane s;
    EXPECT_TRUE(s.front.key(named(kEscape)));
    EXPECT_EQ(s.window.focus, "przycisk5");
    EXPECT_EQ(s.window.display, " 20") << "Esc in the pane is no CE";
    EXPECT_TRUE(s.front.key(named(kF6)));
    EXPECT_EQ(s.window.focus, RecordingWindow::kTapePaneFocus);
    EXPECT_TRUE(s.front.key(named(kF6)));
    EXPECT_EQ(s.window.focus, "przycisk5");
    // Outside the pane Esc is CE, and Ctrl+C copies the number.
    EXPECT_TRUE(s.front.key(ctrl('C')));
    EXPECT_EQ(s.window.clipboard, "20");
    EXPECT_TRUE(s.front.key(named(kEscape)));
    EXPECT_EQ(s.window.display, " 0");
}

// A key that can no longer take the focus gives way to the display, where every key works.
TEST(Pane, FocusComesBackToTheDisplayWhenThatKeyIsDisabled) {
    Session s;
    s.press("Check2");
    s.front.toggleTapePane();
    s.front.controlFocused(Control::srednia);
    EXPECT_TRUE(s.front.key(named(kF6)));
    s.press("Check2");  // the statistics keys are disabled now
    EXPECT_TRUE(s.front.key(named(kEscape)));
    EXPECT_EQ(s.window.focus, controlName(kKeypadHome));
}

TEST(Pane, HiddenWithTheFocusInItTheFocusGoesBackFirst) {
    InThePane s;
    EXPECT_TRUE(s.front.key(ctrl('T')));
    EXPECT_FALSE(s.window.tapePaneShown);
    EXPECT_EQ(s.window.focus, "przycisk5");
    // With no pane, F6 is no key of the calculator's, and Ctrl+T shows the pane again.
    EXPECT_FALSE(s.front.key(named(kF6)));
    EXPECT_TRUE(s.front.key(ctrl('T')));
    EXPECT_TRUE(s.window.tapePaneShown);
    EXPECT_EQ(s.window.display, " 20");
}

}  // namespace
}  // namespace rachomat::test
