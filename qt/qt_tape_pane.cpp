#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <utility>
#include <vector>

#include "frontend/presentation.h"
#include "qt/qt_accessible.h"
#include "qt/qt_text.h"
#include "qt/qt_window.h"
#include "tape/tape_table.h"

// The tape on screen: a table of every step's rows to the right of the keypad, as an
// accountant's paper has them (an amount a line, its mark, a note), its edge that drags it wider,
// and the window's and the pane's context menus.
namespace rachomat {
namespace {

constexpr int kPaneMargin = 4;  // pixels between the pane and the window's edges

// The column of the table that shows a column of kTapeColumns, and the other way round.
constexpr int columnOf(TapeColumn column) {
    for (std::size_t i = 0; i < kTapeColumns.size(); ++i) {
        if (kTapeColumns[i].column == column)
            return int(i);
    }
    return -1;
}

const TapeColumnLook& lookOf(int column) {
    return kTapeColumns.at(static_cast<std::size_t>(column));
}

int alignmentOf(const TapeColumnLook& look) {
    return int((look.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

// The current cell is always a line's first, whichever of its cells was clicked: the one a
// screen reader hears the line by (TapeLinesModel).
class TapeLineSelection : public QItemSelectionModel {
  public:
    using QItemSelectionModel::QItemSelectionModel;

    void setCurrentIndex(const QModelIndex& index,
                         QItemSelectionModel::SelectionFlags command) override {
        QItemSelectionModel::setCurrentIndex(index.isValid() ? index.siblingAtColumn(0) : index,
                                             command);
    }
};

// Cells drawn with their texts as shown (TapeLinesModel::kShownTextRole), the focus frame on the
// current line's cell in the view's current column; a note written in a line edit that takes no
// more than a note keeps, an amount in one aligned as the amounts are.
class TapeCellDelegate : public QStyledItemDelegate {
  public:
    explicit TapeCellDelegate(TapeView* view) : QStyledItemDelegate(view), view_(view) {}

    // The editor shows and takes the focus as it is made, before anything tells of its text (its
    // length, then the view's note and selection): a screen reader told of its text first takes
    // it in silently when it takes the focus (Orca does), and says nothing of it. Each is named
    // by its column's header.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const TapeColumnLook& look = lookOf(index.column());
        const bool amount = look.column == TapeColumn::Amount;
        auto* editor = new QLineEdit(parent);
        editor->setObjectName(amount ? QStringLiteral("kwota") : QStringLiteral("opis"));
        editor->setAccessibleName(QString::fromUtf8(look.header));
        editor->setFrame(false);
        editor->setAutoFillBackground(true);  // over the line's selection, as a field to type in
        editor->setAlignment(Qt::Alignment(alignmentOf(look)));
        editor->setGeometry(option.rect);
        editor->show();
        editor->setFocus(Qt::OtherFocusReason);
        if (!amount)
            editor->setMaxLength(int(kNoteLength));
        return editor;
    }

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = index.data(TapeLinesModel::kShownTextRole).toString();
        if (!option->text.isEmpty())
            option->features |= QStyleOptionViewItem::HasDisplay;
        // The view puts its focus on the line's first cell; it shows on the current column's (a
        // date line is one cell across).
        if (index.row() == view_->currentIndex().row() && view_->columnSpan(index.row(), 0) == 1) {
            const bool focused = view_->hasFocus() || view_->viewport()->hasFocus();
            option->state.setFlag(QStyle::State_HasFocus,
                                  focused && index.column() == view_->currentColumn());
        }
    }

  private:
    const TapeView* view_;
};

// An amount's cell as an editor starts from: the amount without the mark of a correction.
QString amountToEdit(const std::string& cell) {
    const std::string mark = std::string(kCorrectedMark) + " ";
    return qs(cell.starts_with(mark) ? cell.substr(mark.size()) : cell);
}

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

QModelIndex TapeView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    switch (action) {
        case MoveHome:
        case MoveEnd:
            return QTableView::moveCursor(action, modifiers | Qt::ControlModifier);
        case MoveLeft:
        case MoveRight:
            // The line stays current; the column moves, within the table.
            setCurrentColumn(action == MoveLeft ? column_ - 1 : column_ + 1);
            emit columnMoved(column_);
            return currentIndex();
        default:
            return QTableView::moveCursor(action, modifiers);
    }
}

void TapeView::setCurrentColumn(int column) {
    const int last = model() != nullptr ? model()->columnCount() - 1 : 0;
    column_ = std::clamp(column, 0, std::max(last, 0));
    viewport()->update();
}

// A click on a cell makes its column current, whichever button clicked it (the pane's menu then
// works on that cell, as F2 would).
void TapeView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (indexAt(at).isValid())
        setCurrentColumn(columnAt(at.x()));
    QTableView::mousePressEvent(event);
}

// Qt tells a screen reader of the focus on the view itself after the view has taken it (and
// made a line current, Frontend::tapePaneFocused()), and a screen reader then hears the table:
// the current cell is told of after that, the line it names heard last.
void TapeView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    QMetaObject::invokeMethod(this, &TapeView::tellCurrentCell, Qt::QueuedConnection);
}

void TapeView::tellCurrentCell() {
    tellFocusedCell(this, currentIndex());
}

TapeLinesModel::TapeLinesModel(Frontend& front, QObject* parent)
    : QAbstractTableModel(parent), front_(front) {}

int TapeLinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : lines_;
}

int TapeLinesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(kTapeColumns.size());
}

QVariant TapeLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= lines_ || index.column() >= columnCount())
        return {};
    const auto line = static_cast<std::size_t>(index.row());
    const TapeColumnLook& look = lookOf(index.column());
    const bool dateLine = !front_.tapeLines().rowAt(line);
    switch (role) {
        case kShownTextRole:
            // A date line's text stands in its first cell, which spans the line (the view's
            // span), centred.
            if (dateLine)
                return index.column() == 0 ? qs(front_.tapeCell(line, TapeColumn::Amount))
                                           : QString();
            return qs(front_.tapeCell(line, look.column));
        case Qt::EditRole:
            if (dateLine)
                return {};
            if (look.column == TapeColumn::Amount)
                return amountToEdit(front_.tapeCell(line, TapeColumn::Amount));
            if (look.column != TapeColumn::Note)
                return {};
            return qs(front_.tapeCell(line, TapeColumn::Note));
        case Qt::AccessibleTextRole:
            if (index.column() != 0)
                return {};
            return qs(front_.tapeLineHeard(line));
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole:
            return qs(front_.tapeLineTip(line));
        case Qt::TextAlignmentRole:
            return dateLine ? int(Qt::AlignCenter) : alignmentOf(look);
        default:
            return {};
    }
}

QVariant TapeLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(lookOf(section).header);
    if (role == Qt::TextAlignmentRole)
        return alignmentOf(lookOf(section));
    return {};
}

// A row's note is editable while the screen takes notes: not on a kept day, which is read-only.
// An amount only while the window edits it (editAmount()): a double click there recalls it.
Qt::ItemFlags TapeLinesModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid() || index.row() >= lines_)
        return flags;
    const TapeColumn column = lookOf(index.column()).column;
    if (column == TapeColumn::Amount && amountLine_ == index.row())
        flags |= Qt::ItemIsEditable;
    if (column == TapeColumn::Note && front_.screen().isEnabled(Command::NoteTapeRow) &&
        front_.tapeLines().rowAt(static_cast<std::size_t>(index.row())))
        flags |= Qt::ItemIsEditable;
    return flags;
}

// The front end cleans the note, and the window draws it anew (refreshTexts()). An amount typed
// waits for submit(): its editor hands it over when it loses the focus too, and only Enter
// corrects.
bool TapeLinesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !flags(index).testFlag(Qt::ItemIsEditable))
        return false;
    if (lookOf(index.column()).column == TapeColumn::Amount) {
        typedAmount_ = value.toString().toStdString();
        return true;
    }
    return front_.noteTapeLine(static_cast<std::size_t>(index.row()),
                               value.toString().toStdString());
}

void TapeLinesModel::editAmount(std::optional<int> line) {
    amountLine_ = line;
    typedAmount_.reset();
}

// Enter in the amount's editor: the row corrected to the amount typed (the tape drawn anew, or a
// box that says why not). Taken first, since the correction shows the lines again.
bool TapeLinesModel::submit() {
    const auto line = std::exchange(amountLine_, std::nullopt);
    const auto typed = std::exchange(typedAmount_, std::nullopt);
    if (line && typed)
        front_.correctTapeLine(static_cast<std::size_t>(*line), *typed);
    return true;
}

void TapeLinesModel::revert() {
    editAmount(std::nullopt);
}

int TapeLinesModel::showLines(std::size_t lines, unsigned generation) {
    const int count = int(lines);
    if (generation != generation_ || count < lines_) {
        beginResetModel();
        lines_ = count;
        generation_ = generation;
        endResetModel();
        return 0;
    }
    const int from = lines_;
    if (count > lines_) {
        beginInsertRows({}, lines_, count - 1);
        lines_ = count;
        endInsertRows();
    }
    return from;
}

void TapeLinesModel::refreshTexts() {
    if (lines_ > 0)
        emit dataChanged(index(0, 0), index(lines_ - 1, columnCount() - 1));
}

void QtWindow::buildTapePane() {
    tapeLines_ = new TapeLinesModel(front_, this);
    tapePane_ = new TapeView(this);
    tapePane_->setObjectName(QStringLiteral("tasma"));
    tapePane_->setAccessibleName(qs(kTapePaneName));
    tapePane_->setModel(tapeLines_);
    QItemSelectionModel* made = tapePane_->selectionModel();
    tapePane_->setSelectionModel(new TapeLineSelection(tapeLines_, tapePane_));
    delete made;
    tapePane_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tapePane_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A double click on a note edits it, anywhere else it recalls the row (activated); F2 is the
    // front end's (editTapeNote()).
    tapePane_->setEditTriggers(QAbstractItemView::DoubleClicked);
    auto* cells = new TapeCellDelegate(tapePane_);
    tapePane_->setItemDelegate(cells);
    // An editor closed without Enter (Esc, or the focus gone elsewhere) drops the amount typed;
    // the view has handed an Enter's to the model by then (TapeLinesModel::submit()).
    connect(cells, &QAbstractItemDelegate::closeEditor, this,
            [this] { tapeLines_->editAmount(std::nullopt); });
    // Left and right say where they went: the column's header.
    connect(tapePane_, &TapeView::columnMoved, this,
            [this](int column) { announce(lookOf(column).header); });
    // Tab leaves the pane, as it leaves any control.
    tapePane_->setTabKeyNavigation(false);
    // Paper, not a spreadsheet: no grid, every other line shaded for the eye to follow it.
    tapePane_->setShowGrid(false);
    tapePane_->setAlternatingRowColors(true);
    tapePane_->setWordWrap(false);
    tapePane_->setCornerButtonEnabled(false);
    tapePane_->verticalHeader()->hide();
    tapePane_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The amounts' digits stand one above another.
    tapePane_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QHeaderView* header = tapePane_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setStretchLastSection(true);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    sizeTapeColumns();
    // The calculator's keys work in the pane too, but for its own (qt_keys.cpp).
    tapePane_->installEventFilter(this);
    // A double click (or the style's activation) recalls the row; Enter is the front end's.
    connect(tapePane_, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        if (index.isValid())
            front_.recallTapeLine(static_cast<std::size_t>(index.row()));
    });
    tapePane_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tapePane_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = tapePaneContextMenu();
        menu->exec(tapePane_->viewport()->mapToGlobal(at));
        delete menu;
    });
    tapePane_->hide();
    // The kept day's title, on the window's background in its labels' colour.
    tapePaneTitle_ = new QLabel(this);
    tapePaneTitle_->setObjectName(QStringLiteral("tytulTasmy"));
    tapePaneTitle_->setWordWrap(true);
    QPalette palette = tapePaneTitle_->palette();
    const Rgb text = kLabelColours.text;
    palette.setColor(QPalette::WindowText, QColor(text.red, text.green, text.blue));
    tapePaneTitle_->setPalette(palette);
    tapePaneTitle_->setBuddy(tapePane_);
    tapePaneTitle_->hide();
    tapePaneEdge_ = new TapePaneEdge(this);
    connect(tapePaneEdge_, &TapePaneEdge::dragged, this, &QtWindow::dragTapePaneEdge);
    tapePaneEdge_->hide();
}

// Each column as wide as its characters of the pane's face (kTapeColumns) and the room the style
// leaves about a cell's text; the note takes the rest of the pane. Every line as high as a line
// of the face with that room, all of them alike, so that the view lays out a long tape without
// asking each line its height.
void QtWindow::sizeTapeColumns() {
    QHeaderView* header = tapePane_->horizontalHeader();
    for (int column = 0; column < tapeLines_->columnCount(); ++column)
        header->resizeSection(column, tapeColumnWidth(column));
    QHeaderView* lines = tapePane_->verticalHeader();
    const int height = QFontMetrics(tapePane_->font()).height() + tapeCellRoom();
    lines->setMinimumSectionSize(height);
    lines->setDefaultSectionSize(height);
    lines->setSectionResizeMode(QHeaderView::Fixed);
}

// The room the style leaves on both sides of a cell's text, or above and below it.
int QtWindow::tapeCellRoom() const {
    return 2 *
           (tapePane_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tapePane_) + 1);
}

// Measured on digits: every character of the pane's fixed-width face is as wide.
int QtWindow::tapeColumnWidth(int column) const {
    const int characters = lookOf(column).characters;
    return QFontMetrics(tapePane_->font()).horizontalAdvance(QString(characters, QChar('0'))) +
           tapeCellRoom();
}

// The default width, or wider where the pane's face needs it for every column whole beside a
// scroll bar.
int QtWindow::tapePaneLeastWidth() const {
    int columns = 0;
    for (int column = 0; column < tapeLines_->columnCount(); ++column)
        columns += tapeColumnWidth(column);
    const int frame = 2 * tapePane_->frameWidth();
    const int scrollBar = tapePane_->verticalScrollBar()->sizeHint().width();
    return std::max(px(kTapePaneWidth), columns + frame + scrollBar + kPaneMargin);
}

// The date lines from `from` on, each one cell across the line.
void QtWindow::spanDateLines(int from) {
    const TapeLines& lines = front_.tapeLines();
    for (int line = from; line < tapeLines_->rowCount(); ++line) {
        if (!lines.rowAt(static_cast<std::size_t>(line)))
            tapePane_->setSpan(line, 0, 1, tapeLines_->columnCount());
    }
}

// The pane at `width` from the keypad's edge to the window's, which grows with it, and its edge
// in the margin at its right.
void QtWindow::placeTapePane(int width) {
    setFixedSize(px(kClientWidth) + width, px(kClientHeight));
    // The title, while there is one, above the list, which is that much shorter.
    int top = kPaneMargin;
    if (!tapePaneTitle_->text().isEmpty()) {
        const int height = tapePaneTitle_->heightForWidth(width - kPaneMargin);
        tapePaneTitle_->setGeometry(px(kClientWidth), top, width - kPaneMargin, height);
        top += height + kPaneMargin;
    }
    tapePane_->setGeometry(px(kClientWidth), top, width - kPaneMargin,
                           px(kClientHeight) - top - kPaneMargin);
    tapePaneEdge_->setGeometry(px(kClientWidth) + width - kPaneMargin, 0, kPaneMargin,
                               px(kClientHeight));
}

// The window's frame stays on its screen; never narrower than the least width, though, even on a
// screen too narrow for that.
int QtWindow::tapePaneMostWidth() const {
    const QScreen* on = screen();
    if (on == nullptr)
        return tapePaneLeastWidth();
    const int frame = frameGeometry().width() - width();
    return std::max(tapePaneLeastWidth(),
                    on->availableGeometry().width() - frame - px(kClientWidth));
}

// The pane follows its edge between its least width and the screen's; let go, its width is the
// front end's to keep.
void QtWindow::dragTapePaneEdge(int by, bool done) {
    if (!tapePaneDragFrom_)
        tapePaneDragFrom_ = tapePane_->width() + kPaneMargin;
    const int width =
        std::clamp(*tapePaneDragFrom_ + by, tapePaneLeastWidth(), tapePaneMostWidth());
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
        placeTapePane(
            std::clamp(px(front_.tapePaneWidth()), tapePaneLeastWidth(), tapePaneMostWidth()));
    else
        setFixedSize(px(kClientWidth), px(kClientHeight));
    tapePane_->setVisible(shown);
    tapePaneTitle_->setVisible(shown && !tapePaneTitle_->text().isEmpty());
    tapePaneEdge_->setVisible(shown);
    if (shown)
        tapePane_->scrollToBottom();
}

// New lines at the end, or all of them anew; every cell's text again when a note changed, or
// the places or the separator the amounts are written in.
void QtWindow::showTapeRows(const Screen& screen, const Screen* before) {
    const int shown = tapeLines_->rowCount();
    const QModelIndex current = tapePane_->currentIndex();
    const bool selected = tapePane_->selectionModel()->isRowSelected(current.row());
    const int scrolled = tapePane_->verticalScrollBar()->value();
    const int from =
        tapeLines_->showLines(front_.tapeLines().size(), front_.tapeRows().generation());
    if (from == 0)
        tapePane_->clearSpans();
    spanDateLines(from);
    if (before != nullptr &&
        (before->tapeNotes != screen.tapeNotes || before->places != screen.places ||
         before->rounding != screen.rounding || before->separator != screen.separator))
        tapeLines_->refreshTexts();
    // The same tape computed again (a row corrected, deleted or inserted, or that undone): the
    // current line stays where it was, as does the view, rather than going with the old lines.
    const int lines = tapeLines_->rowCount();
    if (from == 0 && current.isValid() && lines > 0 && before != nullptr &&
        before->openDay == screen.openDay) {
        const QModelIndex again = tapeLines_->index(std::min(current.row(), lines - 1), 0);
        tapePane_->selectionModel()->setCurrentIndex(
            again, selected ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                            : QItemSelectionModel::NoUpdate);
        tapePane_->doItemsLayout();
        tapePane_->verticalScrollBar()->setValue(scrolled);
        tapePane_->scrollTo(again);
        return;
    }
    // The newest line stays in sight.
    if (lines != shown && tapePaneShown())
        tapePane_->scrollToBottom();
}

// "Taśma z dnia 14.12.2026, tylko do odczytu" above the list while a kept day is shown in the
// tape's place, and the list named so, for a screen reader to say whose rows it reads.
void QtWindow::showTapePaneTitle(const Screen& screen) {
    const QString title = qs(rachomat::tapePaneTitle(screen));
    tapePaneTitle_->setText(title);
    tapePane_->setAccessibleName(title.isEmpty() ? qs(kTapePaneName) : title);
    if (!tapePaneShown())
        return;
    placeTapePane(tapePane_->width() + kPaneMargin);
    tapePaneTitle_->setVisible(!title.isEmpty());
}

// The lines with a cell selected, each once, in order.
std::vector<std::size_t> QtWindow::selectedTapeLines() const {
    std::vector<std::size_t> lines;
    for (const QModelIndex& index : tapePane_->selectionModel()->selectedIndexes())
        lines.push_back(static_cast<std::size_t>(index.row()));
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

std::optional<std::size_t> QtWindow::currentTapeLine() const {
    const QModelIndex current = tapePane_->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    return static_cast<std::size_t>(current.row());
}

// Current, not selected: the selection stays the person's.
void QtWindow::setCurrentTapeLine(std::size_t line) {
    tapePane_->selectionModel()->setCurrentIndex(tapeLines_->index(int(line), 0),
                                                 QItemSelectionModel::NoUpdate);
}

// The line's note edited in its cell: Enter keeps the text (TapeLinesModel::setData()), Esc
// drops it. While it is edited every key is the editor's (eventFilter()).
void QtWindow::editTapeNote(std::size_t line) {
    const QModelIndex note = tapeLines_->index(int(line), columnOf(TapeColumn::Note));
    if (!tapeLines_->flags(note).testFlag(Qt::ItemIsEditable))
        return;
    tapePane_->scrollTo(note);
    tapePane_->edit(note);
}

std::optional<TapeColumn> QtWindow::currentTapeColumn() const {
    return lookOf(tapePane_->currentColumn()).column;
}

// The line's amount edited in its cell, which becomes the current one: Enter corrects the row to
// the text (TapeLinesModel::submit()), Esc drops it; meanwhile every key is the editor's.
void QtWindow::editTapeAmount(std::size_t line) {
    const QModelIndex amount = tapeLines_->index(int(line), columnOf(TapeColumn::Amount));
    if (!amount.isValid() || tapePane_->editing())
        return;
    tapePane_->setCurrentColumn(amount.column());
    tapePane_->scrollTo(amount);
    tapeLines_->editAmount(amount.row());
    tapePane_->edit(amount);
    if (!tapePane_->editing())
        tapeLines_->editAmount(std::nullopt);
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
        // "Popraw" chosen from a menu corrects the amount, whichever cell was clicked.
        const bool corrects =
            rachomat::actions()[entry.action].windowAction == WindowAction::CorrectTapeRow;
        connect(action, &QAction::triggered, this, [this, row = entry.action, corrects] {
            if (corrects)
                tapePane_->setCurrentColumn(columnOf(TapeColumn::Amount));
            front_.perform(row);
        });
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
