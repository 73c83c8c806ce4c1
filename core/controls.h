#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/control.h"
#include "core/form1.h"

// What each control is and does: its name (the one the window, the tests and scripted sessions
// know it by) and the Form1 handler its click runs. How it looks and how it is reached is the
// window's business (window/layout.h).
namespace rachomat {

struct ControlInfo {
    Control id;
    const char* name;
    void (Form1::*click)();  // nothing for controls without a click of their own
};

const std::array<ControlInfo, kControlCount>& controls();
const ControlInfo& controlInfo(Control control);
std::optional<Control> controlByName(std::string_view name);

}  // namespace rachomat
