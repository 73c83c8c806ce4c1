#include <QAccessible>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "frontend/layout.h"
#include "frontend/presentation.h"
#include "frontend/printout.h"
#include "qt/qt_window.h"
#include "tests/auto_answer.h"

// The tape on screen in the real window: the pane shown and hidden, its rows, recalled, copied
// and cleared, reached from the keyboard; and the memory's indicator and menu.
using namespace rachomat;
using rachomat::test::TestSettings;

namespace {

// The view's style, which records each row as the view asks it to draw one: its text, where,
// and how a text too wide is to be cut.
class RowsSeen : public QProxyStyle {
  public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            item != nullptr && element == CE_ItemViewItem)
            rows[item->index.row()] = *item;
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    mutable QMap<int, QStyleOptionViewItem> rows;
};

}  // namespace

class TapePaneTest : public QObject {
    Q_OBJECT

    TestSettings settings;  // before the first window
    std::unique_ptr<QtWindow> window;

    QListView* pane() const { return window->tapePane(); }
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
    QStringList rows() const {
        QStringList texts;
        const QAbstractItemModel* model = pane()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 0).data().toString();
        return texts;
    }
    void openWindow() {
        window = std::make_unique<QtWindow>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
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

  private slots:
    void init() {
        settings.clear();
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
        QCOMPARE(window->width(), width + QtWindow::px(kTapePaneWidth));
        QCOMPARE(window->minimumWidth(), window->maximumWidth());
        QVERIFY(pane()->geometry().left() >= QtWindow::px(kClientWidth));
        QCOMPARE(pane()->accessibleName(), QStringLiteral("Taśma"));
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
        QCOMPARE(window->width(), QtWindow::px(kClientWidth) + QtWindow::px(kTapePaneWidth));
        ctrl(Qt::Key_T);
        openWindow();
        QVERIFY(!pane()->isVisible());
    }

    void rowsAppearAsStepsHappenAndStartEmpty() {
        QCOMPARE(rows(), QStringList());
        ctrl(Qt::Key_T);
        QSignalSpy inserted(pane()->model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(pane()->model(), &QAbstractItemModel::modelReset);
        type("12*3");
        ctrl(Qt::Key_P);
        QCOMPARE(rows(), (QStringList{" 12 *  3 =  36", "M+  36 =  36"}));
        // M+ ended the product and added to the memory: both rows in one insert at the end.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.front().at(1).toInt(), 0);
        QCOMPARE(inserted.front().at(2).toInt(), 1);
        type("*2=");
        QCOMPARE(inserted.size(), 2);
        QCOMPARE(inserted.back().at(1).toInt(), 2);
        QCOMPARE(inserted.back().at(2).toInt(), 2);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(pane()->model()->index(1, 0).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("M+  36 =  36"));
        openWindow();
        QCOMPARE(rows(), QStringList());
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

    void aDoubleClickOrEnterOnARowRecallsItsNumber() {
        ctrl(Qt::Key_T);
        addTwoProducts();  // rows: 12*3, M+ 36, 5*4, M+ 20
        type("7");
        const QModelIndex first = pane()->model()->index(0, 0);
        const QPoint at = pane()->visualRect(first).center();
        QTest::mouseClick(pane()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(pane()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(display()->text(), QStringLiteral(" 36"));
        pane()->setFocus();
        pane()->setCurrentIndex(pane()->model()->index(2, 0));
        QTest::keyClick(pane(), Qt::Key_Return);
        QCOMPARE(display()->text(), QStringLiteral(" 20"));
        QVERIFY(pane()->hasFocus());
    }

    void ctrlCInThePaneCopiesTheSelectedRowsInOrder() {
        ctrl(Qt::Key_T);
        addTwoProducts();
        pane()->setFocus();
        auto* selection = pane()->selectionModel();
        selection->select(pane()->model()->index(2, 0), QItemSelectionModel::Select);
        selection->select(pane()->model()->index(0, 0), QItemSelectionModel::Select);
        QCOMPARE(pane()->selectionMode(), QAbstractItemView::ExtendedSelection);
        QTest::keyClick(pane(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral(" 12 *  3 =  36\t36\n 5 *  4 =  20\t20\n"));
        // Outside the pane, Ctrl+C copies the number as ever.
        display()->setFocus();
        ctrl(Qt::Key_C);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("20"));
    }

    void thePanesMenuCopiesAndClearsOnlyThePane() {
        ctrl(Qt::Key_T);
        addTwoProducts();
        std::unique_ptr<QMenu> menu(window->tapePaneContextMenu());
        QCOMPARE(
            menuTexts(menu.get()),
            (QStringList{"Kopiuj\tCtrl+C", "Wyczyść taśmę", "Drukuj taśmę…\tCtrl+Shift+P",
                         "Zapisz taśmę jako…\tCtrl+Shift+S", "-", "Nowa sesja", "Pamiętaj sesję"}));
        pane()->selectionModel()->select(pane()->model()->index(1, 0), QItemSelectionModel::Select);
        trigger(menu.get(), QStringLiteral("Kopiuj\tCtrl+C"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("M+  36 =  36\t36\n"));
        trigger(menu.get(), QStringLiteral("Wyczyść taśmę"));
        QCOMPARE(rows(), QStringList());
        QCOMPARE(display()->text(), QStringLiteral(" 20"));
        ctrl(Qt::Key_R);
        QCOMPARE(display()->text(), QStringLiteral(" 56"));  // the memory stays
        QCOMPARE(rows().size(), 1);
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
                                                     "Nowa sesja",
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
        QCOMPARE(pane()->currentIndex().row(), 0);  // the newest row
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

    // The row's result is at its end: the row is cut in the middle as it is drawn, and whole in
    // its tooltip and in what a screen reader hears.
    void aLongRowIsCutInTheMiddleAndWholeInItsTooltipAndName() {
        // Long rows made while the pane is hidden and after it shows, and a short one.
        type("999.38/1.23=");
        ctrl(Qt::Key_T);
        type("2+3=");
        type("999.38/1.24=");
        QVERIFY(rows().at(2).endsWith(display()->text().trimmed()));
        auto* seen = new RowsSeen;
        pane()->setStyle(seen);
        pane()->viewport()->grab();
        for (const int row : {0, 2}) {
            const QString longRow = rows().at(row);
            QVERIFY2(QFontMetrics(pane()->font()).horizontalAdvance(longRow) >
                         pane()->viewport()->width(),
                     qPrintable(longRow));
            QVERIFY(seen->rows.contains(row));
            const QStyleOptionViewItem drawn = seen->rows[row];
            QCOMPARE(drawn.text, longRow);
            QCOMPARE(drawn.textElideMode, Qt::ElideMiddle);
            // Laid out in the pane's width, not as wide as the text, so that the cut is made.
            QVERIFY(drawn.rect.right() < pane()->viewport()->width());
            const QRect room = seen->subElementRect(QStyle::SE_ItemViewItemText, &drawn, pane());
            const QString shown =
                drawn.fontMetrics.elidedText(drawn.text, drawn.textElideMode, room.width());
            QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
            QVERIFY2(shown.startsWith(longRow.left(3)) && shown.endsWith(longRow.right(3)),
                     qPrintable(shown));
        }
        // A row that fits is drawn whole.
        const QStyleOptionViewItem fits = seen->rows[1];
        QCOMPARE(fits.text, rows().at(1));
        const QRect room = seen->subElementRect(QStyle::SE_ItemViewItemText, &fits, pane());
        QCOMPARE(fits.fontMetrics.elidedText(fits.text, Qt::ElideMiddle, room.width()),
                 rows().at(1));
        pane()->setStyle(nullptr);
        delete seen;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(pane());
        QCOMPARE(list->childCount(), 3);
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(pane()->model()->index(row, 0).data(Qt::ToolTipRole).toString(),
                     rows().at(row));
            QCOMPARE(list->child(row)->text(QAccessible::Name), rows().at(row));
            // Where a screen reader (or its magnifier) finds the row: within the pane.
            QVERIFY(list->rect().contains(list->child(row)->rect()));
        }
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
        QCOMPARE(paneWidth, QtWindow::px(kTapePaneWidth));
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
                 QtWindow::px(kTapePaneWidth) * kTwipsPerPixel + 150 * kTwipsPerPixel);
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
                 0);
        // And no wider than the screen.
        drag(100000);
        QCOMPARE(window->width(), QtWindow::px(kClientWidth) + window->tapePaneMostWidth());
        QVERIFY(window->frameGeometry().width() <= window->screen()->availableGeometry().width());
    }

    void theCalculatorsKeysWorkInThePane() {
        ctrl(Qt::Key_T);
        type("3+4");
        pane()->setFocus();
        type("+5");
        QTest::keyClick(pane(), Qt::Key_Return);  // no row is current: equals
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
            window->frontend().printPages({}, PrintTime{2026, 12, 13, 9, 15});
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
        QCOMPARE(squeezed(first[0]), QStringLiteral("Rachomat — taśma 13.12.2026 09:15"));
        QCOMPARE(squeezed(first[1]), QStringLiteral("Miejsca po przecinku: F, zaokrąglanie 5/4, "
                                                    "stawka VAT 23% strona 1 z 1"));
        QCOMPARE(squeezed(first[2]), QStringLiteral("Lp. Wiersz Liczba"));
        QCOMPARE(squeezed(first[4]), QStringLiteral("1 12 * 3 = 36 36"));
        QCOMPARE(squeezed(first[5]), QStringLiteral("2 M+ 36 = 36 36"));
        QCOMPARE(squeezed(first[7]), QStringLiteral("4 M+ 20 = 56 56"));
        // The numbers' last digits stand one above another, at the right of the rows.
        QCOMPARE(first[4].lastIndexOf(QStringLiteral("36")),
                 first[7].lastIndexOf(QStringLiteral("56")));
        QVERIFY(first[4].lastIndexOf(QStringLiteral("36")) > first[4].indexOf(QStringLiteral("=")));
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
        const std::pair<QString, QByteArray> cases[] = {
            {dir.filePath(QStringLiteral("taśma.csv")),
             "\xEF\xBB\xBFLp.;Wiersz;Liczba\r\n1;\" 12 *  3 =  36\";36\r\n"},
            {dir.filePath(QStringLiteral("bez rozszerzenia")),
             "\xEF\xBB\xBFLp.;Wiersz;Liczba\r\n1;\" 12 *  3 =  36\";36\r\n"},
            {dir.filePath(QStringLiteral("taśma.txt")), " 12 *  3 =  36\r\nM+  36 =  36\r\n"},
        };
        for (const auto& [path, start] : cases) {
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
            QVERIFY2(file.readAll().startsWith(start), qPrintable(written));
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
