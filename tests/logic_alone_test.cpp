// The logic drives any window that offers the window facilities: this test links the logic
// library alone (nothing of window/, no recording window) behind a bare window of its own.
#include <gtest/gtest.h>

#include <array>

#include "core/controls.h"
#include "core/form1.h"

namespace rachomat {
namespace {

class BareWindow : public WindowFacilities {
  public:
    std::string displayText() const override { return display; }
    void setDisplayText(const std::string& text) override { display = text; }
    std::string panelText(int panel) const override { return panels.at(panel - 1); }
    void setPanelText(int panel, const std::string& text) override { panels.at(panel - 1) = text; }
    void setCaption(const std::string& text) override { caption = text; }
    int checkValue(Control) const override { return 0; }
    void setEnabled(Control, bool) override {}
    Answer messageBox(const std::string&, Buttons, Icon, const std::string&) override {
        ++boxes;
        return Answer::No;
    }
    std::optional<std::string> openFileDialog() override { return std::nullopt; }

    std::string display = "0";
    std::array<std::string, 4> panels;
    std::string caption;
    int boxes = 0;
};

TEST(LogicAlone, ControlsByNameRunTheirHandlers) {
    BareWindow window;
    Form1 form(window, ".");
    form.Form_Load();
    EXPECT_EQ(window.caption, "Rachomat Tryb Normalny");
    for (const char* name : {"przycisk2", "dodaj", "przycisk3", "rownasie"})
        form.click(*controlByName(name));
    EXPECT_EQ(window.display, " 5");
    EXPECT_EQ(window.panels[1], "5");
    form.click(Control::Command2);
    EXPECT_EQ(window.boxes, 1);
}

}  // namespace
}  // namespace rachomat
