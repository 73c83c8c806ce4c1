#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/control.h"
#include "core/form1.h"

// The window as data: every control with its kind, caption, place and size in twips (15 twips
// to a pixel at 96 dpi, measured from the top left of the client area) and the Form1 handler its
// click runs. The Qt window builds itself from this table; the recording window and the replay
// tool take names and start-up states from it.
namespace rachomat {

enum class ControlKind {
    ToolStrip,
    CheckBox,
    Button,
    Display,
    Frame,
    Label,
    StatusBar,
    FileDialog
};

struct ControlSpec {
    Control id;
    const char* name;
    ControlKind kind;
    const char* caption;
    int left, top, width, height;
    bool enabledAtStart;
    void (Form1::*click)();
};

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kClientWidth = 11235;
inline constexpr int kClientHeight = 4590;
inline constexpr int kStatusBarHeight = 375;

const std::array<ControlSpec, kControlCount>& windowLayout();
const ControlSpec& layoutEntry(Control control);
std::optional<Control> controlByName(std::string_view name);

struct PanelSpec {
    int width;      // twips
    Control label;  // the label above the panel, which names it
};

inline constexpr std::array<PanelSpec, 4> kPanels{{
    {1440, Control::Label2},
    {1440, Control::Label3},
    {1500, Control::Label4},
    {1440, Control::Label5},
}};

}  // namespace rachomat
