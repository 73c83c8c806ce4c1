#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "frontend/control.h"

// The name of every control: the one the windows, the tests and scripted sessions know it by.
// What a control does is the engine's business (engine/engine.cpp), how it looks and how it is
// reached the window's (frontend/layout.h).
namespace rachomat {

const char* controlName(Control control);
std::optional<Control> controlByName(std::string_view name);
const std::array<Control, kControlCount>& allControls();

}  // namespace rachomat
