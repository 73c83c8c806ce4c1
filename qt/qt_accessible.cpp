/*
 * Gives the calculator's own widgets the accessible interfaces Qt's defaults lack, through one
 * factory that Qt asks for each widget by its class name. Status panels gain a label relation to
 * the window's labels whose buddy they are. The display presents its text as read-only and
 * selectable, and every text-interface call is answered from the line edit itself. Widgets the
 * factory does not match get nullptr, so Qt goes on to its own interfaces. tellFocusedCell sends a
 * focus event for a cell, found by its index among the table interface's children.
 */
#include "qt/qt_accessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "frontend/controls.h"
#include "frontend/layout.h"
#include "qt/qt_widgets.h"

namespace rachomat {
namespace {

// A status panel: heard by its text, and labelled by the label above it (whose buddy it is).
// Qt finds such labels only among a widget's siblings, and the panels live in the status bar.
class PanelAccessible : public QAccessibleWidget {
  public:
    explicit PanelAccessible(QLabel* panel) : QAccessibleWidget(panel, QAccessible::StaticText) {}

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        // Any other relation asked for gets the base class's answer unchanged.
        if ((match & QAccessible::Label) == 0)
            return found;
        // Each panel layout's label is looked up by its control name in the whole window; only a
        // label whose buddy is this panel is added, so a panel with no such label gets no extra
        // relation.
        for (const PanelLayout& p : kPanels) {
            // The labels are the window's controls, by their names.
            auto* label =
                widget()->window()->findChild<QLabel*>(QLatin1String(controlName(p.label)));
            if (label != nullptr && label->buddy() == widget())
                found.append({QAccessible::queryAccessibleInterface(label), QAccessible::Label});
        }
        return found;
    }
};

// The display: a text a screen reader can read, select and copy, but not change. Qt's own
// line-edit interface calls every line edit editable, even a read-only one.
class DisplayAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    // The role stays EditableText so the display is read as a text field; state() then marks it
    // read-only and selectable.
    explicit DisplayAccessible(QLineEdit* display)
        : QAccessibleWidget(display, QAccessible::EditableText) {}

    QLineEdit* display() const { return static_cast<QLineEdit*>(widget()); }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.selectableText = true;
        return state;
    }

    // The Value text is the display's current text; every other kind comes from the base class.
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? display()->text() : QAccessibleWidget::text(t);
    }

    // Without this cast a screen reader could not reach the text methods below.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Only selection 0 exists, and only while text is selected; any other index gives the empty
    // range 0–0.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && display()->hasSelectedText()) {
            *start = display()->selectionStart();
            *end = display()->selectionEnd();
        }
    }
    int selectionCount() const override { return display()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int /*index*/) override { display()->deselect(); }
    // QLineEdit takes a start and a length, so the end becomes a length: start 2, end 5 selects 3
    // characters.
    void setSelection(int /*index*/, int start, int end) override {
        display()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return display()->cursorPosition(); }
    void setCursorPosition(int position) override { display()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        return display()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(display()->text().size()); }
    QRect characterRect(int offset) const override {
        // The text is right-aligned: measure back from its right end.
        const QString shown = display()->text();
        // An offset outside the text gives an empty rectangle.
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics(display()->font());
        const QRect room = display()->contentsRect().adjusted(2, 0, -2, 0);
        // The x of a character is the room's right edge, minus the whole text's width, plus the
        // width of the text before it: right edge 100, text 40 wide, prefix 10 wide gives 70.
        const int left = room.right() - metrics.horizontalAdvance(shown) +
                         metrics.horizontalAdvance(shown.left(offset));
        const QRect local(left, room.center().y() - metrics.height() / 2,
                          metrics.horizontalAdvance(shown.at(offset)), metrics.height());
        return {display()->mapToGlobal(local.topLeft()), local.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        return display()->cursorPositionAt(display()->mapFromGlobal(point));
    }
    void scrollToSubstring(int /*start*/, int /*end*/) override {}
    // The text carries no attributes: all of it is reported as one run from 0 to its length.
    QString attributes(int /*offset*/, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }
};

QAccessibleInterface* calculatorAccessible(const QString& className, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (w == nullptr)
        return nullptr;
    const auto is = [&](const QMetaObject& type) {
        return className == QLatin1String(type.className());
    };
    if (className == QLatin1String(kWindowClassName))
        return new QAccessibleWidget(w, QAccessible::Window);
    if (is(DisplayBox::staticMetaObject))
        return new DisplayAccessible(static_cast<QLineEdit*>(w));
    if (is(Announcer::staticMetaObject))
        return new QAccessibleWidget(w, QAccessible::Notification);
    if (is(StatusPanel::staticMetaObject))
        return new PanelAccessible(static_cast<QLabel*>(w));
    if (is(TapePaneEdge::staticMetaObject))
        return new QAccessibleWidget(w, QAccessible::Grip);
    // The tool strip is a plain QFrame, so it is recognised by its object name, not its class.
    if (is(QFrame::staticMetaObject) && w->objectName() == QLatin1String("Toolbar1"))
        return new QAccessibleWidget(w, QAccessible::ToolBar);
    return nullptr;
}

}  // namespace

void tellFocusedCell(QAbstractItemView* view, const QModelIndex& cell) {
    // With no screen reader, no focus, or an invalid cell, no event is sent.
    if (!QAccessible::isActive() || !view->hasFocus() || !cell.isValid())
        return;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    // A view whose interface offers no table interface is left alone.
    QAccessibleTableInterface* cells = table != nullptr ? table->tableInterface() : nullptr;
    if (cells == nullptr)
        return;
    QAccessibleEvent focus(view, QAccessible::Focus);
    focus.setChild(table->indexOfChild(cells->cellAt(cell.row(), cell.column())));
    QAccessible::updateAccessibility(&focus);
}

void installAccessibleFactory() {
    // The function-local static runs this lambda only once, so further calls do not install the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(calculatorAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace rachomat
