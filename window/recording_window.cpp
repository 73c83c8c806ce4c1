/*
 * Keeps the window's state in plain members so Form1 can run without a screen: writes are stored,
 * message boxes are recorded and answered from the script fields, and press stands for a person's
 * click.
 */
#include "window/recording_window.h"

#include <algorithm>

#include "window/layout.h"

namespace rachomat {

RecordingWindow::RecordingWindow()
    : display(layoutEntry(Control::wyswietlacz).caption), caption(kProgramTitle) {
    // Start-up enabling comes from the layout table's enabledAtStart column.
    for (const auto& c : windowLayout()) enabled[index(c.id)] = c.enabledAtStart;
}

std::string RecordingWindow::panelText(int panel) const {
    return panels.at(static_cast<std::size_t>(panel - 1));
}

void RecordingWindow::setPanelText(int panel, const std::string& text) {
    panels.at(static_cast<std::size_t>(panel - 1)) = text;
}

int RecordingWindow::checkValue(Control box) const {
    return checked[index(box)];
}

void RecordingWindow::setEnabled(Control control, bool on) {
    enabled[index(control)] = on;
}

Answer RecordingWindow::messageBox(const std::string& text, Buttons buttons, Icon icon,
                                   const std::string& title) {
    Answer answer = Answer::Ok;
    // Queued answers come first, one for each Yes/No box; once the queue is empty, yesNoAnswer is
    // used. Ok boxes always get Ok and take nothing from the queue.
    if (buttons == Buttons::YesNo && !nextAnswers.empty()) {
        answer = nextAnswers.front();
        nextAnswers.erase(nextAnswers.begin());
    } else if (buttons == Buttons::YesNo) {
        answer = yesNoAnswer;
    }
    boxes.push_back({text, title, buttons, icon, answer});
    return answer;
}

std::optional<std::string> RecordingWindow::openFileDialog() {
    ++dialogs;
    return fileAnswer;
}

bool RecordingWindow::press(Form1& form, Control control) {
    if (!enabled[index(control)])
        return false;
    // The box toggles before the handler runs, so the handler reads the new value.
    if (layoutEntry(control).kind == ControlKind::CheckBox)
        checked[index(control)] ^= 1;
    form.click(control);
    return true;
}

std::vector<std::string> RecordingWindow::disabledNames() const {
    std::vector<std::string> names;
    for (const auto& c : windowLayout()) {
        if (!enabled[index(c.id)])
            names.emplace_back(c.name());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace rachomat
