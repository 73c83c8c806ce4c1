#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>

#include "core/form1.h"
#include "core/window_facilities.h"

// The calculator's window on Windows, made of the system's own controls and built from the
// same layout table as the Qt window (window/layout.h). Each control's id is its number in the
// table plus kFirstControlId, which is how tests and tools find it; its accessible name and
// tooltip come from the table too.
namespace rachomat {

inline constexpr int kFirstControlId = 1000;
inline constexpr wchar_t kWindowClass[] = L"RachomatForm1";

class Win32Window : public WindowFacilities {
  public:
    explicit Win32Window(HINSTANCE instance);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    HWND handle() const { return main; }
    HWND control(Control c) const { return hwnds[static_cast<std::size_t>(c)]; }

    // Keys typed anywhere in the window press their controls before the focused control sees
    // them, as on Linux: characters, Esc and Delete, Enter (equals), Backspace, Ctrl+C and
    // Ctrl+V. True when the message was taken.
    bool translateKey(const MSG& message);

    std::string displayText() const override;
    void setDisplayText(const std::string& text) override;
    std::string panelText(int panel) const override;
    void setPanelText(int panel, const std::string& text) override;
    void setCaption(const std::string& text) override;
    int checkValue(Control box) const override;
    void setEnabled(Control control, bool enabled) override;
    Answer messageBox(const std::string& text, Buttons buttons, Icon icon,
                      const std::string& title) override;
    std::optional<std::string> openFileDialog() override;

  private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);
    void build();
    void place();  // every control at its place and in its face for the current DPI
    void name(HWND hwnd, const std::string& spoken, const std::string& description);
    void click(Control c);
    void copyNumber();
    void pasteNumber();
    int px(int twips) const;

    HINSTANCE instance;
    HWND main = nullptr;
    HWND tooltip = nullptr;
    UINT dpi = 96;
    std::array<HWND, kControlCount> hwnds{};
    std::array<std::string, 4> panels;
    HFONT windowFont = nullptr;
    HFONT displayFont = nullptr;
    HFONT statusFont = nullptr;
    HBRUSH black = nullptr;
    HBRUSH white = nullptr;
    void* accessibility = nullptr;  // IAccPropServices, when the system has it
    Form1 form;
};

}  // namespace rachomat
