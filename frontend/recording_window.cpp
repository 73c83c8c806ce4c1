/*
 * Keeps what the engine last showed, scripts the answers to dialogs and logs every call, so that a
 * test can check afterwards what a person would have seen. render copies the screen into `shown`,
 * and the header's display, panels and caption references read from it. Yes/No boxes take queued
 * answers first and then yesNoAnswer; all other boxes get Ok. printTape records the pages of the
 * range the script picked and whether the selection was offered.
 */
#include "frontend/recording_window.h"

#include <algorithm>

#include "frontend/controls.h"

namespace rachomat {

void RecordingWindow::render(const Screen& screen, const Screen* /*before*/) {
    // Counted on every call, even when nothing on the screen changed.
    ++renders;
    // Field by field, so that texts that stayed are not copied again.
    if (shown.display != screen.display)
        shown.display = screen.display;
    for (std::size_t i = 0; i < kPanelCount; ++i) {
        if (shown.panels[i] != screen.panels[i])
            shown.panels[i] = screen.panels[i];
    }
    if (shown.caption != screen.caption)
        shown.caption = screen.caption;
    shown.tapeOn = screen.tapeOn;
    shown.statisticsMode = screen.statisticsMode;
    shown.enabled = screen.enabled;
    if (shown.memory != screen.memory)
        shown.memory = screen.memory;
    shown.tapeRows = screen.tapeRows;
    shown.tapeNotes = screen.tapeNotes;
    shown.places = screen.places;
    shown.rounding = screen.rounding;
    shown.vatRate = screen.vatRate;
    shown.grandTotal = screen.grandTotal;
    shown.grandTotalCount = screen.grandTotalCount;
    if (shown.separator != screen.separator)
        shown.separator = screen.separator;
}

Answer RecordingWindow::messageBox(const std::string& text, Buttons buttons, Icon icon,
                                   const std::string& title) {
    Answer answer = Answer::Ok;
    // Queued answers are used one per Yes/No box, oldest first; once none are left, yesNoAnswer
    // applies.
    if (buttons == Buttons::YesNo && !nextAnswers.empty()) {
        answer = nextAnswers.front();
        nextAnswers.erase(nextAnswers.begin());
    } else if (buttons == Buttons::YesNo) {
        answer = yesNoAnswer;
    }
    // Each box is recorded with the answer it was given.
    boxes.push_back({text, title, buttons, icon, answer});
    return answer;
}

std::optional<std::string> RecordingWindow::chooseTapeFile() {
    ++dialogs;
    return fileAnswer;
}

bool RecordingWindow::printTape(const TapePrintout& printout) {
    const bool offered = !printout.selection.empty();
    selectionOffered.push_back(offered);
    // The selection is printed only when it is offered (not empty) and the script chose it. An
    // empty selection with printSelectionChosen set still prints all the pages.
    printed.push_back(offered && printSelectionChosen ? printout.selection : printout.all);
    return true;
}

std::optional<TapeFileChoice> RecordingWindow::chooseTapeExportFile(
    const std::string& proposedName) {
    ++dialogs;
    proposedNames.push_back(proposedName);
    return exportAnswer;
}

std::vector<std::string> RecordingWindow::disabledNames() const {
    std::vector<std::string> names;
    for (Control c : allControls()) {
        if (!isEnabled(c))
            names.emplace_back(controlName(c));
    }
    // Sorted, so a test's expected names need not follow the order of allControls.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<KeptDayChoice> RecordingWindow::chooseKeptDay(const std::vector<KeptDayLine>& lines,
                                                            std::size_t /*current*/) {
    keptDayLists.push_back(lines);
    // With no answers left, the dialog counts as closed, but its lines are still recorded.
    if (keptDayAnswers.empty())
        return std::nullopt;
    const KeptDayChoice choice = keptDayAnswers.front();
    keptDayAnswers.erase(keptDayAnswers.begin());
    return choice;
}

}  // namespace rachomat
