#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/screen.h"
#include "frontend/controls.h"
#include "frontend/frontend.h"
#include "frontend/layout.h"

// A window without a screen: it keeps what the engine shows, records every message box, file
// dialog and announcement, answers the dialogs from a script and holds a clipboard of its own.
// Tests and rachomat-replay drive the calculator through it.
namespace rachomat {

struct RecordedBox {
    std::string text;
    std::string title;
    Buttons buttons;
    Icon icon;
    Answer answer;
};

class RecordingWindow : public Surface {
  public:
    RecordingWindow() = default;
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;

    void render(const Screen& screen, const Screen* before) override;
    void announce(const std::string& text) override { announced.push_back(text); }
    void beep() override { ++beeps; }
    void showNotice(const std::string& text) override { notice = text; }
    void hideNotice(const std::string& /*text*/) override { notice.reset(); }
    void setClipboardText(const std::string& text) override { clipboard = text; }
    std::string clipboardText() override { return clipboard; }
    void showTapePane(bool shown) override { tapePaneShown = shown; }
    void keep(const KeptSettings& settings) override { kept = settings; }
    std::vector<std::size_t> selectedTapeLines() const override { return selectedLines; }
    std::optional<std::size_t> currentTapeLine() const override { return currentLine; }
    void setCurrentTapeLine(std::size_t line) override { currentLine = line; }
    void editTapeNote(std::size_t line) override { notesEdited.push_back(line); }
    bool tapePaneHasFocus() const override { return focus == kTapePaneFocus; }
    void focusTapePane() override { focus = kTapePaneFocus; }
    void focusControl(Control control) override { focus = controlName(control); }
    Answer messageBox(const std::string& text, Buttons buttons, Icon icon,
                      const std::string& title) override;
    std::optional<std::string> chooseTapeFile() override;
    bool printTape(const TapePrintout& printout) override;
    std::optional<TapeFileChoice> chooseTapeExportFile(const std::string& proposedName) override;
    LocalTime now() const override { return fixedTime ? *fixedTime : localTimeNow(); }
    std::optional<KeptDayChoice> chooseKeptDay(const std::vector<KeptDayLine>& lines,
                                               std::size_t current) override;

    int checkValue(Control box) const { return rachomat::checkValue(shown, box); }
    bool isEnabled(Control control) const { return rachomat::isEnabled(shown, control); }
    std::vector<std::string> disabledNames() const;  // sorted

    // Script: how Yes/No boxes are answered and what the file dialog returns (nothing: cancel).
    Answer yesNoAnswer = Answer::Yes;
    std::vector<Answer> nextAnswers;  // answers for the next Yes/No boxes, before yesNoAnswer
    std::optional<std::string> fileAnswer;
    std::optional<TapeFileChoice> exportAnswer;  // what the save dialog returns
    // What the next "Poprzednie taśmy…" dialogs choose, in order (none left: closed).
    std::vector<KeptDayChoice> keptDayAnswers;
    bool printSelectionChosen = false;   // the print dialog's range: the selection, where offered
    std::optional<LocalTime> fixedTime;  // the time printouts are dated (none: now)
    std::string clipboard;

    // What was rendered last, with its fields by name, and what else was seen.
    Screen shown;
    const std::string& display = shown.display;
    const std::array<std::string, kPanelCount>& panels = shown.panels;
    const std::string& caption = shown.caption;
    std::vector<RecordedBox> boxes;                      // every box shown, in order
    int dialogs = 0;                                     // file dialogs shown
    std::vector<std::vector<PrintPage>> printed;         // every printout, the pages of its range
    std::vector<bool> selectionOffered;                  // whether its dialog offered the selection
    std::vector<std::string> proposedNames;              // every name the save dialog proposed
    std::vector<std::string> announced;                  // every announcement, in order
    std::vector<std::vector<KeptDayLine>> keptDayLists;  // the lines of every days dialog
    int beeps = 0;
    std::optional<std::string> notice;  // the notice at the display, while it is up
    int renders = 0;
    // The tape pane: whether it is shown, the rows selected in it and its current row, and
    // where the focus is (a control's name, kTapePaneFocus, or "" before it was moved).
    bool tapePaneShown = false;
    KeptSettings kept;  // what a window would keep for the next run, as last told
    std::vector<std::size_t> selectedLines;  // the lines of the pane selected, and the current one
    std::optional<std::size_t> currentLine;
    std::vector<std::size_t> notesEdited;  // every line whose note the pane was asked to edit
    static constexpr const char* kTapePaneFocus = "tasma";
    std::string focus;
};

}  // namespace rachomat
