#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/form1.h"
#include "core/window_facilities.h"

// A window without a screen: it keeps every text the logic writes, records every message box
// and file dialog, and answers them from a script. Tests and rachomat-replay drive Form1 with it.
namespace rachomat {

struct RecordedBox {
    std::string text;
    std::string title;
    Buttons buttons;
    Icon icon;
    Answer answer;
};

class RecordingWindow : public WindowFacilities {
  public:
    RecordingWindow();

    std::string displayText() const override { return display; }
    void setDisplayText(const std::string& text) override { display = text; }
    std::string panelText(int panel) const override;
    void setPanelText(int panel, const std::string& text) override;
    void setCaption(const std::string& text) override { caption = text; }
    int checkValue(Control box) const override;
    void setEnabled(Control control, bool on) override;
    Answer messageBox(const std::string& text, Buttons buttons, Icon icon,
                      const std::string& title) override;
    std::optional<std::string> openFileDialog() override;

    // A click as a person makes it: nothing on a disabled control, a check box toggles first.
    // Returns false when the control was disabled.
    bool press(Form1& form, Control control);

    bool isEnabled(Control control) const { return enabled[index(control)]; }
    std::vector<std::string> disabledNames() const;  // sorted

    // Script: how Yes/No boxes are answered and what the file dialog returns (nothing: cancel).
    Answer yesNoAnswer = Answer::Yes;
    std::vector<Answer> nextAnswers;  // answers for the next Yes/No boxes, before yesNoAnswer
    std::optional<std::string> fileAnswer;

    std::string display;
    std::array<std::string, 4> panels;
    std::string caption;
    std::vector<RecordedBox> boxes;  // every box shown, in order
    int dialogs = 0;                 // file dialogs shown

  private:
    static std::size_t index(Control c) { return static_cast<std::size_t>(c); }
    std::array<bool, kControlCount> enabled{};
    std::array<int, kControlCount> checked{};
};

}  // namespace rachomat
