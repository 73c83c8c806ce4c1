#pragma once

namespace rachomat {

// Tells Qt's accessibility how the calculator's own widgets present themselves to a screen
// reader, where Qt's defaults fall short: the main window as a window (not a filler), the tool
// strip as a tool bar, the display as read-only text, and each status panel labelled by the
// label above it, and the tape pane's edge as a grip. Safe to call more than once.
void installAccessibleFactory();

}  // namespace rachomat
