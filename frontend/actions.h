#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/command.h"
#include "frontend/layout.h"

// The keys and menus of both windows, one row an action: the engine's command or a window's
// job, the keys that do it, the menus that hold it and its label there. Keys of the layout's
// controls (digits, operators ...) are the layout's (frontend/layout.cpp); this table holds every
// other key. A window builds its menus from it and hands every key to the front end, which finds
// the row here; a new key or menu item is a new row.
namespace rachomat {

// What an action does besides running one of the engine's commands.
enum class WindowAction {
    None,                 // the row's command
    ToggleTapePane,       // the tape on screen shown or hidden
    CopyNumber,           // the display's number to the clipboard
    PasteNumber,          // a number from the clipboard to the display
    CopyTapeRows,         // the rows selected in the pane, in order, one a line
    NoteTapeRow,          // the pane's current row's note edited in place
    PrintTape,            // the rows selected in the pane, or all, to a printer
    SaveTape,             // every row to a file for a spreadsheet, or as text
    RecallCurrentRow,     // the pane's current row put on the display
    LeaveTapePane,        // the focus back to the keypad
    SwitchTapePaneFocus,  // the focus to the pane, or from it back to the keypad
    RememberSession,      // the session kept for the next run, or not (and deleted)
    KeptDays,             // "Poprzednie taśmy…": the days kept, one opened or removed
    // Check and correct on the pane's current row: its amount edited in place (F2 there on the
    // amount; on another column F2 edits the note), the amount deleted with the key that took
    // it, or an amount with its sign keyed before it, asked for in a box.
    CorrectTapeRow,
    DeleteTapeRow,
    InsertTapeRow,
};

// Where a key of the table does its action: anywhere in the window, only while the tape pane has
// the focus, or anywhere but there (where the pane gives the same key another action).
enum class KeyPlace { Anywhere, InTapePane, OutsideTapePane };

// A key with the modifiers it must be held with (exactly those; Alt never).
struct Shortcut {
    char letter = 0;               // 'A' to 'Z', held with Ctrl
    unsigned named = kNoNamedKey;  // a key that is no character (frontend/layout.h)
    bool ctrl = false;
    bool shift = false;

    explicit operator bool() const { return letter != 0 || named != kNoNamedKey; }
};

// The menus an action can be an item of, one bit each.
enum MenuPlace : unsigned {
    kNoMenu = 0,
    kWindowMenu = 1u << 0,    // the window's context menu
    kTapePaneMenu = 1u << 1,  // the pane's context menu
    kSystemMenu = 1u << 2,    // on Windows, the system menu's first items
};

struct Action {
    std::optional<Command> command;
    WindowAction windowAction = WindowAction::None;
    const char* label = "";    // the menu item's text; "" for a key without an item
    const char* labelOn = "";  // a switch's text while it is on ("" for the same)
    Shortcut key;              // the key a menu shows beside the item
    Shortcut otherKey = {};    // another key that does the same
    KeyPlace place = KeyPlace::Anywhere;
    unsigned menus = kNoMenu;     // MenuPlace bits
    bool separatorAfter = false;  // a line under the item in its menus
    const char* help = "";        // what --help says it does (English)
    const char* word = "";        // the replay's item for it (tools/replay_session.h), or ""
    const char* submenu = "";     // the submenu its item is in ("" for the menu itself)
};

std::span<const Action> actions();

// The row of a command's action, or of a window's action (each has one row).
std::size_t actionOf(Command command);
std::size_t actionOf(WindowAction action);

// The action a replay script names by its word, or nothing.
std::optional<std::size_t> actionByWord(std::string_view word);

// The action a key does where the focus is (`inTapePane`: the pane has it), or nothing.
std::optional<std::size_t> actionForKey(const KeyStroke& stroke, bool inTapePane);

// A key as the menus and the help write it: "Ctrl+M", "Ctrl+Insert", "Esc", "F6".
std::string shortcutText(const Shortcut& key);

// The keys of the table for --help, one line each: "  Ctrl+M        store the number (MS)".
std::string keysHelp();

}  // namespace rachomat
