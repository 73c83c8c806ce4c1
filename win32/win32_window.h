#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/screen.h"
#include "frontend/frontend.h"
#include "frontend/layout.h"
#include "frontend/presentation.h"
#include "win32/announcer.h"

// The calculator's window on Windows, made of the system's own controls and built from the
// same layout table as the Qt window (frontend/layout.h). Each control's id is its number in the
// table plus kFirstControlId, which is how tests and tools find it; its accessible name and
// tooltip come from the table too. It forwards clicks and keys to its front end and shows the
// engine's screen; it reads nothing back from its controls. It draws the status panels itself,
// each text in the largest face from 9 down to 7 points that it fits in, or else cut in the
// middle with "…" and whole in the panel's tooltip; other programs read the whole texts.
// Its member functions are defined by job: building and rendering (win32_window.cpp), the
// status bar (win32_status_bar.cpp), faces (win32_fonts.cpp), keys (win32_keys.cpp) and dialogs
// (win32_dialogs.cpp), and the tape pane with the menus and the memory's indicator
// (win32_tape_pane.cpp).
namespace rachomat {

inline constexpr int kFirstControlId = 1000;
inline constexpr wchar_t kWindowClass[] = L"RachomatForm1";
// A context menu's item sends WM_COMMAND with kMenuFirstId plus its action's row in the front
// end's table (frontend/actions.h); a system menu's item sends WM_SYSCOMMAND with
// systemMenuId(row): below 0xF000, its low four bits the system's.
inline constexpr int kMenuFirstId = 100;
constexpr UINT systemMenuId(std::size_t action) {
    return static_cast<UINT>((action + 1) << 4);
}
// The tape pane's list and the memory's indicator, by their ids.
inline constexpr int kTapePaneId = 900;
inline constexpr int kMemoryIndicatorId = 901;
inline constexpr int kSettingsIndicatorId = 902;
inline constexpr int kGrandTotalIndicatorId = 903;
inline constexpr int kSettingsIndicatorWidth = 600;  // twips, at the display's right edge
// The controls of "Poprzednie taśmy", by their ids: the list of days, "Usuń", and the text shown
// in the list's place when no day is kept; "Otwórz" is IDOK and "Zamknij" IDCANCEL.
inline constexpr int kKeptDaysListId = 10;
inline constexpr int kRemoveDayId = 11;
inline constexpr int kNoKeptDaysId = 12;
// The controls of "Wstaw pozycję", by their ids: its prompt and the edit the amount is typed in;
// "OK" is IDOK and "Anuluj" IDCANCEL.
inline constexpr int kInsertPromptId = 13;
inline constexpr int kInsertedAmountId = 14;
inline constexpr const char* kOkButton = "OK";
inline constexpr const char* kCancelButton = "Anuluj";
// The longest amount a person may type, in a cell or in that dialog: 15 digits with their
// grouping, a sign, a point and room for spaces around them.
inline constexpr int kTypedAmountLength = 40;

class Win32Window : public Surface {
  public:
    // `announcer` says to a screen reader what is heard after a command (tests give one that
    // records).
    explicit Win32Window(HINSTANCE instance, Announcer announcer = systemAnnouncer());
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    HWND handle() const { return main_; }
    HWND control(Control c) const { return hwnds_[static_cast<std::size_t>(c)]; }
    Frontend& frontend() { return front_; }
    HWND tooltips() const { return tooltip_; }
    // The tape pane's list view ("Taśma"), whether it is shown, and the memory's "M".
    HWND tapePane() const { return tapeList_; }
    // The line above the pane's list naming the kept day shown in the tape's place; hidden while
    // the tape of this session shows.
    HWND tapePaneTitle() const { return tapeTitle_; }
    bool tapePaneShown() const { return front_.tapePaneShown(); }
    HWND memoryIndicator() const { return memoryMark_; }
    HWND settingsIndicator() const { return settingsMark_; }
    HWND grandTotalIndicator() const { return grandTotalMark_; }
    // The notice at the display while the front end has it up, or "".
    std::string notice() const;
    // The edit box over a line's "Opis" cell while its note is being written, or over its
    // "Kwota" cell while its amount is being corrected; or null.
    HWND tapeNoteEditor() const {
        return editedColumn_ == TapeColumn::Note ? cellEditor_ : nullptr;
    }
    HWND tapeAmountEditor() const {
        return editedColumn_ == TapeColumn::Amount ? cellEditor_ : nullptr;
    }
    // The pane's width in pixels with its margin, and the widest it may be dragged to: the
    // window within its screen's work area.
    int tapePaneWidth() const { return tapePaneWidth_; }
    // The room a list view leaves at either side of a cell's text, in pixels at this DPI: a
    // column is that much wider than its characters on each side.
    int tapeCellPadding() const { return px(90); }
    int tapePaneMostWidth() const;
    // What the last run kept in the registry.
    static KeptSettings keptSettings();
    // The context menu a right click on `clicked` opens (the pane's own on the pane), made
    // anew; the caller destroys it.
    HMENU makeContextMenu(HWND clicked) const;

    // A status panel as it was painted last: its text (the whole text, or the text cut in the
    // middle with "…"), the face it was drawn in, and the width its text had room for.
    struct PaintedPanel {
        std::wstring text;
        HFONT face = nullptr;
        int room = 0;
    };
    const PaintedPanel& paintedPanel(std::size_t panel) const { return painted_[panel]; }

    // Every message of the thread's loop, before it is dispatched: keys typed anywhere in the
    // window go to the front end before the focused control sees them, as on Linux (what each
    // does is the front end's); a key or a click is news of a person; and the front end hears
    // which control of the keypad has the focus. True when the message was taken.
    bool translateKey(const MSG& message);

    void render(const Screen& screen, const Screen* before) override;
    void announce(const std::string& text) override;
    void beep() override;
    void showNotice(const std::string& text) override;
    void hideNotice(const std::string& text) override;
    void setClipboardText(const std::string& text) override;
    std::string clipboardText() override;
    Answer messageBox(const std::string& text, Buttons buttons, Icon icon,
                      const std::string& title) override;
    std::optional<std::string> chooseTapeFile() override;
    // The tape handed over (win32_print.cpp, win32_dialogs.cpp): the print dialog, then the
    // pages drawn on the printer chosen; the save dialog with CSV and TXT.
    bool printTape(const TapePrintout& printout) override;
    std::optional<TapeFileChoice> chooseTapeExportFile(const std::string& proposedName) override;
    // "Poprzednie taśmy" (win32_dialogs.cpp): a modal dialog of its own, a table of the days.
    std::optional<KeptDayChoice> chooseKeptDay(const std::vector<KeptDayLine>& lines,
                                               std::size_t current) override;
    // The pages drawn on a printer's device context as one document (`output`: a file it goes
    // to instead of the printer's port, or null): false when the printer refused it.
    static bool printPages(HDC dc, const std::vector<PrintPage>& pages,
                           const wchar_t* output = nullptr);
    // One page drawn on a device context, inside its print area (the paper less
    // kPrintMarginMillimetres on every side), in the fixed-width face that fits the page's
    // lines and characters in that area; and that face, with the height of a line (the caller
    // deletes the face).
    static void drawPrintPage(HDC dc, const PrintPage& page);
    static RECT printArea(HDC dc);
    static HFONT printFace(HDC dc, const RECT& area, int& lineHeight);
    void keep(const KeptSettings& kept) override;
    void showTapePane(bool shown) override;
    std::vector<std::size_t> selectedTapeLines() const override;
    std::optional<std::size_t> currentTapeLine() const override;
    void setCurrentTapeLine(std::size_t line) override;
    bool tapePaneHasFocus() const override;
    void editTapeNote(std::size_t line) override;
    // Check and correct: the pane's current column, moved with Left and Right (a list view has
    // no cell of its own that is current); the amount corrected in an edit box over its cell; and
    // the amount to insert asked for in a modal dialog of its own (win32_dialogs.cpp).
    std::optional<TapeColumn> currentTapeColumn() const override { return tapeColumn_; }
    void editTapeAmount(std::size_t line) override;
    std::optional<std::string> askInsertedAmount(std::size_t line) override;
    void focusTapePane() override;
    void focusControl(Control control) override;

  private:
    // Building (win32_window.cpp).
    void build();
    void makeBrushes();
    void registerClass();
    void createMainWindow();
    void createControl(const ControlLayout& c);
    void describe(HWND hwnd, const ControlLayout& c);
    void stackContainers();
    void place();  // every control at its place and in its face for the current DPI
    void placeControls();
    int px(int twips) const;

    // Messages.
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);
    LRESULT colourControl(UINT message, WPARAM w, LPARAM l);

    // Faces (win32_fonts.cpp): made anew at each DPI; returns those of the DPI before.
    std::vector<HFONT> makeFaces();

    // The status bar (win32_status_bar.cpp). A panel's text as it fits its part: the largest of
    // the panel faces it fits in, or, wider than the smallest, cut in the middle; then its
    // tooltip holds the whole text.
    struct PanelFit {
        std::wstring text;
        std::size_t face = 0;  // in panelFaces_
        std::wstring tip;
        int room = 0;  // the width it was fitted to
    };
    void addPanelTips();
    void placeStatusParts();
    void fitPanel(std::size_t panel, int room);
    void showPanel(std::size_t panel);
    void paintPanel(const DRAWITEMSTRUCT& item);
    int panelTextMargin() const;
    static LRESULT CALLBACK statusBarProcedure(HWND hwnd, UINT message, WPARAM w, LPARAM l,
                                               UINT_PTR id, DWORD_PTR self);
    LRESULT statusBarMessage(HWND bar, UINT message, WPARAM w, LPARAM l);

    // Rendering.
    void showChecks(const Screen& screen);
    void showEnabled(const Screen& screen, const Screen* before);
    // The notice's balloon at the display; the message that shows it once the window shows.
    void showBalloon();
    static constexpr UINT kShowNoticeMessage = WM_APP + 1;

    // "Poprzednie taśmy" (win32_dialogs.cpp): its procedure, which is given the dialog's state,
    // and its controls made and placed.
    struct KeptDaysDialog;
    static INT_PTR CALLBACK keptDaysProcedure(HWND dialog, UINT message, WPARAM w, LPARAM l);
    void buildKeptDays(HWND dialog, KeptDaysDialog& state);
    // "Wstaw pozycję" (win32_dialogs.cpp) likewise: its procedure, given the text typed.
    struct InsertDialog;
    static INT_PTR CALLBACK insertProcedure(HWND dialog, UINT message, WPARAM w, LPARAM l);
    void buildInsert(HWND dialog);
    // The focus back on the control of the window that had it before a box or a dialog.
    void restoreFocus(HWND focus);

    // The tape pane, the menus and the memory's indicator (win32_tape_pane.cpp).
    void createTapePane();  // hidden until the front end shows it
    void createMemoryIndicator();
    void showSystemMenuItems();  // the front end's items at the top of the system menu
    void sizeForTapePane(bool shown);
    void widenTapePane(int width);  // the window and the pane, at `width` pixels
    void placeTapePane();
    // The kept day's title above the list, shown while a day is open, and the list named by it.
    void showTapePaneTitle(const Screen& screen);
    int tapePaneTitleHeight(int width) const;
    void placeTapeColumns();
    int columnWidth(int characters, double average) const;
    // The strip right of the pane, which drags it wider: its cursor, and the drag, as the
    // window's own mouse messages bring them; nothing for a message it does not take.
    std::optional<LRESULT> tapePaneEdgeMessage(UINT message, WPARAM w, LPARAM l);
    bool onTapePaneEdge(int x) const;
    void placeMemoryIndicator();
    void createGrandTotalIndicator();
    void placeGrandTotalIndicator();
    void showGrandTotal(const Screen& screen);
    void createSettingsIndicator();
    void placeSettingsIndicator();
    int settingsIndicatorWidth() const;
    void showSettings(const Screen& screen);
    // The rows counted anew: appended at the bottom, or all new (`keepCurrent`: the same tape
    // computed again, whose current line stays current).
    void showTapeRows(std::size_t count, bool appended, bool keepCurrent = false);
    // An edit box over a line's cell holding `text`, all of it selected, named by the column's
    // header, with the focus; a cell edited before was ended first (a note kept, an amount
    // dropped).
    void editTapeCell(std::size_t line, TapeColumn column, const std::wstring& text, int limit);
    // The cell being edited ended, its edit box gone: a note kept (Enter, the focus gone
    // elsewhere) or dropped (Esc), an amount handed over to be corrected (Enter) or dropped (Esc,
    // the focus gone elsewhere); with `back`, the focus back in the list first.
    void endTapeCell(bool keep, bool back);
    static LRESULT CALLBACK cellEditorProcedure(HWND hwnd, UINT message, WPARAM w, LPARAM l,
                                                UINT_PTR id, DWORD_PTR self);
    // The current column one to the left or to the right (none past the ends), drawn and heard.
    void moveTapeColumn(int by);
    void redrawCurrentTapeLine();
    LRESULT drawTapeCell(const NMHDR& notice);  // NM_CUSTOMDRAW: the current cell framed
    void showMemory(const Screen& screen);
    void addIndicatorTip(HWND mark);
    void describeIndicator(HWND mark, std::wstring& tip,
                           const std::optional<std::string>& description);
    LRESULT tapePaneNotice(const NMHDR& notice);
    static LRESULT CALLBACK tapeHeaderProcedure(HWND header, UINT message, WPARAM w, LPARAM l,
                                                UINT_PTR id, DWORD_PTR self);
    bool runMenuItem(int id);
    void openContextMenu(HWND clicked, LPARAM at);
    HMENU makeMenu(MenuPlace place) const;
    static int addItems(HMENU menu, int at, const std::vector<MenuEntry>& entries, bool system);

    HINSTANCE instance_;
    Announcer announcer_;
    HWND main_ = nullptr;
    HWND tooltip_ = nullptr;
    UINT dpi_ = 96;
    std::array<HWND, kControlCount> hwnds_{};
    std::array<std::wstring, kControlCount> hints_;  // the controls' tooltips
    // Whole, to be fitted again at another DPI and read by other programs.
    std::array<std::string, kPanelCount> panelTexts_;
    std::array<PanelFit, kPanelCount> fits_;
    std::array<PaintedPanel, kPanelCount> painted_;
    std::wstring notice_;  // the balloon's text, kept for it while it may be up; "" once hidden
    HFONT windowFont_ = nullptr;
    HFONT displayFont_ = nullptr;
    // The status panels' faces at this DPI: the nominal one first, then each a pixel smaller,
    // down to the height of 7 points; and those sizes in pixels.
    std::vector<HFONT> panelFaces_;
    FaceSizes panelSizes_{};
    HBRUSH windowBrush_ = nullptr;
    std::array<HBRUSH, kControlCount> brushes_{};  // the backgrounds of controls with colours
    void* accessibility_ = nullptr;                // IAccPropServices, when the system has it
    HWND tapeLabel_ = nullptr;
    HWND tapeList_ = nullptr;
    HWND tapeTitle_ = nullptr;         // the kept day's title, between the label and the list
    std::size_t tapeRowsListed_ = 0;   // the list's item count
    unsigned tapeRowsGeneration_ = 0;  // TapeRows::generation() of the rows listed
    std::wstring tapeCellText_;        // the cell text the list asked for last, kept for it
    HWND cellEditor_ = nullptr;
    TapeColumn editedColumn_ = TapeColumn::Note;  // the cell's column while cellEditor_ is up
    std::size_t editedLine_ = 0;                  // and its line
    // The pane's current column: the leftmost at first, where F2 writes the note as it did
    // before amounts were corrected.
    TapeColumn tapeColumn_ = kTapeColumns.front().column;
    int tapePaneWidth_ = 0;     // pixels, with the margin at its right
    // While the pane's edge is dragged: where the press was (client x) and the width then.
    struct TapePaneDrag {
        int from;
        int width;
    };
    std::optional<TapePaneDrag> tapePaneDrag_;
    HWND memoryMark_ = nullptr;
    HWND settingsMark_ = nullptr;
    HWND grandTotalMark_ = nullptr;
    std::wstring memoryTip_;  // the indicators' descriptions and tooltips
    std::wstring grandTotalTip_;
    int systemMenuItems_ = 0;  // the front end's items at the top of the system menu
    Frontend front_;
};

}  // namespace rachomat
