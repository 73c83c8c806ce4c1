#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QSettings>
#include <algorithm>
#include <functional>
#include <span>
#include <vector>

#include "frontend/presentation.h"
#include "qt/qt_text.h"
#include "qt/qt_window.h"

// The tape on screen: a list of every step's rows to the right of the keypad, and the window's
// and the pane's context menus.
namespace rachomat {
namespace {

constexpr int kPaneMargin = 4;  // pixels between the pane and the window's edges

// Keys the list moves its current row and selection with.
bool isListNavigationKey(int key) {
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
    }
}

}  // namespace

TapeRowsModel::TapeRowsModel(const Frontend& front, QObject* parent)
    : QAbstractListModel(parent), front_(front) {}

int TapeRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QVariant TapeRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_ ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    return qs(front_.tapeRows()[static_cast<std::size_t>(index.row())].text);
}

void TapeRowsModel::showRows(std::size_t rows) {
    const int count = int(rows);
    if (count > rows_) {
        beginInsertRows({}, rows_, count - 1);
        rows_ = count;
        endInsertRows();
    } else if (count < rows_) {
        beginResetModel();
        rows_ = count;
        endResetModel();
    }
}

void QtWindow::buildTapePane() {
    tapeRows_ = new TapeRowsModel(front_, this);
    tapePane_ = new QListView(this);
    tapePane_->setObjectName(QStringLiteral("tasma"));
    tapePane_->setAccessibleName(qs(kTapePaneName));
    tapePane_->setModel(tapeRows_);
    // Every row is one line of the same height: the view lays out a long tape without asking
    // each row its size.
    tapePane_->setUniformItemSizes(true);
    tapePane_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tapePane_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The rows line their numbers up with spaces.
    tapePane_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    tapePane_->setGeometry(px(kClientWidth), kPaneMargin, px(kTapePaneWidth) - kPaneMargin,
                           px(kClientHeight) - 2 * kPaneMargin);
    // The calculator's keys work in the pane too, but for its own (qt_keys.cpp).
    tapePane_->installEventFilter(this);
    connect(tapePane_, &QAbstractItemView::activated, this, &QtWindow::recallTapeRow);
    tapePane_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tapePane_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = tapePaneContextMenu();
        menu->exec(tapePane_->viewport()->mapToGlobal(at));
        delete menu;
    });
    tapePane_->hide();
    const QSettings settings(QString::fromUtf8(kSettingsOrganization),
                             QString::fromUtf8(kSettingsApplication));
    showTapePane(settings.value(QString::fromUtf8(kTapePaneShownSetting), false).toBool());
}

void QtWindow::toggleTapePane() {
    showTapePane(!tapePaneShown_);
    QSettings settings(QString::fromUtf8(kSettingsOrganization),
                       QString::fromUtf8(kSettingsApplication));
    settings.setValue(QString::fromUtf8(kTapePaneShownSetting), tapePaneShown_);
}

// The window grows by the pane's width to its right; the keypad stays where it is.
void QtWindow::showTapePane(bool shown) {
    tapePaneShown_ = shown;
    setFixedSize(px(kClientWidth) + (shown ? px(kTapePaneWidth) : 0), px(kClientHeight));
    if (shown) {
        tapePane_->show();
        tapePane_->scrollToBottom();
        return;
    }
    const bool hadFocus = tapePane_->hasFocus();
    tapePane_->hide();
    if (hadFocus)
        focusKeypad();
}

void QtWindow::showTapeRows(const Screen& screen, const Screen* before) {
    if (before != nullptr && before->tapeRows == screen.tapeRows)
        return;
    tapeRows_->showRows(screen.tapeRows);
    // The newest row stays in sight.
    if (tapePaneShown_)
        tapePane_->scrollToBottom();
}

// Keys the pane takes for itself while it has the focus: Enter recalls the current row, the
// copy keys copy the selected rows, Esc goes back to the keypad, and the arrows and page keys
// move in the list. Nothing: the key is the calculator's as anywhere else; false: the list's.
std::optional<bool> QtWindow::tapePaneKey(const QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copyTapeRows();
        return true;
    }
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && withoutModifiers(event->modifiers()) &&
        tapePane_->currentIndex().isValid()) {
        recallTapeRow(tapePane_->currentIndex());
        return true;
    }
    if (key == Qt::Key_Escape && withoutModifiers(event->modifiers())) {
        focusKeypad();
        return true;
    }
    if (isListNavigationKey(key))
        return false;
    return std::nullopt;
}

// F6 goes between the keypad and the pane, as Tab does.
bool QtWindow::switchPaneFocus(const QKeyEvent* event) {
    if (event->key() != Qt::Key_F6 || !withoutModifiers(event->modifiers()) || !tapePaneShown_)
        return false;
    if (tapePane_->hasFocus())
        focusKeypad();
    else
        tapePane_->setFocus(Qt::OtherFocusReason);
    return true;
}

// Reached with no row current, the pane starts at the newest row rather than the oldest.
void QtWindow::tapePaneFocused() {
    if (!tapePane_->currentIndex().isValid() && tapeRows_->rowCount() > 0)
        tapePane_->selectionModel()->setCurrentIndex(tapeRows_->index(tapeRows_->rowCount() - 1),
                                                     QItemSelectionModel::NoUpdate);
}

void QtWindow::recallTapeRow(const QModelIndex& index) {
    // A row without a number does nothing: the engine refuses it.
    if (index.isValid())
        front_.recallTapeRow(static_cast<std::size_t>(index.row()));
}

std::vector<std::size_t> QtWindow::selectedTapeRows() const {
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : tapePane_->selectionModel()->selectedIndexes())
        rows.push_back(static_cast<std::size_t>(index.row()));
    return rows;
}

void QtWindow::copyTapeRows() {
    front_.copyTapeRows(selectedTapeRows());
}

// The display: the calculator's keys work there as anywhere in the keypad.
void QtWindow::focusKeypad() {
    widget(Control::wyswietlacz)->setFocus(Qt::OtherFocusReason);
}

void QtWindow::runMenuItem(const MenuItem& item) {
    front_.choose(item, selectedTapeRows());
}

namespace {

// A menu's items, each with its keys in the column menus keep for them.
QMenu* menuOf(QWidget* parent, std::span<const MenuItem> items,
              const std::function<void(const MenuItem&)>& run) {
    auto* menu = new QMenu(parent);
    for (const MenuItem& item : items) {
        if (*item.text == '\0') {
            menu->addSeparator();
            continue;
        }
        QString text = qs(item.text);
        if (*item.keys != '\0')
            text += QLatin1Char('\t') + qs(item.keys);
        QAction* action = menu->addAction(text);
        // The items live as long as the program: the menu may keep a reference.
        QObject::connect(action, &QAction::triggered, menu, [run, &item] { run(item); });
    }
    return menu;
}

}  // namespace

QMenu* QtWindow::windowContextMenu() {
    installPolishTranslations();
    QMenu* menu = menuOf(this, windowMenu(tapePaneShown_),
                         [this](const MenuItem& item) { runMenuItem(item); });
    menu->setObjectName(QStringLiteral("menuOkna"));
    return menu;
}

QMenu* QtWindow::tapePaneContextMenu() {
    QMenu* menu =
        menuOf(tapePane_, tapePaneMenu(), [this](const MenuItem& item) { runMenuItem(item); });
    menu->setObjectName(QStringLiteral("menuTasmy"));
    return menu;
}

// A right click anywhere in the window but the display and the pane, which have menus of their
// own; or the menu key with the focus on a key.
void QtWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = windowContextMenu();
    menu->exec(event->globalPos());
    delete menu;
}

}  // namespace rachomat
