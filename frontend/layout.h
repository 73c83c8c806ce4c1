#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/command.h"
#include "core/screen.h"
#include "frontend/control.h"
#include "frontend/controls.h"

// The window as data: what every control looks like and how it is reached. Its command, kind,
// caption, place and size in twips (15 twips to a pixel at 96 dpi, measured from the top left
// of the client area), the name a screen reader says, the keyboard keys that press it, what is
// heard after it and the control it lies in. Both windows build themselves from this table, and
// the front end maps each click through it to the engine's command. Names are in
// frontend/controls.h.
namespace rachomat {

enum class ControlKind {
    ToolStrip,
    CheckBox,
    Button,
    Display,
    Frame,
    Label,
    StatusBar,
    FileDialog
};

// Keys that are not characters.
enum NamedKey : unsigned {
    kNoNamedKey = 0,
    kEscape = 1,
    kDelete = 2,     // presses no control: it clears the number being entered
    kEnter = 4,      // Enter on the main keyboard and on the numeric keypad
    kBackspace = 8,  // presses no control: it edits the number being typed
    kInsert = 16,
    kF6 = 32,  // presses no control: it moves the focus to the tape pane and back
    kF9 = 64,
    kF2 = 128,  // in the tape pane: the current row's note
};

// A key as a window saw it. `typed` is the character it made (ASCII, 0 for none), `named` the
// key that is no character (above: Esc, Delete, Enter, Backspace, Insert, F2, F6 and F9, whatever
// the modifiers held with it), `letter` the key's letter in upper case when Ctrl is held ('C',
// 'V').
struct KeyStroke {
    char typed = 0;
    unsigned named = 0;
    char letter = 0;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

// What a screen reader hears after a click, besides what the control itself says: the new
// display text (always, or only when the click changed it: an operator key speaks only its
// chained step), or the mode that statistics mode's check box has switched to.
enum class Heard { Nothing, Display, DisplayIfChanged, Mode };

// The keyboard keys that press a control, whatever has the focus in the window: characters
// as typed on the main keyboard or the numeric keypad, and named keys; and what the hint says
// after them, in brackets, where pressing again does more.
struct KeyBinding {
    const char* typed = "";
    unsigned named = kNoNamedKey;
    const char* note = nullptr;
};

inline constexpr std::optional<Command> kNoCommand = std::nullopt;

struct ControlLayout {
    Control id;
    std::optional<Command> command;  // what a click gives; nothing for labels, frames ...
    ControlKind kind;
    const char* caption;
    int left, top, width, height;
    const char* spoken;  // what a screen reader says; nullptr: the caption
    KeyBinding keys;
    Heard heard = Heard::Nothing;
    // The control it lies in, drawn under it: a tool strip, which holds it (in the Qt window it
    // is the strip's child), or a frame; nothing for one that lies on the window alone.
    std::optional<Control> container = std::nullopt;

    const char* name() const { return controlName(id); }
    const char* spokenName() const { return spoken != nullptr ? spoken : caption; }
    bool hasKeys() const { return *keys.typed != '\0' || keys.named != kNoNamedKey; }
};

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kClientWidth = 11235;
inline constexpr int kClientHeight = 4590;
inline constexpr int kStatusBarHeight = 375;

const std::array<ControlLayout, kControlCount>& windowLayout();
const ControlLayout& layoutEntry(Control control);

// The command of a control, or nothing for one that is not clicked.
inline std::optional<Command> commandOf(Control control) {
    return layoutEntry(control).command;
}

// What a screen reader hears after a command: its control's heard column; Delete's clearing
// of the entry says the display.
Heard heardOf(Command command);

// What a window shows of a control: whether it is enabled (its command's state on the screen;
// the statistics frame goes with the keys inside it), and the value of a check box (0 or 1).
bool isEnabled(const Screen& screen, Control control);
int checkValue(const Screen& screen, Control control);

// The keys of a control in Polish, as its tooltip shows them ("Klawisz: +", "Klawisze: Esc lub
// Delete") and, with every symbol in words for speech synthesizers that skip punctuation, as
// its accessible description gives them ("Klawisz: plus"); empty for a control without keys.
std::string keyHint(const ControlLayout& c);
std::string spokenKeyHint(const ControlLayout& c);

// The keys that edit the display's number: its tooltip and accessible description.
inline constexpr const char* kDisplayKeysHint =
    "Klawisze: Backspace usuwa ostatnią cyfrę, Delete zeruje tylko wpisywaną liczbę, Ctrl+C "
    "kopiuje liczbę, Ctrl+V wkleja liczbę";

// What a screen reader hears when statistics mode is switched off and on (Heard::Mode).
inline constexpr std::array<const char*, 2> kModeHeard{"Tryb normalny", "Tryb statystyczny"};

// The control that a key of the keyboard presses, whatever has the focus: a character typed
// (on the main keyboard or the numeric keypad) or a named key; nothing for any other key.
std::optional<Control> controlForKey(char typed, unsigned named);

// The window's colours: the window is black, the display's number black on white and the labels
// above the status bar white on the black window. Every other control keeps the system's colours
// for its texts and its background (the tool strip, the frame and the status bar too).
struct Rgb {
    unsigned char red, green, blue;
};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kWindowBackground = kBlack;
struct Colours {
    Rgb text;
    Rgb background;
};
inline constexpr Colours kDisplayColours{kBlack, kWhite};
inline constexpr Colours kLabelColours{kWhite, kWindowBackground};
// A control's own colours, or nothing for the system's.
std::optional<Colours> coloursOf(ControlKind kind);

// The window's default button, drawn as one where the system has default buttons (Windows):
// "o programie". Enter stays the calculator's equals key.
inline constexpr Control kDefaultButton = Control::Command2;

// The window's faces, all bold: every control's, the display's, and the status bar's panels'.
struct Face {
    const char* family;
    int points;
};
inline constexpr Face kWindowFace{"Arial", 9};
inline constexpr Face kDisplayFace{"Arial", 18};
inline constexpr Face kStatusBarFace{"Comic Sans MS", 9};
// A text too wide for its control gets a smaller face, down to this legible size.
inline constexpr double kSmallestPoints = 7;

struct PanelLayout {
    int width;      // twips
    Control label;  // the label above the panel, which names it
};

inline constexpr std::array<PanelLayout, 4> kPanels{{
    {1440, Control::Label2},
    {1440, Control::Label3},
    {1500, Control::Label4},
    {1440, Control::Label5},
}};

}  // namespace rachomat
