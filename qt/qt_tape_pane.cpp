#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QItemSelectionModel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QStyledItemDelegate>
#include <algorithm>
#include <vector>

#include "frontend/presentation.h"
#include "qt/qt_text.h"
#include "qt/qt_window.h"

// The tape on screen: a list of every step's rows to the right of the keypad, its edge that drags
// it wider, and the window's and the pane's context menus.
namespace rachomat {
namespace {

constexpr int kPaneMargin = 4;  // pixels between the pane and the window's edges

// Rows as the style draws them, but asking for no width of their own: the view then lays each
// row out as wide as the pane, however long its text, so that the row is cut to the pane and a
// screen reader finds it within the pane (a row as wide as its text would reach past it).
class TapeRowDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {0, QStyledItemDelegate::sizeHint(option, index).height()};
    }
};

}  // namespace

TapePaneEdge::TapePaneEdge(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("krawedzTasmy"));
    setAccessibleName(qs(kTapePaneEdgeName));
    setToolTip(qs(kTapePaneEdgeHint));
    setCursor(Qt::SizeHorCursor);
    setFocusPolicy(Qt::NoFocus);
}

void TapePaneEdge::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressedAt_ = int(event->globalPosition().x());
}

// Measured on the screen, not in the edge, which moves with the window as it grows.
void TapePaneEdge::mouseMoveEvent(QMouseEvent* event) {
    if (pressedAt_)
        emit dragged(int(event->globalPosition().x()) - *pressedAt_, false);
}

void TapePaneEdge::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressedAt_ || event->button() != Qt::LeftButton)
        return;
    const int by = int(event->globalPosition().x()) - *pressedAt_;
    pressedAt_.reset();
    emit dragged(by, true);
}

TapeRowsModel::TapeRowsModel(const Frontend& front, QObject* parent)
    : QAbstractListModel(parent), front_(front) {}

int TapeRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QVariant TapeRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_ ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole))
        return {};
    // Drawn cut to the pane's width where it must be; heard and in its tooltip whole.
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
    // A row wider than the pane loses its middle, never its end, where its result is.
    tapePane_->setItemDelegate(new TapeRowDelegate(tapePane_));
    tapePane_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tapePane_->setTextElideMode(Qt::ElideMiddle);
    // The rows line their numbers up with spaces.
    tapePane_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The calculator's keys work in the pane too, but for its own (qt_keys.cpp).
    tapePane_->installEventFilter(this);
    // A double click (or the style's activation) recalls the row; Enter is the front end's.
    connect(tapePane_, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        if (index.isValid())
            front_.recallTapeRow(static_cast<std::size_t>(index.row()));
    });
    tapePane_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tapePane_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = tapePaneContextMenu();
        menu->exec(tapePane_->viewport()->mapToGlobal(at));
        delete menu;
    });
    tapePane_->hide();
    tapePaneEdge_ = new TapePaneEdge(this);
    connect(tapePaneEdge_, &TapePaneEdge::dragged, this, &QtWindow::dragTapePaneEdge);
    tapePaneEdge_->hide();
}

// The pane at `width` from the keypad's edge to the window's, which grows with it, and its edge
// in the margin at its right.
void QtWindow::placeTapePane(int width) {
    setFixedSize(px(kClientWidth) + width, px(kClientHeight));
    tapePane_->setGeometry(px(kClientWidth), kPaneMargin, width - kPaneMargin,
                           px(kClientHeight) - 2 * kPaneMargin);
    tapePaneEdge_->setGeometry(px(kClientWidth) + width - kPaneMargin, 0, kPaneMargin,
                               px(kClientHeight));
}

// The window's frame stays on its screen; never narrower than the default, though, even on a
// screen too narrow for that.
int QtWindow::tapePaneMostWidth() const {
    const QScreen* on = screen();
    if (on == nullptr)
        return px(kTapePaneWidth);
    const int frame = frameGeometry().width() - width();
    return std::max(px(kTapePaneWidth), on->availableGeometry().width() - frame - px(kClientWidth));
}

// The pane follows its edge between its default width and the screen's; let go, its width is
// the front end's to keep.
void QtWindow::dragTapePaneEdge(int by, bool done) {
    if (!tapePaneDragFrom_)
        tapePaneDragFrom_ = tapePane_->width() + kPaneMargin;
    const int width = std::clamp(*tapePaneDragFrom_ + by, px(kTapePaneWidth), tapePaneMostWidth());
    placeTapePane(width);
    if (done) {
        tapePaneDragFrom_.reset();
        front_.resizeTapePane(width * kTwipsPerPixel);
    }
}

// What the last run kept; a value that is none of the choices is left at its default.
KeptSettings QtWindow::keptSettings() {
    const QSettings settings(QString::fromUtf8(kSettingsOrganization),
                             QString::fromUtf8(kSettingsApplication));
    KeptSettings kept;
    kept.tapePaneShown = settings.value(QString::fromUtf8(kTapePaneShownSetting), false).toBool();
    kept.tapePaneWidth = settings.value(QString::fromUtf8(kTapePaneWidthSetting), 0).toInt();
    const auto word = [&settings](const char* name) {
        return settings.value(QString::fromUtf8(name)).toString().toStdString();
    };
    kept.places = decimalPlacesByWord(word(kDecimalPlacesSetting)).value_or(kept.places);
    kept.rounding = roundingByWord(word(kRoundingSetting)).value_or(kept.rounding);
    kept.vatRate = vatRateByWord(word(kVatRateSetting)).value_or(kept.vatRate);
    kept.logic = logicByWord(word(kLogicSetting)).value_or(kept.logic);
    kept.rememberSession =
        settings.value(QString::fromUtf8(kRememberSessionSetting), true).toBool();
    return kept;
}

void QtWindow::keep(const KeptSettings& kept) {
    QSettings settings(QString::fromUtf8(kSettingsOrganization),
                       QString::fromUtf8(kSettingsApplication));
    settings.setValue(QString::fromUtf8(kTapePaneShownSetting), kept.tapePaneShown);
    settings.setValue(QString::fromUtf8(kTapePaneWidthSetting), kept.tapePaneWidth);
    settings.setValue(QString::fromUtf8(kDecimalPlacesSetting), qs(wordOf(kept.places)));
    settings.setValue(QString::fromUtf8(kRoundingSetting), qs(wordOf(kept.rounding)));
    settings.setValue(QString::fromUtf8(kVatRateSetting), qs(wordOf(kept.vatRate)));
    settings.setValue(QString::fromUtf8(kLogicSetting), qs(wordOf(kept.logic)));
    settings.setValue(QString::fromUtf8(kRememberSessionSetting), kept.rememberSession);
}

// The window grows by the pane's width to its right (as it was dragged, within the screen); the
// keypad stays where it is.
void QtWindow::showTapePane(bool shown) {
    tapePaneDragFrom_.reset();  // a drag under way is given up
    if (shown)
        placeTapePane(std::min(px(front_.tapePaneWidth()), tapePaneMostWidth()));
    else
        setFixedSize(px(kClientWidth), px(kClientHeight));
    tapePane_->setVisible(shown);
    tapePaneEdge_->setVisible(shown);
    if (shown)
        tapePane_->scrollToBottom();
}

void QtWindow::showTapeRows(const Screen& screen, const Screen* before) {
    if (before != nullptr && before->tapeRows == screen.tapeRows)
        return;
    tapeRows_->showRows(screen.tapeRows);
    // The newest row stays in sight.
    if (tapePaneShown())
        tapePane_->scrollToBottom();
}

std::vector<std::size_t> QtWindow::selectedTapeRows() const {
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : tapePane_->selectionModel()->selectedIndexes())
        rows.push_back(static_cast<std::size_t>(index.row()));
    return rows;
}

std::optional<std::size_t> QtWindow::currentTapeRow() const {
    const QModelIndex current = tapePane_->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    return static_cast<std::size_t>(current.row());
}

// Current, not selected: the selection stays the person's.
void QtWindow::setCurrentTapeRow(std::size_t row) {
    tapePane_->selectionModel()->setCurrentIndex(tapeRows_->index(int(row)),
                                                 QItemSelectionModel::NoUpdate);
}

bool QtWindow::tapePaneHasFocus() const {
    return tapePane_->hasFocus();
}

void QtWindow::focusTapePane() {
    tapePane_->setFocus(Qt::OtherFocusReason);
}

void QtWindow::focusControl(Control control) {
    widget(control)->setFocus(Qt::OtherFocusReason);
}

// A menu of the front end's items, each with its keys in the column menus keep for them, greyed
// where it cannot be chosen now and checked where it is the current choice; a submenu's items in
// a submenu of its title.
QMenu* QtWindow::menuOf(MenuPlace place, QWidget* parent) {
    auto* menu = new QMenu(parent);
    QMenu* submenu = nullptr;
    for (const MenuEntry& entry : front_.menu(place)) {
        if (entry.submenu.empty())
            submenu = nullptr;
        else if (submenu == nullptr || submenu->title() != qs(entry.submenu))
            submenu = menu->addMenu(qs(entry.submenu));
        QMenu* into = submenu != nullptr ? submenu : menu;
        if (entry.separator) {
            into->addSeparator();
            continue;
        }
        QAction* action = into->addAction(qs(entry.text));
        action->setEnabled(entry.enabled);
        action->setCheckable(entry.checkable);
        action->setChecked(entry.checked);
        connect(action, &QAction::triggered, this,
                [this, row = entry.action] { front_.perform(row); });
    }
    return menu;
}

QMenu* QtWindow::windowContextMenu() {
    installPolishTranslations();
    QMenu* menu = menuOf(kWindowMenu, this);
    menu->setObjectName(QStringLiteral("menuOkna"));
    return menu;
}

QMenu* QtWindow::tapePaneContextMenu() {
    QMenu* menu = menuOf(kTapePaneMenu, tapePane_);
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
