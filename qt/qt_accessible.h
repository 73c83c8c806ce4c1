#pragma once

class QAbstractItemView;
class QModelIndex;

namespace rachomat {

// Tells Qt's accessibility how the calculator's own widgets present themselves to a screen
// reader, where Qt's defaults fall short: the main window as a window (not a filler), the tool
// strip as a tool bar, the display as read-only text, and each status panel labelled by the
// label above it, and the tape pane's edge as a grip. Safe to call more than once.
void installAccessibleFactory();

// Tells a screen reader that the focus is on a cell of a list or table that has the keyboard
// focus: Qt reports a cell's focus only when the current cell changes, so a view that takes the
// focus with its current cell set already (a dialog that opens on its list) is heard without
// its line. Nothing while no screen reader listens or the view has lost the focus.
void tellFocusedCell(QAbstractItemView* view, const QModelIndex& cell);

}  // namespace rachomat
