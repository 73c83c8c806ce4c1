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
// (win32_dialogs.cpp).
namespace rachomat {

inline constexpr int kFirstControlId = 1000;
inline constexpr wchar_t kWindowClass[] = L"RachomatForm1";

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

    // A status panel as it was painted last: its text (the whole text, or the text cut in the
    // middle with "…"), the face it was drawn in, and the width its text had room for.
    struct PaintedPanel {
        std::wstring text;
        HFONT face = nullptr;
        int room = 0;
    };
    const PaintedPanel& paintedPanel(std::size_t panel) const { return painted_[panel]; }

    // Keys typed anywhere in the window go to the front end before the focused control sees
    // them, as on Linux: characters, Esc and Delete, Enter (equals), Backspace, Ctrl+C and
    // Ctrl+V. True when the message was taken.
    bool translateKey(const MSG& message);

    void render(const Screen& screen, const Screen* before) override;
    void announce(const std::string& text) override;
    void beep() override;
    void showNotice(const std::string& text) override;
    void hideNotice() override;
    void setClipboardText(const std::string& text) override;
    std::string clipboardText() override;
    Answer messageBox(const std::string& text, Buttons buttons, Icon icon,
                      const std::string& title) override;
    std::optional<std::string> chooseTapeFile() override;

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
    std::wstring notice_;  // the balloon's text while it is up
    bool noticeShown_ = false;
    HFONT windowFont_ = nullptr;
    HFONT displayFont_ = nullptr;
    // The status panels' faces at this DPI: the nominal one first, then each a pixel smaller,
    // down to the height of 7 points; and those sizes in pixels.
    std::vector<HFONT> panelFaces_;
    FaceSizes panelSizes_{};
    HBRUSH windowBrush_ = nullptr;
    std::array<HBRUSH, kControlCount> brushes_{};  // the backgrounds of controls with colours
    void* accessibility_ = nullptr;                // IAccPropServices, when the system has it
    Frontend front_;
};

}  // namespace rachomat
