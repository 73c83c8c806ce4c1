#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QTableView>
#include <QWidget>
#include <optional>

class QMouseEvent;

// The window's own kinds of widget, which accessibility presents in their own ways
// (qt/qt_accessible.cpp): the window, the display, the announcer, the status panels and the
// tape pane's edge; and the tape pane's table.
namespace rachomat {

// The calculator's window (qt/qt_window.h): its class as Qt's meta-objects name it, and its
// object name.
inline constexpr const char* kWindowClassName = "rachomat::QtWindow";
inline constexpr const char* kWindowObjectName = "Form1";

// The display and the status panels have classes of their own so that accessibility can give
// them their own interfaces (qt/qt_accessible.cpp); they behave as the Qt widgets they are.
class DisplayBox : public QLineEdit {
    Q_OBJECT

  public:
    using QLineEdit::QLineEdit;

  protected:
    // Reached by Tab, a line edit selects its whole text, and a screen reader then reads the
    // number again as selected (and "unselected" on leaving): the display keeps no selection.
    void focusInEvent(QFocusEvent* event) override;
};

// Says a text to a screen reader without taking the focus: an invisible notification that is
// shown anew with each text (qt/qt_accessible.cpp gives it the notification role). Its
// accessible name is the text said last.
class Announcer : public QWidget {
    Q_OBJECT

  public:
    explicit Announcer(QWidget* parent);
    void announce(const QString& text);
};

class StatusPanel : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;
};

// The tape pane's outer edge, a strip a person drags to make the pane (and the window) wider:
// heard as a grip. It tells its window how far it was dragged, while it is and when it is let go.
class TapePaneEdge : public QWidget {
    Q_OBJECT

  public:
    explicit TapePaneEdge(QWidget* parent);

  signals:
    // The pointer moved by `by` pixels since the press; `done` when the button was let go.
    void dragged(int by, bool done);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    std::optional<int> pressedAt_;  // the pointer's global x at the press, while dragging
};

// The tape pane's table (qt/qt_tape_pane.cpp), presented as Qt presents any table. It goes up
// and down its lines as a list does, a line being one stop: Home and End to the first and the
// last line. Its current cell stays a line's first, the one a screen reader hears the line by;
// left and right (or a click on a cell) move the current column instead, which F2 works on (the
// amount corrected, the note written) and which has the focus frame. Given the focus, it has a
// screen reader hear its current line.
class TapeView : public QTableView {
    Q_OBJECT

  public:
    using QTableView::QTableView;

    // A note or an amount is being written in one of its cells.
    bool editing() const { return state() == EditingState; }

    // The current column, from 0 at the left; the first at the start.
    int currentColumn() const { return column_; }
    void setCurrentColumn(int column);

  signals:
    // Left or right was pressed: the current column is now `column` (or stayed there, at an end).
    void columnMoved(int column);

  protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void tellCurrentCell();

    int column_ = 0;
};

}  // namespace rachomat
