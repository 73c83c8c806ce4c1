#pragma once

#include <optional>
#include <string>

// What the engine needs of a person, through the window: an answer to a message box and the
// choice of a tape file. Everything else the window only shows (core/screen.h). Texts are UTF-8.
namespace rachomat {

enum class Buttons { Ok, YesNo };  // the first button is the default one
enum class Icon { None, Information, Critical };
enum class Answer { Ok, Yes, No };

inline constexpr const char* kProgramTitle = "Rachomat";

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // Modal; returns the button pressed. A carriage return alone breaks a line of the text.
    virtual Answer messageBox(const std::string& text, Buttons buttons, Icon icon,
                              const std::string& title) = 0;

    // Modal; the full path of the file chosen for the tape (which may not exist yet), or
    // nothing when the person left the dialog without a choice.
    virtual std::optional<std::string> chooseTapeFile() = 0;
};

}  // namespace rachomat
