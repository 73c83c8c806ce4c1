#pragma once

#include <optional>
#include <string>

#include "core/control.h"

// What the calculator logic needs of a window. The Qt window implements it for people; the
// recording window implements it for tests and scripted sessions. Texts are UTF-8.
namespace rachomat {

enum class Buttons { Ok, YesNo };  // the first button is the default one
enum class Icon { None, Information, Critical };
enum class Answer { Ok, Yes, No };

inline constexpr const char* kProgramTitle = "Rachomat";

class WindowFacilities {
  public:
    virtual ~WindowFacilities() = default;

    virtual std::string displayText() const = 0;
    virtual void setDisplayText(const std::string& text) = 0;

    // Status panels are numbered 1 to 4: memory, result, operation, mode.
    virtual std::string panelText(int panel) const = 0;
    virtual void setPanelText(int panel, const std::string& text) = 0;

    virtual void setCaption(const std::string& text) = 0;

    // 0 unchecked, 1 checked; a click has already toggled the box when its handler runs.
    virtual int checkValue(Control box) const = 0;
    virtual void setEnabled(Control control, bool enabled) = 0;

    // Modal; returns the button pressed.
    virtual Answer messageBox(const std::string& text, Buttons buttons, Icon icon,
                              const std::string& title) = 0;

    // Modal; the full path of the file chosen (which may not exist yet), or nothing when the
    // user left the dialog without a choice.
    virtual std::optional<std::string> openFileDialog() = 0;
};

}  // namespace rachomat
