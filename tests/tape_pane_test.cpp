#include <QAccessible>
#include <QClipboard>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolTip>
#include <QTreeWidget>
#include <QtTest>
#include <deque>

#include "frontend/layout.h"
#include "frontend/presentation.h"
#include "frontend/printout.h"
#include "qt/qt_window.h"
#include "tape/tape_export.h"
#include "tests/auto_answer.h"

// The tape on screen in the real window: the pane shown and hidden, its table of lines (the
// rows, and the dates between days) recalled, noted, copied and cleared, reached from the
// keyboard; and the memory's indicator and menu.
using namespace rachomat;
using rachomat::test::TestSettings;

namespace {

// The table's column of a column of the tape.
int columnOf(TapeColumn column) {
    for (std::size_t i = 0; i < kTapeColumns.size(); ++i) {
        if (kTapeColumns[i].column == column)
            return int(i);
    }
    return -1;
}

const int kNumber = columnOf(TapeColumn::Number);
const int kAmount = columnOf(TapeColumn::Amount);
const int kSign = columnOf(TapeColumn::Sign);
const int kNote = columnOf(TapeColumn::Note);

// The view's style, which records each cell as the view asks it to draw one: its text, where,
// and how a text too wide is to be cut.
class CellsSeen : public QProxyStyle {
  public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            item != nullptr && element == CE_ItemViewItem)
            cells[{item->index.row(), item->index.column()}] = *item;
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    mutable QMap<QPair<int, int>, QStyleOptionViewItem> cells;
};

// What "Poprzednie taśmy…" showed at a step of a script, read while it was open.
struct SeenDays {
    QString title;
    QStringList headers;
    QStringList lines;  // each line's cells, "13.12.2026|6|25|"
    QStringList heard;  // each line as a screen reader names it
    QStringList named;  // the names of the lines' other cells, which a line is heard without
    QString aligned;    // a letter a column, its header's and its cells' side: "LRRL"
    int current = -1;   // the current line, selected
    bool listFocused = false;
    QString instead;      // the text that stands in place of a list of no days
    QStringList enabled;  // the buttons that can be pressed, in order
    QString defaultButton;
    bool stayedOpen = false;  // the step's key or click left it open
};

// Answers "Poprzednie taśmy…" each time it is open, a step of the script at a time: a line made
// current (or the one the dialog chose), then a key typed where its focus is or a double click
// on that line. What the dialog showed is recorded before each step; past the script, Esc.
class DaysAnswer : public QObject {
  public:
    struct Step {
        int line = -1;                 // -1: as the dialog has it
        Qt::Key key = Qt::Key_Escape;  // Qt::Key_unknown: a double click on the line
    };

    DaysAnswer() {
        timer.setInterval(1);
        connect(&timer, &QTimer::timeout, this, &DaysAnswer::poll);
        timer.start();
    }

    std::deque<Step> steps;
    std::vector<SeenDays> seen;

  private:
    static Qt::Alignment sideOf(const QVariant& alignment) {
        return Qt::Alignment(alignment.toInt()) & Qt::AlignHorizontal_Mask;
    }

    static SeenDays read(QDialog* dialog, QTreeWidget* list) {
        SeenDays days;
        days.title = dialog->windowTitle();
        for (int column = 0; column < list->columnCount(); ++column) {
            days.headers << list->headerItem()->text(column);
            const bool right =
                sideOf(list->headerItem()->data(column, Qt::TextAlignmentRole)) == Qt::AlignRight;
            bool cellsRight = right;
            for (int line = 0; line < list->topLevelItemCount(); ++line)
                cellsRight = cellsRight && sideOf(list->topLevelItem(line)->data(
                                               column, Qt::TextAlignmentRole)) == Qt::AlignRight;
            days.aligned += right && cellsRight ? 'R' : right ? '?' : 'L';
        }
        QAccessibleTableInterface* cells =
            QAccessible::queryAccessibleInterface(list)->tableInterface();
        for (int line = 0; line < list->topLevelItemCount(); ++line) {
            QStringList texts;
            for (int column = 0; column < list->columnCount(); ++column) {
                texts << list->topLevelItem(line)
                             ->data(column, TapeLinesModel::kShownTextRole)
                             .toString();
                if (column > 0 && !cells->cellAt(line, column)->text(QAccessible::Name).isEmpty())
                    days.named << cells->cellAt(line, column)->text(QAccessible::Name);
            }
            days.lines << texts.join('|');
            days.heard << cells->cellAt(line, 0)->text(QAccessible::Name);
        }
        if (list->isVisibleTo(dialog) && list->currentItem() != nullptr &&
            list->currentItem()->isSelected())
            days.current = list->indexOfTopLevelItem(list->currentItem());
        days.listFocused = dialog->focusWidget() == list;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->isVisibleTo(dialog))
                days.instead = label->text();
        }
        for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->isEnabled())
                days.enabled << button->text();
            if (button->isDefault())
                days.defaultButton = button->text();
        }
        return days;
    }

    void poll() {
        QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible() ||
            dialog->objectName() != QStringLiteral("PoprzednieTasmy") || dialog == answered)
            return;
        answered = dialog;
        const Step step = steps.empty() ? Step{} : steps.front();
        if (!steps.empty())
            steps.pop_front();
        auto* list = dialog->findChild<QTreeWidget*>();
        if (step.line >= 0)
            list->setCurrentItem(list->topLevelItem(step.line));
        seen.push_back(read(dialog, list));
        if (step.key == Qt::Key_unknown) {
            const QPoint at = list->visualItemRect(list->currentItem()).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        } else {
            QWidget* focus = dialog->focusWidget();
            QTest::keyClick(focus != nullptr ? focus : dialog.data(), step.key);
        }
        // Still open: the next step is on the same dialog.
        if (dialog && dialog->isVisible()) {
            seen.back().stayedOpen = true;
            answered = nullptr;
        }
    }

    QTimer timer;
    QPointer<QDialog> answered;
};

// What "Wstaw pozycję" showed, read while it was open.
struct SeenInsert {
    QString title;
    QString prompt;              // the label's text
    bool labelsTheLine = false;  // the label is the line's buddy
    QString lineName;            // the line's accessible name
    bool lineFocused = false;
    QStringList buttons;  // in order
    QString defaultButton;
};

// Answers "Wstaw pozycję" each time it opens: what it showed is recorded, then the next answer
// is typed into its line and Enter pressed; an answer of nothing (or none left) is Esc.
class InsertAnswer : public QObject {
  public:
    InsertAnswer() {
        timer.setInterval(1);
        connect(&timer, &QTimer::timeout, this, &InsertAnswer::poll);
        timer.start();
    }

    std::deque<std::optional<QString>> answers;
    std::vector<SeenInsert> seen;

  private:
    void poll() {
        QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible() ||
            dialog->objectName() != QStringLiteral("WstawPozycje") || dialog == answered)
            return;
        answered = dialog;
        auto* line = dialog->findChild<QLineEdit*>();
        SeenInsert shown;
        shown.title = dialog->windowTitle();
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            shown.prompt = label->text();
            shown.labelsTheLine = label->buddy() == line;
        }
        shown.lineName = line->accessibleName();
        shown.lineFocused = dialog->focusWidget() == line;
        for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
            shown.buttons << button->text();
            if (button->isDefault())
                shown.defaultButton = button->text();
        }
        seen.push_back(shown);
        const std::optional<QString> answer = answers.empty() ? std::nullopt : answers.front();
        if (!answers.empty())
            answers.pop_front();
        if (answer) {
            QTest::keyClicks(line, *answer);
            QTest::keyClick(line, Qt::Key_Return);
        } else {
            QTest::keyClick(line, Qt::Key_Escape);
        }
    }

    QTimer timer;
    QPointer<QDialog> answered;
};

// The clock the rows are made at, set by the test.
struct Clock {
    LocalTime now{2026, 12, 13, 14, 5};
    void install(Frontend& front) {
        front.engine().setClock([this] { return now; });
    }
};

}  // namespace

class TapePaneTest : public QObject {
    Q_OBJECT

    TestSettings settings;  // before the first window
    std::unique_ptr<QtWindow> window;

    Clock clock;

    QTableView* pane() const { return window->tapePane(); }
    QAbstractItemModel* model() const { return pane()->model(); }
    QLineEdit* display() const {
        return static_cast<QLineEdit*>(window->widget(Control::wyswietlacz));
    }
    // Keys typed where the focus is, as a person types them.
    void type(const char* keys) {
        for (const char* k = keys; *k != '\0'; ++k)
            QTest::keyClick(QApplication::focusWidget(), *k);
    }
    void ctrl(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
    }
    QString shown(int line, int column) const {
        return model()->index(line, column).data(TapeLinesModel::kShownTextRole).toString();
    }
    // Every line as its cells show it, "1|12|×|".
    QStringList lines() const {
        QStringList texts;
        for (int line = 0; line < model()->rowCount(); ++line) {
            QStringList cells;
            for (int column = 0; column < model()->columnCount(); ++column)
                cells << shown(line, column);
            texts << cells.join('|');
        }
        return texts;
    }
    QString heard(int line) const {
        return model()->index(line, kNumber).data(Qt::AccessibleTextRole).toString();
    }
    QPoint centreOf(int line, int column) const {
        return pane()->visualRect(model()->index(line, column)).center();
    }
    // The note's editor while it is open.
    QLineEdit* noteEditor() const {
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return editor != nullptr && pane()->isAncestorOf(editor) ? editor : nullptr;
    }
    // The next window, once the one before has closed: a window while another is open would find
    // the session held by that one.
    void openWindow() {
        window.reset();
        window = std::make_unique<QtWindow>();
        clock.install(window->frontend());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
        display()->setFocus();
    }
    // The window active again, the focus at the display.
    void backToTheDisplay() {
        QApplication::setActiveWindow(window.get());
        display()->setFocus();
    }
    // "12*3" then M+ and "5*4" then M+: the memory holds 56.
    void addTwoProducts() {
        type("12*3");
        ctrl(Qt::Key_P);
        type("5*4");
        ctrl(Qt::Key_P);
    }
    // What a screen reader was told last without a focus change: the announcer's name.
    QString announced() const { return window->findChild<Announcer*>()->accessibleName(); }
    QAction* item(QMenu* menu, const QString& text) {
        for (QAction* action : menu->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }
    QStringList menuTexts(QMenu* menu) {
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }
    void trigger(QMenu* menu, const QString& text) {
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                action->trigger();
                return;
            }
        }
        QFAIL(qPrintable("no item " + text));
    }

    // Check and correct. The amount's editor while it is open, and the current line's amount
    // corrected to `typed` from the keyboard: the line made current, the column moved to "Kwota"
    // with the arrows, F2, the text typed over the amount, then Enter.
    QLineEdit* amountEditor() const {
        QLineEdit* editor = noteEditor();
        return editor != nullptr && editor->objectName() == QStringLiteral("kwota") ? editor
                                                                                    : nullptr;
    }
    void toColumn(int column) {
        for (int i = 0; i < 4; ++i) QTest::keyClick(pane(), Qt::Key_Left);
        for (int i = 0; i < column; ++i) QTest::keyClick(pane(), Qt::Key_Right);
    }
    void correct(int line, const QString& typed) {
        pane()->setFocus();
        pane()->setCurrentIndex(model()->index(line, 0));
        toColumn(kAmount);
        QTest::keyClick(pane(), Qt::Key_F2);
        QLineEdit* editor = amountEditor();
        QVERIFY(editor != nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the view hands the text over after the key
    }

  private slots:
    void init() {
        settings.clear();
        // No session, and no days kept, from the test before.
        QDir(QFileInfo(settings.sessionFile()).path()).removeRecursively();
        clock.now = Clock().now;
        openWindow();
    }
    void cleanup() { window.reset(); }

    void ctrlTWidensTheWindowByThePaneAndKeepsEveryControlInPlace() {
        QVERIFY(!pane()->isVisible());
        const int width = window->width();
        QCOMPARE(width, QtWindow::px(kClientWidth));
        std::vector<QRect> places;
        for (const ControlLayout& c : windowLayout())
            places.push_back(window->widget(c.id) ? window->widget(c.id)->geometry() : QRect());
        ctrl(Qt::Key_T);
        QVERIFY(pane()->isVisible());
        QVERIFY(window->tapePaneLeastWidth() >= QtWindow::px(kTapePaneWidth));
        QCOMPARE(window->width(), width + window->tapePaneLeastWidth());
        QCOMPARE(window->minimumWidth(), window->maximumWidth());
        QVERIFY(pane()->geometry().left() >= QtWindow::px(kClientWidth));
        QCOMPARE(pane()->accessibleName(), QStringLiteral("Taśma"));
        QCOMPARE(pane()->objectName(), QStringLiteral("tasma"));
        std::size_t i = 0;
        for (const ControlLayout& c : windowLayout()) {
            if (window->widget(c.id))
                QCOMPARE(window->widget(c.id)->geometry(), places[i]);
            ++i;
        }
        ctrl(Qt::Key_T);
        QVERIFY(!pane()->isVisible());
        QCOMPARE(window->width(), width);
    }

    void whetherThePaneShowsIsKeptForTheNextWindow() {
        ctrl(Qt::Key_T);
        openWindow();
        QVERIFY(window->tapePaneShown());
        QVERIFY(pane()->isVisible());
        QCOMPARE(window->width(), QtWindow::px(kClientWidth) + window->tapePaneLeastWidth());
        ctrl(Qt::Key_T);
        openWindow();
        QVERIFY(!pane()->isVisible());
    }

    // Paper with four columns under their headers, whole lines selected, no grid, lines alike.
    void thePaneIsATableOfFourColumns() {
        ctrl(Qt::Key_T);
        type("2+3=");
        QCOMPARE(model()->columnCount(), 4);
        const QStringList headers{"Lp.", "Kwota", "Znak", "Opis"};
        for (int column = 0; column < 4; ++column) {
            QCOMPARE(model()->headerData(column, Qt::Horizontal).toString(), headers[column]);
            const auto alignment =
                Qt::Alignment(model()->index(0, column).data(Qt::TextAlignmentRole).toInt());
            const bool right = column == kNumber || column == kAmount;
            QCOMPARE(bool(alignment & Qt::AlignRight), right);
            QCOMPARE(
                Qt::Alignment(
                    model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt()) &
                    Qt::AlignHorizontal_Mask,
                right ? Qt::AlignRight : Qt::AlignLeft);
        }
        QVERIFY(pane()->horizontalHeader()->isVisible());
        QVERIFY(!pane()->verticalHeader()->isVisible());
        QVERIFY(!pane()->showGrid());
        QCOMPARE(pane()->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(pane()->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(pane()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(!pane()->tabKeyNavigation());
        QVERIFY(pane()->font().fixedPitch() || QFontInfo(pane()->font()).fixedPitch());
        QCOMPARE(pane()->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        for (int line = 1; line < model()->rowCount(); ++line)
            QCOMPARE(pane()->rowHeight(line), pane()->rowHeight(0));
        QVERIFY(pane()->rowHeight(0) >= QFontMetrics(pane()->font()).height());
        // The columns side by side within the pane, the note's to its right edge.
        const QHeaderView* header = pane()->horizontalHeader();
        QCOMPARE(header->sectionPosition(3) + header->sectionSize(3), pane()->viewport()->width());
    }

    void linesAppearAsStepsHappenAndStartEmpty() {
        QCOMPARE(lines(), QStringList());
        ctrl(Qt::Key_T);
        QSignalSpy inserted(model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(model(), &QAbstractItemModel::modelReset);
        type("12*3");
        ctrl(Qt::Key_P);
        QCOMPARE(lines(), (QStringList{"1|12|×|", "2|3|=|", "3|36|*|", "4|36|M+|"}));
        // M+ ended the product and added to the memory: its rows in one insert at the end.
        QCOMPARE(inserted.size(), 2);
        QCOMPARE(inserted.back().at(1).toInt(), 1);
        QCOMPARE(inserted.back().at(2).toInt(), 3);
        type("*2=");
        QCOMPARE(inserted.size(), 4);
        QCOMPARE(inserted.back().at(1).toInt(), 5);
        QCOMPARE(inserted.back().at(2).toInt(), 6);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(heard(3), QStringLiteral("Pozycja 4: 36 M plus"));
        // Cleared, every line goes at once.
        {
            std::unique_ptr<QMenu> menu(window->tapePaneContextMenu());
            trigger(menu.get(), QStringLiteral("Wyczyść taśmę"));
        }
        QCOMPARE(reset.size(), 1);
        QCOMPARE(lines(), QStringList());
        type("1+");
        QCOMPARE(lines(), QStringList{"1|1|+|"});
        openWindow();
        QCOMPARE(lines(), QStringList());
    }

    void theMemoryShowsItsIndicatorUntilItIsCleared() {
        QLabel* indicator = window->findChild<QLabel*>("pamiec");
        QVERIFY(indicator != nullptr);
        QCOMPARE(indicator->parentWidget(), display());
        QVERIFY(!indicator->isVisible());
        addTwoProducts();
        ctrl(Qt::Key_R);
        QCOMPARE(display()->text(), QStringLiteral(" 56"));
        QVERIFY(indicator->isVisible());
        QCOMPARE(indicator->text(), QStringLiteral("M"));
        QCOMPARE(indicator->accessibleName(), QStringLiteral("M"));
        QCOMPARE(indicator->accessibleDescription(), QStringLiteral("Pamięć M: 56"));
        QVERIFY(indicator->geometry().right() < display()->width() / 4);  // at the left
        ctrl(Qt::Key_L);
        QVERIFY(!indicator->isVisible());
        QCOMPARE(display()->text(), QStringLiteral(" 56"));
    }

    // Each kind of row: its amount in the places and with the separator set, its mark, and the
    // same heard in words.
    void aRowOfEachKindShowsItsAmountAndMark() {
        struct Case {
            const char* keys;
            std::vector<Qt::Key> ctrlKeys;  // after the keys
            QStringList lines;
            QString lastHeard;
        };
        const Case cases[] = {
            {"60+40",
             {Qt::Key_B},
             {"1|60|+|", "2|40|=|", "3|100|* n=2|", "4|100|NETTO|", "5|23|VAT 23%|",
              "6|123|BRUTTO|"},
             "Pozycja 6: 123 brutto"},
            {"2+3=-4=",
             {},
             {"1|2|+|", "2|3|=|", "3|5|* n=2|", "4|5|−|", "5|4|=|", "6|1|* n=2|"},
             "Pozycja 6: 1 suma, pozycji 2"},
            {"999.38/1.23=",
             {Qt::Key_M},
             {"1|999.38|÷|", "2|1.23|=|", "3|812.50406504065|*|", "4|812.50406504065|MS|"},
             "Pozycja 4: 812.50406504065 MS"},
            {"200+10%", {}, {"1|200|+|", "2|10|%|", "3|220|*|"}, "Pozycja 3: 220 suma"},
            {"1234567+", {}, {"1|1\u00A0234\u00A0567|+|"}, "Pozycja 1: 1\u00A0234\u00A0567 plus"},
        };
        for (const Case& c : cases) {
            openWindow();
            ctrl(Qt::Key_T);
            type(c.keys);
            for (Qt::Key key : c.ctrlKeys) ctrl(key);
            QCOMPARE(lines(), c.lines);
            QCOMPARE(heard(model()->rowCount() - 1), c.lastHeard);
            settings.clear();
        }
        // The amounts follow the places set: every line drawn anew.
        QSignalSpy changed(model(), &QAbstractItemModel::dataChanged);
        {
            std::unique_ptr<QMenu> menu(window->windowContextMenu());
            for (QAction* action : menu->actions()) {
                if (action->menu() != nullptr &&
                    action->text() == QStringLiteral("Miejsca po przecinku"))
                    trigger(action->menu(), QStringLiteral("2"));
            }
        }
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.front().at(0).toModelIndex(), model()->index(0, 0));
        QCOMPARE(changed.front().at(1).toModelIndex(), model()->index(0, 3));
        QCOMPARE(lines(), QStringList{"1|1\u00A0234\u00A0567.00|+|"});
        QCOMPARE(heard(0), QStringLiteral("Pozycja 1: 1\u00A0234\u00A0567.00 plus"));
    }

    // Where the day changes between two rows, a line of the new day's date spans the table; it
    // is no row: not numbered, never noted, recalled or copied.
    void aDateLineStandsBetweenTwoDays() {
        settings.keepSession(true);
        openWindow();
        ctrl(Qt::Key_T);
        type("7+");
        clock.now = {2026, 12, 14, 8, 30};
        type("8=");
        QCOMPARE(lines(), (QStringList{"1|7|+|", "— 14.12.2026 —|||", "2|8|=|", "3|15|* n=2|"}));
        QCOMPARE(pane()->columnSpan(1, 0), 4);
        QCOMPARE(pane()->columnSpan(0, 0), 1);
        QCOMPARE(Qt::Alignment(model()->index(1, 0).data(Qt::TextAlignmentRole).toInt()),
                 Qt::AlignCenter);
        QCOMPARE(heard(1), QStringLiteral("Dzień 14.12.2026"));
        QCOMPARE(heard(2), QStringLiteral("Pozycja 2: 8 równa się"));
        // The time each row was made, as its tooltip and its description; the date line's date.
        const QString tips[] = {"13.12.2026 14:05", "14.12.2026", "14.12.2026 08:30",
                                "14.12.2026 08:30"};
        for (int line = 0; line < 4; ++line) {
            for (int column = 0; column < 4; ++column) {
                const QModelIndex cell = model()->index(line, column);
                QCOMPARE(cell.data(Qt::ToolTipRole).toString(), tips[line]);
                QCOMPARE(cell.data(Qt::AccessibleDescriptionRole).toString(), tips[line]);
            }
        }
        QVERIFY(!(model()->flags(model()->index(1, kNote)) & Qt::ItemIsEditable));
        QVERIFY(model()->flags(model()->index(2, kNote)) & Qt::ItemIsEditable);
        QVERIFY(!(model()->flags(model()->index(2, kAmount)) & Qt::ItemIsEditable));
        // Enter on the date line recalls nothing; the selection around it copies the rows.
        pane()->setFocus();
        pane()->setCurrentIndex(model()->index(1, 0));
        QTest::keyClick(pane(), Qt::Key_Return);
        QCOMPARE(display()->text(), QStringLiteral(" 15"));
        pane()->selectAll();
        QTest::keyClick(pane(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("1\t7\t+\t\n2\t8\t=\t\n3\t15\t* n=2\t\n"));
        // The rows of the session kept, restored in the next window: the date line with them,
        // across the table, and only there.
        const QStringList kept = lines();
        openWindow();
        QCOMPARE(lines(), kept);
        for (int line = 0; line < 4; ++line)
            QCOMPARE(pane()->columnSpan(line, 0), line == 1 ? 4 : 1);
        // Cleared, the date line goes with the rows.
        window->frontend().clearTapeRows();
        type("1+2+");
        QCOMPARE(lines(), (QStringList{"1|1|+|", "2|2|+|"}));
        QCOMPARE(pane()->columnSpan(1, 0), 1);
    }

    // F2 (or the pane menu's "Opis…") edits the current line's note in its cell: Enter keeps
    // it, Esc drops it; the calculator's keys do nothing meanwhile.
    void f2WritesANoteInPlace() {
        ctrl(Qt::Key_T);
        type("7.99+5=+1");  // an addition under way, which Enter (=) would finish
        const int rows = model()->rowCount();
        pane()->setFocus();
        QTest::keyClick(pane(), Qt::Key_Home);
        QCOMPARE(pane()->currentIndex().row(), 0);
        QTest::keyClick(pane(), Qt::Key_F2);
        QLineEdit* editor = noteEditor();
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->maxLength(), int(kNoteLength));
        QVERIFY(pane()->visualRect(model()->index(0, kNote)).contains(editor->geometry().center()));
        // Digits, operators, Enter and Esc are the note's while it is edited.
        for (const char* k = "Faktura 12/2026 + 3*4"; *k != '\0'; ++k) QTest::keyClick(editor, *k);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the delegate keeps the text after the key
        QCOMPARE(window->frontend().tapeRows().note(0), std::string("Faktura 12/2026 + 3*4"));
        QCOMPARE(shown(0, kNote), QStringLiteral("Faktura 12/2026 + 3*4"));
        QCOMPARE(heard(0), QStringLiteral("Pozycja 1: 7.99 plus, opis Faktura 12/2026 + 3*4"));
        QCOMPARE(display()->text(), QStringLiteral(" 1"));
        QCOMPARE(model()->rowCount(), rows);
        QVERIFY(pane()->hasFocus());
        QCOMPARE(pane()->currentIndex().row(), 0);
        // Esc drops what was typed, and leaves the pane no more than the editor.
        QTest::keyClick(pane(), Qt::Key_F2);
        editor = noteEditor();
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->text(), QStringLiteral("Faktura 12/2026 + 3*4"));
        QTest::keyClicks(editor, QStringLiteral("zmiana"));
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(window->frontend().tapeRows().note(0), std::string("Faktura 12/2026 + 3*4"));
        QVERIFY(pane()->hasFocus());
        QCOMPARE(display()->text(), QStringLiteral(" 1"));
        QCOMPARE(model()->rowCount(), rows);
        // Through the pane's menu, on the current line; an empty note takes the note away.
        QTest::keyClick(pane(), Qt::Key_Down);
        std::unique_ptr<QMenu> menu(window->tapePaneContextMenu());
        trigger(menu.get(), QStringLiteral("Opis…\tF2"));
        editor = noteEditor();
        QVERIFY(editor != nullptr);
        QVERIFY(pane()->visualRect(model()->index(1, kNote)).contains(editor->geometry().center()));
        QTest::keyClicks(editor, QStringLiteral("  Rabat\t ") + QString(300, QChar('x')));
        QCOMPARE(editor->text().size(), int(kNoteLength));
        QTest::keyClick(editor, Qt::Key_Enter);
        QCoreApplication::processEvents();
        QVERIFY(window->frontend().tapeRows().note(1).starts_with("Rabat"));
        QTest::keyClick(pane(), Qt::Key_F2);
        QVERIFY(noteEditor() != nullptr);
        noteEditor()->clear();
        QTest::keyClick(noteEditor(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(window->frontend().tapeRows().note(1), std::string());
        QCOMPARE(shown(1, kNote), QString());
        QCOMPARE(window->frontend().tapeRows().note(0), std::string("Faktura 12/2026 + 3*4"));
    }

    // A double click on a note edits it; anywhere else on a row, it recalls the row's amount, as
    // Enter does on the current line.
    void aDoubleClickEditsTheNoteOrRecallsTheRow() {
        ctrl(Qt::Key_T);
        addTwoProducts();  // rows: 12 ×, 3 =, 36 *, 36 M+, 5 ×, 4 =, 20 *, 20 M+
        type("7");
        QTest::mouseClick(pane()->viewport(), Qt::LeftButton, {}, centreOf(2, kAmount));
        QTest::mouseDClick(pane()->viewport(), Qt::LeftButton, {}, centreOf(2, kAmount));
        QCOMPARE(display()->text(), QStringLiteral(" 36"));
        QVERIFY(noteEditor() == nullptr);
        // The current cell stays the line's first, whichever was clicked.
        QCOMPARE(pane()->currentIndex(), model()->index(2, 0));
        QTest::mouseClick(pane()->viewport(), Qt::LeftButton, {}, centreOf(1, kNote));
        QTest::mouseDClick(pane()->viewport(), Qt::LeftButton, {}, centreOf(1, kNote));
        QLineEdit* editor = noteEditor();
        QVERIFY(editor != nullptr);
        editor->insert(QStringLiteral("mnożnik"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(window->frontend().tapeRows().note(1), std::string("mnożnik"));
        QCOMPARE(display()->text(), QStringLiteral(" 36"));
        pane()->setFocus();
        pane()->setCurrentIndex(model()->index(6, 0));
        QTest::keyClick(pane(), Qt::Key_Return);
        QCOMPARE(display()->text(), QStringLiteral(" 20"));
        QVERIFY(pane()->hasFocus());
        // Left and right stay on the line; Home and End go to the first and the last.
        QTest::keyClick(pane(), Qt::Key_Right);
        QCOMPARE(pane()->currentIndex(), model()->index(6, 0));
        QTest::keyClick(pane(), Qt::Key_Home);
        QCOMPARE(pane()->currentIndex(), model()->index(0, 0));
        QTest::keyClick(pane(), Qt::Key_End);
        QCOMPARE(pane()->currentIndex(), model()->index(7, 0));
    }

    // At the pane's width when it shows, beside a scroll bar: the widest amount the keys make
    // (15 digits, grouped, with a sign and places), a total's and a VAT row's marks and a note of
    // 20 characters are drawn whole; so would be an amount of 17 digits.
    void theWidestRowIsWholeAtTheDefaultWidth() {
        ctrl(Qt::Key_T);
        QCOMPARE(window->width(), QtWindow::px(kClientWidth) + window->tapePaneLeastWidth());
        for (int i = 0; i < 30; ++i) type("1+");
        type("1234567890123.45");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        type("=");
        ctrl(Qt::Key_B);
        const int total = model()->rowCount() - 4;  // then NETTO, VAT and BRUTTO
        const QString note = QStringLiteral("Zażółć gęślą jaźń ab");
        QCOMPARE(note.size(), 20);
        window->frontend().noteTapeLine(std::size_t(total), note.toStdString());
        QCOMPARE(shown(total, kAmount),
                 QStringLiteral("-1\u00A0234\u00A0567\u00A0890\u00A0093.45"));
        QCOMPARE(shown(total, kSign), QStringLiteral("* n=31"));
        QCOMPARE(shown(total + 2, kSign), QStringLiteral("VAT 23%"));
        auto* seen = new CellsSeen;
        pane()->setStyle(seen);
        pane()->viewport()->grab();
        QVERIFY(pane()->verticalScrollBar()->isVisible());
        for (int line = total - 1; line < model()->rowCount(); ++line) {
            for (const int column : {kNumber, kAmount, kSign, kNote}) {
                QVERIFY(seen->cells.contains({line, column}));
                const QStyleOptionViewItem drawn = seen->cells[{line, column}];
                QCOMPARE(drawn.text, shown(line, column));
                QVERIFY(drawn.rect.right() < pane()->viewport()->width());
                const QRect room =
                    seen->subElementRect(QStyle::SE_ItemViewItemText, &drawn, pane());
                QCOMPARE(drawn.fontMetrics.elidedText(drawn.text, Qt::ElideRight, room.width()),
                         drawn.text);
                if (column == kAmount) {
                    const QString widest =
                        QStringLiteral("123\u00A0456\u00A0789\u00A0012\u00A0345.67");
                    QVERIFY(drawn.fontMetrics.horizontalAdvance(widest) <= room.width());
                }
            }
        }
        pane()->setStyle(nullptr);
        delete seen;
    }

    // A screen reader meets a table whose line is heard once, as the front end says it: by its
    // first cell, the one with the focus, the others having no name of their own; the time is
    // every cell's description.
    void aScreenReaderHearsEachLineOnce() {
        ctrl(Qt::Key_T);
        type("7+");
        clock.now = {2026, 12, 14, 8, 30};
        type("8=");
        window->frontend().noteTapeLine(0, "Faktura 12/2026");
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(pane());
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Taśma"));
        QAccessibleTableInterface* cells = table->tableInterface();
        QVERIFY(cells != nullptr);
        QCOMPARE(cells->rowCount(), 4);
        QCOMPARE(cells->columnCount(), 4);
        QCOMPARE(cells->columnDescription(kAmount), QStringLiteral("Kwota"));
        const QString said[] = {"Pozycja 1: 7 plus, opis Faktura 12/2026", "Dzień 14.12.2026",
                                "Pozycja 2: 8 równa się", "Pozycja 3: 15 suma, pozycji 2"};
        const QString tips[] = {"13.12.2026 14:05", "14.12.2026", "14.12.2026 08:30",
                                "14.12.2026 08:30"};
        for (int line = 0; line < 4; ++line) {
            QAccessibleInterface* first = cells->cellAt(line, 0);
            QCOMPARE(first->role(), QAccessible::Cell);
            QCOMPARE(first->text(QAccessible::Name), said[line]);
            QCOMPARE(first->text(QAccessible::Description), tips[line]);
            // Where a screen reader (or its magnifier) finds the line: within the pane.
            QVERIFY(table->rect().contains(first->rect()));
            for (int column = 1; column < 4; ++column)
                QCOMPARE(cells->cellAt(line, column)->text(QAccessible::Name), QString());
        }
        // The focus is on a line's first cell, wherever the line was clicked.
        QTest::mouseClick(pane()->viewport(), Qt::LeftButton, {}, centreOf(2, kNote));
        QVERIFY(pane()->hasFocus());
        QVERIFY(cells->cellAt(2, 0)->state().focused);
        QVERIFY(!cells->cellAt(2, kNote)->state().focused);
        QVERIFY(cells->cellAt(2, kNote)->state().selected);
    }

    void ctrlCInThePaneCopiesTheSelectedRowsInOrder() {
        ctrl(Qt::Key_T);
        addTwoProducts();
        window->frontend().noteTapeLine(2, "pierwszy");
        pane()->setFocus();
        auto* selection = pane()->selectionModel();
        selection->select(model()->index(6, kAmount),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        selection->select(model()->index(2, 0), QItemSelectionModel::Select);
        QTest::keyClick(pane(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("3\t36\t*\tpierwszy\n7\t20\t*\t\n"));
        // A click and a shift click select the lines between.
        QTest::mouseClick(pane()->viewport(), Qt::LeftButton, {}, centreOf(4, kNote));
        QTest::mouseClick(pane()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          centreOf(5, kSign));
        QTest::keyClick(pane(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("5\t5\t×\t\n6\t4\t=\t\n"));
        // Outside the pane, Ctrl+C copies the number as ever.
        display()->setFocus();
        ctrl(Qt::Key_C);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("20"));
    }

    void thePanesMenuCopiesNotesAndClearsOnlyThePane() {
        ctrl(Qt::Key_T);
        addTwoProducts();
        std::unique_ptr<QMenu> menu(window->tapePaneContextMenu());
        // What changes the rows stands apart from what copies and notes them.
        QCOMPARE(
            menuTexts(menu.get()),
            (QStringList{"Kopiuj\tCtrl+C", "Popraw\tF2", "Usuń pozycję\tDelete",
                         "Wstaw pozycję…\tInsert", "Opis…\tF2", "-", "Drukuj taśmę…\tCtrl+Shift+P",
                         "Zapisz taśmę jako…\tCtrl+Shift+S", "-", "Cofnij\tCtrl+Z", "Ponów\tCtrl+Y",
                         "Wyczyść taśmę", "Nowa sesja", "-", "Poprzednie taśmy…",
                         "Wróć do bieżącej taśmy", "Pamiętaj sesję"}));
        pane()->selectionModel()->select(model()->index(3, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        trigger(menu.get(), QStringLiteral("Kopiuj\tCtrl+C"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4\t36\tM+\t\n"));
        trigger(menu.get(), QStringLiteral("Wyczyść taśmę"));
        QCOMPARE(lines(), QStringList());
        QCOMPARE(display()->text(), QStringLiteral(" 20"));
        ctrl(Qt::Key_R);
        QCOMPARE(display()->text(), QStringLiteral(" 56"));  // the memory stays
        QCOMPARE(lines(), QStringList{"1|56|MR|"});
    }

    // "Wyczyść taśmę" puts the rows away, and Ctrl+Z brings them back to the pane and the
    // session, typed at the keypad or in the pane; "Cofnij" is greyed while there is nothing to
    // take back.
    void ctrlZBringsBackTheTapeCleared() {
        ctrl(Qt::Key_T);
        addTwoProducts();
        const QStringList rows = lines();
        const QString undo = QStringLiteral("Cofnij\tCtrl+Z");
        std::unique_ptr<QMenu> menu(window->tapePaneContextMenu());
        QVERIFY(!item(menu.get(), undo)->isEnabled());
        QVERIFY(!item(menu.get(), QStringLiteral("Wróć do bieżącej taśmy"))->isEnabled());
        for (QWidget* focus : std::initializer_list<QWidget*>{display(), pane()}) {
            menu.reset(window->tapePaneContextMenu());
            trigger(menu.get(), QStringLiteral("Wyczyść taśmę"));
            QCOMPARE(model()->rowCount(), 0);
            QCOMPARE(announced(), QString::fromUtf8(kTapeClearedHeard));
            menu.reset(window->tapePaneContextMenu());
            QVERIFY(item(menu.get(), undo)->isEnabled());
            focus->setFocus();
            ctrl(Qt::Key_Z);
            QCOMPARE(lines(), rows);
            QCOMPARE(window->frontend().tapeRows().size(), std::size_t(rows.size()));
            QCOMPARE(announced(), QString::fromUtf8(kUndoneHeard));
            QCOMPARE(display()->text(), QStringLiteral(" 20"));  // Ctrl+Z typed no digit
        }
        menu.reset(window->tapePaneContextMenu());
        QVERIFY(!item(menu.get(), undo)->isEnabled());
    }

    // Left and right move the pane's current column, within the table and on the same line,
    // which stays the current cell's (a screen reader hears the line by it); the column has the
    // focus frame and is said by its header. A click on a cell makes its column current.
    void leftAndRightMoveTheCurrentColumn() {
        ctrl(Qt::Key_T);
        type("9.99+5=");
        pane()->setFocus();
        pane()->setCurrentIndex(model()->index(1, 0));
        QCOMPARE(window->currentTapeColumn(), std::optional(TapeColumn::Number));
        // (key, column after it)
        const std::pair<Qt::Key, TapeColumn> moves[] = {
            {Qt::Key_Left, TapeColumn::Number}, {Qt::Key_Right, TapeColumn::Amount},
            {Qt::Key_Right, TapeColumn::Sign},  {Qt::Key_Right, TapeColumn::Note},
            {Qt::Key_Right, TapeColumn::Note},  {Qt::Key_Left, TapeColumn::Sign},
        };
        auto* seen = new CellsSeen;
        pane()->setStyle(seen);
        for (const auto& [key, column] : moves) {
            QTest::keyClick(pane(), key);
            QCOMPARE(window->currentTapeColumn(), std::optional(column));
            QCOMPARE(pane()->currentIndex(), model()->index(1, 0));
            QCOMPARE(announced(), model()->headerData(columnOf(column), Qt::Horizontal).toString());
            seen->cells.clear();
            pane()->viewport()->grab();
            for (int c = 0; c < 4; ++c)
                QCOMPARE(bool(seen->cells[{1, c}].state & QStyle::State_HasFocus),
                         c == columnOf(column));
            QVERIFY(!(seen->cells[{0, columnOf(column)}].state & QStyle::State_HasFocus));
        }
        pane()->setStyle(nullptr);
        delete seen;
        QTest::mouseClick(pane()->viewport(), Qt::LeftButton, {}, centreOf(2, kAmount));
        QCOMPARE(window->currentTapeColumn(), std::optional(TapeColumn::Amount));
        QCOMPARE(pane()->currentIndex(), model()->index(2, 0));
    }

    // F2 on a keyed row corrects its amount in the "Kwota" column only; on every other column it
    // writes the note, as before.
    void f2EditsTheAmountInItsColumnAndTheNoteElsewhere() {
        ctrl(Qt::Key_T);
        type("9.99+5=");
        window->frontend().noteTapeLine(0, "Faktura 7");
        for (const int column : {kNumber, kAmount, kSign, kNote}) {
            pane()->setFocus();
            pane()->setCurrentIndex(model()->index(0, 0));
            toColumn(column);
            QTest::keyClick(pane(), Qt::Key_F2);
            QLineEdit* editor = noteEditor();
            QVERIFY(editor != nullptr);
            const bool amount = column == kAmount;
            QCOMPARE(editor->objectName(),
                     amount ? QStringLiteral("kwota") : QStringLiteral("opis"));
            QCOMPARE(editor->accessibleName(),
                     amount ? QStringLiteral("Kwota") : QStringLiteral("Opis"));
            QCOMPARE(editor->text(), amount ? QStringLiteral("9.99") : QStringLiteral("Faktura 7"));
            const int cell = amount ? kAmount : kNote;
            QVERIFY(
                pane()->visualRect(model()->index(0, cell)).contains(editor->geometry().center()));
            QTest::keyClick(editor, Qt::Key_Escape);
            QCoreApplication::processEvents();
            QVERIFY(noteEditor() == nullptr);
            QVERIFY(pane()->hasFocus());
        }
        // A double click on the amount still recalls it: the amount is editable only by F2.
        QVERIFY(!(model()->flags(model()->index(0, kAmount)) & Qt::ItemIsEditable));
        QTest::mouseClick(pane()->viewport(), Qt::LeftButton, {}, centreOf(0, kAmount));
        QTest::mouseDClick(pane()->viewport(), Qt::LeftButton, {}, centreOf(0, kAmount));
        QVERIFY(noteEditor() == nullptr);
        QCOMPARE(display()->text(), QStringLiteral(" 9.99"));
    }

    // Enter in the amount's editor corrects the row, and every row after it follows; the row
    // shows its mark and says what it was, in its tooltip and to a screen reader. Esc, or the
    // focus taken elsewhere, changes nothing.
    void anAmountCorrectedInPlaceRecomputesTheTape() {
        struct Case {
            const char* name;
            Qt::Key key;  // in the editor after the text; Qt::Key_unknown: a click on the display
            QStringList lines;
            QString display;
        };
        const QStringList before{"1|9.99|+|", "2|5|=|", "3|14.99|* n=2|"};
        const Case cases[] = {
            {"Enter", Qt::Key_Return, {"1|✎ 19.99|+|", "2|5|=|", "3|24.99|* n=2|"}, " 24.99"},
            {"Esc", Qt::Key_Escape, before, " 14.99"},
            {"elsewhere", Qt::Key_unknown, before, " 14.99"},
        };
        for (const Case& c : cases) {
            settings.clear();  // the pane hidden at the start, as Ctrl+T finds it
            openWindow();
            ctrl(Qt::Key_T);
            type("9.99+5=");
            QCOMPARE(lines(), before);
            pane()->setFocus();
            pane()->setCurrentIndex(model()->index(0, 0));
            toColumn(kAmount);
            QTest::keyClick(pane(), Qt::Key_F2);
            QLineEdit* editor = amountEditor();
            QVERIFY2(editor != nullptr, c.name);
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("19.99"));
            if (c.key == Qt::Key_unknown)
                QTest::mouseClick(display(), Qt::LeftButton);
            else
                QTest::keyClick(editor, c.key);
            QCoreApplication::processEvents();
            QVERIFY2(noteEditor() == nullptr, c.name);
            QCOMPARE(lines(), c.lines);
            QCOMPARE(display()->text(), c.display);
            if (c.key == Qt::Key_unknown)
                continue;
            // The focus back on the same line, which stays current.
            QVERIFY2(pane()->hasFocus(), c.name);
            QCOMPARE(pane()->currentIndex(), model()->index(0, 0));
        }
        const QString tip = QStringLiteral("było 9.99, 13.12.2026 14:05");
        settings.clear();
        openWindow();
        ctrl(Qt::Key_T);
        type("9.99+5=");
        correct(0, QStringLiteral("19.99"));
        QCOMPARE(announced(), QStringLiteral("Poprawiono, taśma przeliczona: 24.99"));
        QCOMPARE(heard(0), QStringLiteral("Pozycja 1: 19.99 plus, było 9.99"));
        for (int column = 0; column < 4; ++column) {
            QCOMPARE(model()->index(0, column).data(Qt::ToolTipRole).toString(), tip);
            QCOMPARE(model()->index(0, column).data(Qt::AccessibleDescriptionRole).toString(), tip);
        }
        QCOMPARE(model()->index(1, 0).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("13.12.2026 14:05"));
        // The tooltip as the pointer rests on the row.
        const QPoint at = centreOf(0, kNote);
        QHelpEvent rest(QEvent::ToolTip, at, pane()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(pane()->viewport(), &rest);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
        QToolTip::hideText();
        // Corrected again, it was still what it was first; its editor starts without the mark.
        QTest::keyClick(pane(), Qt::Key_F2);
        QVERIFY(amountEditor() != nullptr);
        QCOMPARE(amountEditor()->text(), QStringLiteral("19.99"));
        QTest::keyClick(amountEditor(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        correct(0, QStringLiteral("1000"));
        QCOMPARE(lines(), (QStringList{"1|✎ 1\u00A0000|+|", "2|5|=|", "3|1\u00A0005|* n=2|"}));
        QCOMPARE(model()->index(0, 0).data(Qt::ToolTipRole).toString(), tip);
    }

    // A correction on a long tape keeps the current line and the view where they were; the
    // lines are drawn anew (the tape is a new one).
    void aCorrectionKeepsTheCurrentLineAndTheView() {
        ctrl(Qt::Key_T);
        for (int i = 0; i < 80; ++i) type("1+");
        type("1=");  // the total on line 81
        const int line = 40;
        pane()->setFocus();
        pane()->scrollTo(model()->index(line, 0), QAbstractItemView::PositionAtCenter);
        QTest::mouseClick(pane()->viewport(), Qt::LeftButton, {}, centreOf(line, kAmount));
        const int scrolled = pane()->verticalScrollBar()->value();
        QVERIFY(scrolled > 0);
        QVERIFY(scrolled < pane()->verticalScrollBar()->maximum());
        QSignalSpy reset(model(), &QAbstractItemModel::modelReset);
        QTest::keyClick(pane(), Qt::Key_F2);
        QVERIFY(amountEditor() != nullptr);
        amountEditor()->selectAll();
        QTest::keyClicks(amountEditor(), QStringLiteral("2"));
        QTest::keyClick(amountEditor(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(reset.size(), 1);
        QCOMPARE(shown(line, kAmount), QStringLiteral("✎ 2"));
        QCOMPARE(shown(81, kAmount), QStringLiteral("82"));
        QCOMPARE(pane()->currentIndex(), model()->index(line, 0));
        QVERIFY(pane()->selectionModel()->isRowSelected(line));
        QCOMPARE(pane()->verticalScrollBar()->value(), scrolled);
        QCOMPARE(window->currentTapeColumn(), std::optional(TapeColumn::Amount));
    }

    // Delete in the pane deletes a keyed amount with the key that took it; Insert asks for an
    // amount with its sign and keys it before the row. On a result neither does anything but say
    // why.
    void deleteAndInsertChangeOnlyKeyedRows() {
        struct Case {
            const char* name;
            int line;
            Qt::Key key;
            std::optional<QString> typed;  // into "Wstaw pozycję"; nothing: left
            QStringList lines;
            QString heard;
        };
        const QStringList before{"1|2|+|", "2|3|+|", "3|4|=|", "4|9|* n=3|"};
        const QString notKeyed = QString::fromUtf8(kResultNotCorrectable);
        const Case cases[] = {
            {"delete",
             1,
             Qt::Key_Delete,
             {},
             {"1|2|+|", "2|4|=|", "3|6|* n=2|"},
             "Usunięto pozycję, taśma przeliczona: 6"},
            {"delete a total", 3, Qt::Key_Delete, {}, before, notKeyed},
            {"insert",
             1,
             Qt::Key_Insert,
             QStringLiteral("10"),
             {"1|2|+|", "2|10|+|", "3|3|+|", "4|4|=|", "5|19|* n=4|"},
             "Wstawiono pozycję, taśma przeliczona: 19"},
            {"insert left", 1, Qt::Key_Insert, std::nullopt, before, QStringLiteral("9")},
            {"insert a total", 3, Qt::Key_Insert, QStringLiteral("10"), before, notKeyed},
        };
        InsertAnswer answer;
        for (const Case& c : cases) {
            settings.clear();
            openWindow();
            ctrl(Qt::Key_T);
            type("2+3+4=");
            QCOMPARE(lines(), before);
            answer.seen.clear();
            answer.answers = {c.typed};
            pane()->setFocus();
            pane()->setCurrentIndex(model()->index(c.line, 0));
            QTest::keyClick(pane(), c.key);
            QCoreApplication::processEvents();
            QCOMPARE(lines(), c.lines);
            QCOMPARE(announced(), c.heard);
            QCOMPARE(pane()->currentIndex().row(), c.line);
            const bool asked = c.key == Qt::Key_Insert && c.heard != notKeyed;
            QCOMPARE(answer.seen.size(), std::size_t(asked ? 1 : 0));
        }
    }

    // "Wstaw pozycję": a small box with the prompt, whose line has the focus and is named by
    // it, "OK" the default and "Anuluj"; a minus keys the amount with "−", and a text that is no
    // amount is refused as a paste is, changing nothing.
    void theInsertedAmountIsAskedForInABox() {
        ctrl(Qt::Key_T);
        type("2+3+4=");
        InsertAnswer answer;
        answer.answers = {QStringLiteral("-1"), QStringLiteral("abc")};
        pane()->setFocus();
        pane()->setCurrentIndex(model()->index(2, 0));
        QTest::keyClick(pane(), Qt::Key_Insert);
        QCOMPARE(answer.seen.size(), std::size_t(1));
        const SeenInsert& seen = answer.seen[0];
        QCOMPARE(seen.title, QStringLiteral("Wstaw pozycję"));
        QCOMPARE(seen.prompt,
                 QStringLiteral("Kwota ze znakiem (+ albo −), wpisana przed tą pozycją:"));
        QVERIFY(seen.labelsTheLine);
        QCOMPARE(seen.lineName, seen.prompt);
        QVERIFY(seen.lineFocused);
        QCOMPARE(seen.buttons, (QStringList{"OK", "Anuluj"}));
        QCOMPARE(seen.defaultButton, QStringLiteral("OK"));
        QCOMPARE(shown(2, kAmount), QStringLiteral("1"));
        QCOMPARE(shown(2, kSign), QStringLiteral("−"));
        QCOMPARE(shown(3, kAmount), QStringLiteral("4"));
        // The window active again, as a window manager makes it when a box closes: the focus
        // is back in the pane, on the same line, now the row inserted.
        QApplication::setActiveWindow(window.get());
        QVERIFY(pane()->hasFocus());
        QCOMPARE(pane()->currentIndex(), model()->index(2, 0));
        const QStringList inserted = lines();
        QTest::keyClick(pane(), Qt::Key_Insert);
        QCOMPARE(answer.seen.size(), std::size_t(2));
        QCOMPARE(lines(), inserted);
        QCOMPARE(announced(), QStringLiteral("To nie jest kwota"));
    }

    // Ctrl+Z takes a correction back and Ctrl+Y does it again, in the pane or at the keypad.
    void ctrlZUndoesACorrectionAndCtrlYRedoesIt() {
        ctrl(Qt::Key_T);
        type("9.99+5=");
        const QStringList before = lines();
        correct(0, QStringLiteral("19.99"));
        const QStringList corrected = lines();
        QCOMPARE(corrected.front(), QStringLiteral("1|✎ 19.99|+|"));
        // (where the keys are typed, key, lines, display, heard)
        struct Step {
            bool inThePane;
            Qt::Key key;
            QStringList lines;
            QString display;
            const char* heard;
        };
        const Step steps[] = {
            {true, Qt::Key_Z, before, " 14.99", kUndoneHeard},
            {true, Qt::Key_Y, corrected, " 24.99", kRedoneHeard},
            {false, Qt::Key_Z, before, " 14.99", kUndoneHeard},
            {false, Qt::Key_Y, corrected, " 24.99", kRedoneHeard},
        };
        for (const Step& step : steps) {
            if (step.inThePane)
                pane()->setFocus();
            else
                display()->setFocus();
            ctrl(step.key);
            QCOMPARE(lines(), step.lines);
            QCOMPARE(display()->text(), step.display);
            QCOMPARE(announced(), QString::fromUtf8(step.heard));
        }
        QCOMPARE(pane()->currentIndex(), model()->index(0, 0));
    }

    // A correction that would make a later key fail is refused with a box that says which row,
    // and nothing changes.
    void aRefusedCorrectionShowsTheBoxAndChangesNothing() {
        ctrl(Qt::Key_T);
        type("100/4=");
        const QStringList before = lines();
        rachomat::test::AutoAnswer answer;
        correct(1, QStringLiteral("0"));
        QCOMPARE(answer.boxes.size(), std::size_t(1));
        QVERIFY2(answer.boxes[0].text.startsWith(QStringLiteral("Dzielenie przez zero")),
                 qPrintable(answer.boxes[0].text));
        QVERIFY2(answer.boxes[0].text.endsWith(
                     "\nKorekta nie została wprowadzona: tak skończyłaby się pozycja 2."),
                 qPrintable(answer.boxes[0].text));
        QCOMPARE(lines(), before);
        QCOMPARE(display()->text(), QStringLiteral(" 25"));
        QCOMPARE(window->frontend().tapeRows().size(), std::size_t(3));
        backToTheDisplay();
        ctrl(Qt::Key_Z);  // nothing to take back
        QCOMPARE(lines(), before);
    }

    // "Popraw", "Usuń pozycję" and "Wstaw pozycję…" can be chosen only on a keyed row; "Popraw"
    // from the menu corrects the amount whichever cell was clicked.
    void thePanesMenuCorrectsOnlyKeyedRows() {
        ctrl(Qt::Key_T);
        type("9.99+5=");
        const QStringList items{"Popraw\tF2", "Usuń pozycję\tDelete", "Wstaw pozycję…\tInsert"};
        // (line, whether its row was keyed)
        const std::pair<int, bool> rows[] = {{0, true}, {1, true}, {2, false}};
        for (const auto& [line, keyed] : rows) {
            pane()->setCurrentIndex(model()->index(line, 0));
            std::unique_ptr<QMenu> menu(window->tapePaneContextMenu());
            for (const QString& text : items) {
                QVERIFY2(item(menu.get(), text) != nullptr, qPrintable(text));
                QCOMPARE(item(menu.get(), text)->isEnabled(), keyed);
            }
            QVERIFY(item(menu.get(), QStringLiteral("Opis…\tF2"))->isEnabled());
        }
        pane()->setFocus();
        QTest::mouseClick(pane()->viewport(), Qt::LeftButton, {}, centreOf(0, kNote));
        QCOMPARE(window->currentTapeColumn(), std::optional(TapeColumn::Note));
        std::unique_ptr<QMenu> menu(window->tapePaneContextMenu());
        trigger(menu.get(), QStringLiteral("Popraw\tF2"));
        QVERIFY(amountEditor() != nullptr);
        amountEditor()->end(false);
        QTest::keyClicks(amountEditor(), QStringLiteral("1"));
        QTest::keyClick(amountEditor(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(lines(), (QStringList{"1|✎ 9.991|+|", "2|5|=|", "3|14.991|* n=2|"}));
        // On a total, F2 on the amount opens no editor, and says why.
        pane()->setCurrentIndex(model()->index(2, 0));
        QTest::keyClick(pane(), Qt::Key_F2);
        QVERIFY(noteEditor() == nullptr);
        QCOMPARE(announced(), QString::fromUtf8(kResultNotCorrectable));
    }

    // "Nowa sesja" keeps the tape as a day of "Poprzednie taśmy…", listed with its date, rows
    // and GT; opened (Enter, or a double click), it stands read-only in the pane's place under
    // its title, and "Wróć do bieżącej taśmy" brings back the session's tape.
    void aKeptDayOpensReadOnlyInThePanesPlace() {
        settings.keepSession(true);
        openWindow();
        ctrl(Qt::Key_T);
        const QRect placed = pane()->geometry();
        type("2+3=4*5=");
        window->frontend().noteTapeLine(0, "Faktura 7");
        const QStringList day = lines();
        std::unique_ptr<QMenu> menu(window->windowContextMenu());
        trigger(menu.get(), QStringLiteral("Nowa sesja"));
        type("9+");
        const QStringList today = lines();
        QCOMPARE(today, QStringList{"1|9|+|"});
        QLabel* title = window->tapePaneTitle();
        QVERIFY(!title->isVisible());

        DaysAnswer days;
        days.steps = {{-1, Qt::Key_Return}};
        menu.reset(window->windowContextMenu());
        trigger(menu.get(), QStringLiteral("Poprzednie taśmy…"));
        QCOMPARE(days.seen.size(), std::size_t(1));
        const SeenDays& seen = days.seen[0];
        QCOMPARE(seen.title, QStringLiteral("Poprzednie taśmy"));
        QCOMPARE(seen.headers, (QStringList{"Dzień", "Pozycje", "GT", "Uwagi"}));
        QCOMPARE(seen.aligned, QStringLiteral("LRRL"));
        QCOMPARE(seen.lines, QStringList{"13.12.2026|6|25|"});
        QCOMPARE(seen.heard, QStringList{"13.12.2026: pozycji 6, GT 25"});
        QCOMPARE(seen.named, QStringList{});
        QCOMPARE(seen.current, 0);
        QVERIFY(seen.listFocused);
        QCOMPARE(seen.enabled, (QStringList{"Otwórz", "Usuń", "Zamknij"}));
        QCOMPARE(seen.defaultButton, QStringLiteral("Otwórz"));
        QVERIFY(!seen.stayedOpen);

        // The day in the pane, under its title, which names the list too.
        const QString dayTitle = QStringLiteral("Taśma z dnia 13.12.2026, tylko do odczytu");
        QCOMPARE(lines(), day);
        QVERIFY(title->isVisible());
        QCOMPARE(title->text(), dayTitle);
        QCOMPARE(pane()->accessibleName(), dayTitle);
        QCOMPARE(title->geometry().left(), placed.left());
        QVERIFY(title->geometry().bottom() < pane()->geometry().top());
        QCOMPARE(pane()->geometry().bottom(), placed.bottom());
        // Read-only: neither F2 nor a double click on a note opens its editor.
        backToTheDisplay();
        pane()->setFocus();
        QVERIFY(pane()->hasFocus());
        pane()->setCurrentIndex(model()->index(0, 0));
        QTest::keyClick(pane(), Qt::Key_F2);
        QVERIFY(noteEditor() == nullptr);
        // Nor is an amount of it corrected or deleted.
        toColumn(kAmount);
        QTest::keyClick(pane(), Qt::Key_F2);
        QVERIFY(noteEditor() == nullptr);
        QTest::keyClick(pane(), Qt::Key_Delete);
        QCOMPARE(lines(), day);
        QTest::mouseClick(pane()->viewport(), Qt::LeftButton, {}, centreOf(1, kNote));
        QTest::mouseDClick(pane()->viewport(), Qt::LeftButton, {}, centreOf(1, kNote));
        QVERIFY(noteEditor() == nullptr);
        QCOMPARE(lines(), day);

        menu.reset(window->tapePaneContextMenu());
        trigger(menu.get(), QStringLiteral("Wróć do bieżącej taśmy"));
        QCOMPARE(lines(), today);
        QVERIFY(!title->isVisible());
        QCOMPARE(pane()->accessibleName(), QStringLiteral("Taśma"));
        QCOMPARE(pane()->geometry(), placed);
        // A double click on the day's line opens it as well.
        days.steps = {{0, Qt::Key_unknown}};
        QVERIFY(window->frontend().perform(actionOf(WindowAction::KeptDays)));
        QCOMPARE(days.seen.size(), std::size_t(2));
        QCOMPARE(lines(), day);
        QVERIFY(title->isVisible());
    }

    // Without days the dialog says so, and only closes. A damaged day's file is listed but never
    // opened (Enter leaves the dialog open); Delete asks before it removes a day, and the list
    // comes back without it; Ctrl+Z brings the day back.
    void keptDaysAreRemovedAfterAQuestionAndADamagedOneNeverOpens() {
        settings.keepSession(true);
        openWindow();
        DaysAnswer days;
        days.steps = {{-1, Qt::Key_Return}};
        QVERIFY(window->frontend().perform(actionOf(WindowAction::KeptDays)));
        QCOMPARE(days.seen.size(), std::size_t(1));
        QCOMPARE(days.seen[0].lines, QStringList());
        QCOMPARE(days.seen[0].instead, QStringLiteral("Nie ma zachowanych taśm"));
        QCOMPARE(days.seen[0].enabled, QStringList{"Zamknij"});
        QCOMPARE(days.seen[0].defaultButton, QStringLiteral("Zamknij"));
        QVERIFY(!days.seen[0].stayedOpen);

        backToTheDisplay();  // the dialog had the focus
        type("2+3=");
        window->frontend().run(Command::NewSession);
        const QDir folder = QFileInfo(settings.sessionFile()).dir();
        QFile damaged(folder.filePath(QStringLiteral("day-2026-12-14.txt")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("to nie jest taśma\n\x01\x02");
        damaged.close();

        rachomat::test::AutoAnswer answer;  // "Tak" to the question
        days.seen.clear();
        days.steps = {{0, Qt::Key_Return}, {1, Qt::Key_Delete}, {-1, Qt::Key_Escape}};
        QVERIFY(window->frontend().perform(actionOf(WindowAction::KeptDays)));
        QCOMPARE(days.seen.size(), std::size_t(3));
        const QString broken = QStringLiteral("14.12.2026|||uszkodzona, nie do otwarcia");
        QCOMPARE(days.seen[0].lines, (QStringList{broken, "13.12.2026|3|5|"}));
        QCOMPARE(days.seen[0].heard, (QStringList{"14.12.2026: taśma uszkodzona, nie do otwarcia",
                                                  "13.12.2026: pozycji 3, GT 5"}));
        QCOMPARE(days.seen[0].named, QStringList{});
        QCOMPARE(days.seen[0].enabled, (QStringList{"Usuń", "Zamknij"}));
        QVERIFY(days.seen[0].stayedOpen);
        QCOMPARE(days.seen[1].enabled, (QStringList{"Otwórz", "Usuń", "Zamknij"}));
        QVERIFY(!days.seen[1].stayedOpen);
        // Asked once, then the list again without the day.
        QCOMPARE(answer.boxes.size(), std::size_t(1));
        QVERIFY(answer.boxes[0].text.startsWith(QStringLiteral("Usunąć taśmę z dnia 13.12.2026")));
        QCOMPARE(answer.boxes[0].buttons, (QStringList{"Tak", "Nie"}));
        QCOMPARE(days.seen[2].lines, QStringList{broken});
        QCOMPARE(days.seen[2].current, 0);
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("day-2026-12-13.txt"))));
        QCOMPARE(lines(), QStringList());  // nothing opened

        backToTheDisplay();
        ctrl(Qt::Key_Z);
        days.seen.clear();
        QVERIFY(window->frontend().perform(actionOf(WindowAction::KeptDays)));
        QCOMPARE(days.seen.size(), std::size_t(1));
        QCOMPARE(days.seen[0].lines, (QStringList{broken, "13.12.2026|3|5|"}));
    }

    void theWindowsMenuTogglesThePaneAndRunsTheMemory() {
        std::unique_ptr<QMenu> menu(window->windowContextMenu());
        QCOMPARE(menuTexts(menu.get()), (QStringList{"Pokaż taśmę\tCtrl+T",
                                                     "-",
                                                     "Zapamiętaj liczbę (MS)\tCtrl+M",
                                                     "Dodaj do pamięci (M+)\tCtrl+P",
                                                     "Odejmij od pamięci (M-)\tCtrl+Q",
                                                     "Przywołaj pamięć (MR)\tCtrl+R",
                                                     "Wyczyść pamięć (MC)\tCtrl+L",
                                                     "-",
                                                     "Wyczyść GT",
                                                     "+VAT (brutto)\tCtrl+B",
                                                     "\u2212VAT (netto)\tCtrl+N",
                                                     "-",
                                                     "Miejsca po przecinku",
                                                     "Zaokrąglanie",
                                                     "Stawka VAT",
                                                     "-",
                                                     "Logika",
                                                     "-",
                                                     "Podsuma\tCtrl+Enter",
                                                     "-",
                                                     "Drukuj taśmę…\tCtrl+Shift+P",
                                                     "Zapisz taśmę jako…\tCtrl+Shift+S",
                                                     "-",
                                                     "Cofnij\tCtrl+Z",
                                                     "Ponów\tCtrl+Y",
                                                     "Nowa sesja",
                                                     "-",
                                                     "Poprzednie taśmy…",
                                                     "Wróć do bieżącej taśmy",
                                                     "Pamiętaj sesję"}));
        trigger(menu.get(), QStringLiteral("Pokaż taśmę\tCtrl+T"));
        QVERIFY(pane()->isVisible());
        type("9");
        trigger(menu.get(), QStringLiteral("Zapamiętaj liczbę (MS)\tCtrl+M"));
        QCOMPARE(window->findChild<QLabel*>("pamiec")->accessibleDescription(),
                 QStringLiteral("Pamięć M: 9"));
        menu.reset(window->windowContextMenu());
        QCOMPARE(menu->actions().front()->text(), QStringLiteral("Ukryj taśmę\tCtrl+T"));
        // A right click beside the keys opens it (closed at once, so nothing waits on it).
        QTimer::singleShot(0, [] {
            if (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                open->close();
        });
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2),
                                window->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(window->widget(Control::przycisk7), &click);
        QVERIFY(pane()->isVisible());
    }

    void tabAndF6ReachThePaneAndEscReturnsToTheKeypad() {
        ctrl(Qt::Key_T);
        type("4*2=");
        QTest::keyClick(display(), Qt::Key_F6);
        QVERIFY(pane()->hasFocus());
        QCOMPARE(pane()->currentIndex(), model()->index(2, 0));  // the newest line
        QTest::keyClick(pane(), Qt::Key_F6);
        QVERIFY(display()->hasFocus());
        QTest::keyClick(display(), Qt::Key_F6);
        QTest::keyClick(pane(), Qt::Key_Escape);
        QVERIFY(display()->hasFocus());
        QCOMPARE(display()->text(), QStringLiteral(" 8"));  // Esc did not clear the number
        bool reached = false;
        for (int i = 0; i < 60 && !reached; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached = pane()->hasFocus();
        }
        QVERIFY(reached);
    }

    // The pane's outer edge drags it wider, and the window with it, up to the screen's width;
    // never narrower than at first. The width is kept for the next window.
    void draggingThePanesEdgeWidensItAndTheWidthIsKept() {
        ctrl(Qt::Key_T);
        QWidget* edge = window->tapePaneEdge();
        QVERIFY(edge->isVisible());
        QCOMPARE(edge->geometry().right(), window->width() - 1);
        QCOMPARE(QAccessible::queryAccessibleInterface(edge)->role(), QAccessible::Grip);
        const int paneWidth = window->width() - QtWindow::px(kClientWidth);
        QCOMPARE(paneWidth, window->tapePaneLeastWidth());
        QVERIFY2(window->tapePaneMostWidth() >= paneWidth + 200,
                 "the screen is too narrow to widen the pane (see tests/CMakeLists.txt)");
        const auto drag = [&](int by) {
            const QPoint at(edge->width() / 2, edge->height() / 2);
            QTest::mousePress(edge, Qt::LeftButton, {}, at);
            const int before = window->width();
            // The edge moves with the window: where the pointer is, it is at the edge's `at`.
            QTest::mouseMove(edge, at + QPoint(by, 0));
            const int during = window->width();
            QTest::mouseRelease(edge, Qt::LeftButton, {}, at + QPoint(before - during + by, 0));
        };
        drag(150);
        QCOMPARE(window->width(), QtWindow::px(kClientWidth) + paneWidth + 150);
        QCOMPARE(window->minimumWidth(), window->maximumWidth());
        QCOMPARE(pane()->geometry().right(), edge->geometry().left() - 1);
        QCOMPARE(edge->geometry().right(), window->width() - 1);
        const QSettings kept(QString::fromUtf8(kSettingsOrganization),
                             QString::fromUtf8(kSettingsApplication));
        QCOMPARE(kept.value(QString::fromUtf8(kTapePaneWidthSetting)).toInt(),
                 (paneWidth + 150) * kTwipsPerPixel);
        drag(-30);
        const int dragged = paneWidth + 120;
        QCOMPARE(window->width(), QtWindow::px(kClientWidth) + dragged);
        // Hidden and shown again, and in the next window, the pane has the width it was given.
        ctrl(Qt::Key_T);
        QCOMPARE(window->width(), QtWindow::px(kClientWidth));
        ctrl(Qt::Key_T);
        QCOMPARE(window->width(), QtWindow::px(kClientWidth) + dragged);
        openWindow();
        edge = window->tapePaneEdge();
        QVERIFY(pane()->isVisible());
        QCOMPARE(window->width(), QtWindow::px(kClientWidth) + dragged);
        QCOMPARE(pane()->width(), edge->geometry().left() - QtWindow::px(kClientWidth));
        // No narrower than at first, however far it is dragged back.
        drag(-1000);
        QCOMPARE(window->width(), QtWindow::px(kClientWidth) + paneWidth);
        QCOMPARE(QSettings(QString::fromUtf8(kSettingsOrganization),
                           QString::fromUtf8(kSettingsApplication))
                     .value(QString::fromUtf8(kTapePaneWidthSetting))
                     .toInt(),
                 tapePaneWidthKept(paneWidth * kTwipsPerPixel));
        // And no wider than the screen.
        drag(100000);
        QCOMPARE(window->width(), QtWindow::px(kClientWidth) + window->tapePaneMostWidth());
        QVERIFY(window->frameGeometry().width() <= window->screen()->availableGeometry().width());
    }

    void theCalculatorsKeysWorkInThePane() {
        ctrl(Qt::Key_T);
        type("3+4");
        pane()->setFocus();
        type("+5=");
        QCOMPARE(display()->text(), QStringLiteral(" 12"));
        QTest::keyClick(pane(), Qt::Key_Up);
        QVERIFY(pane()->currentIndex().isValid());
        ctrl(Qt::Key_M);
        QCOMPARE(window->findChild<QLabel*>("pamiec")->accessibleDescription(),
                 QStringLiteral("Pamięć M: 12"));
        ctrl(Qt::Key_T);
        QVERIFY(!pane()->isVisible());
        QVERIFY(window->widget(Control::wyswietlacz)->hasFocus());
    }

    // The pages the front end made, drawn on a PDF printer as the print dialog's choice of a
    // file would have it, and read back as text: the header and the rows in their columns.
    void printedPagesReadBackFromThePdf() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        addTwoProducts();
        const std::vector<PrintPage> pages =
            window->frontend().printPages({}, LocalTime{2026, 12, 13, 9, 15});
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("taśma.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        QtWindow::preparePrinter(printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
        for (double m : {margins.left(), margins.top(), margins.right(), margins.bottom()})
            QVERIFY(m >= kPrintMarginMillimetres);
        QCOMPARE(printer.printRange(), QPrinter::AllPages);
        // Two pages: the second starts with its own header.
        std::vector<PrintPage> two = pages;
        two.push_back(pages[0]);
        two[1][1] = "strona 2 z 2";
        QVERIFY(QtWindow::printPages(printer, two));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
        QVERIFY2(text.waitForFinished(60000), "pdftotext did not run");
        QCOMPARE(text.exitCode(), 0);
        const QStringList read = QString::fromUtf8(text.readAllStandardOutput()).split(QChar('\f'));
        QCOMPARE(read.size(), 3);  // each page ends with a form feed
        const QStringList first = read[0].split('\n');
        // pdftotext keeps the columns with blanks of its own: compared without them.
        const auto squeezed = [](const QString& line) { return line.simplified(); };
        // Line by line as the front end wrote them: the header, then a row a line.
        const PrintPage& page = pages[0];
        QCOMPARE(page.size(), std::size_t(kPrintHeaderLines + 8));
        for (std::size_t i = 0; i < page.size(); ++i)
            QCOMPARE(squeezed(first[int(i)]), squeezed(QString::fromStdString(page[i])));
        QVERIFY(first[0].startsWith(QStringLiteral("Rachomat — taśma")));
        // The amounts' last digits stand one above another.
        const QRegularExpression amount(QStringLiteral(R"(^\s*\d+\s+\S+)"));
        QSet<qsizetype> ends;
        for (std::size_t i = kPrintHeaderLines; i < page.size(); ++i)
            ends.insert(amount.match(first[int(i)]).capturedEnd());
        QCOMPARE(ends.size(), 1);
        QVERIFY(*ends.begin() > 0);
        QVERIFY(read[1].contains(QStringLiteral("strona 2 z 2")));
        QVERIFY(read[1].contains(QStringLiteral("Rachomat — taśma")));
        // Every word at least the margin from the paper's edges (points: 72 to the inch).
        QProcess boxes;
        boxes.start(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"});
        QVERIFY2(boxes.waitForFinished(60000), "pdftotext did not run");
        const QString html = QString::fromUtf8(boxes.readAllStandardOutput());
        const QRegularExpression pageSize(R"re(<page width="([\d.]+)" height="([\d.]+)")re");
        const QRegularExpressionMatch paper = pageSize.match(html);
        QVERIFY(paper.hasMatch());
        const double margin = kPrintMarginMillimetres / 25.4 * 72 - 0.5;
        const QRegularExpression word(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)")re");
        int words = 0;
        for (auto it = word.globalMatch(html); it.hasNext(); ++words) {
            const QRegularExpressionMatch w = it.next();
            QVERIFY2(w.captured(1).toDouble() >= margin && w.captured(2).toDouble() >= margin &&
                         w.captured(3).toDouble() <= paper.captured(1).toDouble() - margin &&
                         w.captured(4).toDouble() <= paper.captured(2).toDouble() - margin,
                     qPrintable(w.captured(0)));
        }
        QVERIFY(words > 20);
    }

    // "Zapisz taśmę jako…" from the pane's menu: the save dialog with CSV and TXT, and the file
    // in the format its name asks for; a name without one gets the filter's.
    void saveTapeAsWritesTheFileChosen() {
        ctrl(Qt::Key_T);
        addTwoProducts();
        QTemporaryDir dir;
        rachomat::test::AutoAnswer answer;
        // The file in the format its name asks for, the rows as the front end writes them.
        const std::pair<QString, TapeFileFormat> cases[] = {
            {dir.filePath(QStringLiteral("taśma.csv")), TapeFileFormat::Csv},
            {dir.filePath(QStringLiteral("bez rozszerzenia")), TapeFileFormat::Csv},
            {dir.filePath(QStringLiteral("taśma.txt")), TapeFileFormat::Text},
        };
        const Frontend& front = window->frontend();
        for (const auto& [path, format] : cases) {
            answer.file = path;
            std::unique_ptr<QMenu> menu(window->tapePaneContextMenu());
            trigger(menu.get(), QStringLiteral("Zapisz taśmę jako…\tCtrl+Shift+S"));
            QCOMPARE(answer.lastDialog.objectName, QStringLiteral("ZapiszTasme"));
            QCOMPARE(answer.lastDialog.acceptMode, QFileDialog::AcceptSave);
            QVERIFY(answer.lastDialog.asksBeforeOverwriting);
            QCOMPARE(answer.lastDialog.nameFilters,
                     (QStringList{"CSV, arkusz kalkulacyjny (*.csv)", "Tekst (*.txt)"}));
            // The name proposed is dated today, in the documents folder where there is one.
            const QFileInfo proposed(answer.lastDialog.proposedFile);
            QCOMPARE(
                proposed.fileName(),
                "taśma-" + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + ".csv");
            const QString documents =
                QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            if (QDir(documents).exists())
                QCOMPARE(proposed.absolutePath(), QDir(documents).absolutePath());
            const QString written = path.endsWith(QStringLiteral("rozszerzenia"))
                                        ? path + QStringLiteral(".csv")
                                        : path;
            QFile file(written);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(written));
            const QByteArray bytes = file.readAll();
            QCOMPARE(bytes, QByteArray::fromStdString(tapeFile(allRows(front.tapeRows()), format,
                                                               screenFormats(front.screen()))));
            QCOMPARE(bytes.startsWith("\xEF\xBB\xBFLp.;"), format == TapeFileFormat::Csv);
        }
        QVERIFY(answer.boxes.empty());
        // Ctrl+Shift+S anywhere in the window opens the same dialog; left, nothing is written.
        answer.file.reset();
        const int dialogs = answer.dialogs;
        display()->setFocus();
        QTest::keyClick(display(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(answer.dialogs, dialogs + 1);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    }
};

QTEST_MAIN(TapePaneTest)
#include "tape_pane_test.moc"
