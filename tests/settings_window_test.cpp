#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QToolTip>
#include <QtTest>
#include <algorithm>

#include "frontend/layout.h"
#include "frontend/presentation.h"
#include "qt/qt_window.h"
#include "tests/auto_answer.h"

// The settings of results in the real window: their submenus with the choice checked, the keys
// that step them, the indicator in the display and what a screen reader hears, and the settings
// kept for the next window; and the totals an invoice needs, GT and VAT, with their indicator.
using namespace rachomat;
using rachomat::test::TestSettings;

namespace {

// Each text an announcer said, as it showed anew with it (which is what a screen reader is told
// of), and whether its window was then the active one: a screen reader hears nothing of a window
// that is not yet.
struct Said {
    QString text;
    bool windowActive;
    bool operator==(const Said&) const = default;
};

class AnnouncerShows : public QObject {
  public:
    AnnouncerShows() { QCoreApplication::instance()->installEventFilter(this); }
    std::vector<Said> said;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* announcer = qobject_cast<Announcer*>(watched))
                said.push_back({announcer->accessibleName(),
                                QApplication::activeWindow() == announcer->window()});
        return false;
    }
};

}  // namespace

class SettingsWindowTest : public QObject {
    Q_OBJECT

    TestSettings settings;  // before the first window
    std::unique_ptr<QtWindow> window;

    QLineEdit* display() const {
        return static_cast<QLineEdit*>(window->widget(Control::wyswietlacz));
    }
    QLabel* indicator() const { return window->settingsIndicator(); }
    QString announced() const { return window->findChild<Announcer*>()->accessibleName(); }
    void type(const char* keys) {
        for (const char* k = keys; *k != '\0'; ++k)
            QTest::keyClick(QApplication::focusWidget(), *k);
    }
    void ctrlD(Qt::KeyboardModifiers more = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier | more);
    }
    // The next window, once the one before has closed: a window while another is open would find
    // the session held by that one.
    void openWindow() {
        window.reset();
        window = std::make_unique<QtWindow>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
        display()->setFocus();
    }
    QMenu* submenu(QMenu* menu, const QString& title) {
        for (QAction* action : menu->actions()) {
            if (action->menu() != nullptr && action->text() == title)
                return action->menu();
        }
        return nullptr;
    }
    QAction* item(QMenu* menu, const QString& text) {
        for (QAction* action : menu->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }
    QByteArray sessionBytes() const {
        QFile file(settings.sessionFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The items of a submenu, the checked one marked with "*".
    QStringList items(QMenu* menu) {
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text() + (action->isChecked() ? "*" : "");
        return texts;
    }

  private slots:
    void init() {
        settings.clear();
        openWindow();
    }
    void cleanup() { window.reset(); }

    void theMenusSubmenusChooseAndCheck() {
        std::unique_ptr<QMenu> menu(window->windowContextMenu());
        QMenu* places = submenu(menu.get(), QStringLiteral("Miejsca po przecinku"));
        QMenu* rounding = submenu(menu.get(), QStringLiteral("Zaokrąglanie"));
        QVERIFY(places != nullptr && rounding != nullptr);
        QCOMPARE(items(places), (QStringList{"F*", "0", "1", "2", "3", "4", "A"}));
        QCOMPARE(items(rounding), (QStringList{"5/4*", "w górę ↑", "w dół ↓"}));
        places->actions().at(3)->trigger();    // 2
        rounding->actions().at(1)->trigger();  // up
        type("4/9=");
        QCOMPARE(display()->text(), QStringLiteral(" 0.45"));
        menu.reset(window->windowContextMenu());
        QCOMPARE(items(submenu(menu.get(), QStringLiteral("Miejsca po przecinku"))),
                 (QStringList{"F", "0", "1", "2*", "3", "4", "A"}));
        QCOMPARE(items(submenu(menu.get(), QStringLiteral("Zaokrąglanie"))),
                 (QStringList{"5/4", "w górę ↑*", "w dół ↓"}));
    }

    void ctrlDStepsThePlacesAndTheIndicatorShowsAndSaysThem() {
        QVERIFY(!indicator()->isVisible());
        for (const char* word : {"0", "1", "2"}) {
            ctrlD();
            QCOMPARE(announced(), QString("Miejsca po przecinku: %1, zaokrąglanie 5/4").arg(word));
        }
        QVERIFY(indicator()->isVisible());
        QCOMPARE(indicator()->text(), QStringLiteral("2 5/4"));
        QCOMPARE(indicator()->accessibleDescription(),
                 QStringLiteral("Miejsca po przecinku: 2, zaokrąglanie 5/4"));
        // At the display's right edge, and the number keeps clear of it.
        const QRect shown = indicator()->geometry();
        QVERIFY(shown.right() < display()->width() && shown.left() > display()->width() / 2);
        QCOMPARE(display()->textMargins().right(), shown.width());
        ctrlD(Qt::ShiftModifier);
        QCOMPARE(indicator()->text(), QStringLiteral("2 ↑"));
        QCOMPARE(announced(), QStringLiteral("Miejsca po przecinku: 2, zaokrąglanie w górę"));
        type("28/3=");
        QCOMPARE(display()->text(), QStringLiteral(" 9.34"));
        ctrlD();
        ctrlD();
        ctrlD();  // 3, 4, A: amounts typed in grosze
        QCOMPARE(indicator()->text(), QStringLiteral("A ↑"));
        type("1234+");
        QCOMPARE(display()->text(), QStringLiteral(" 12.34"));
        type("1000=");
        QCOMPARE(display()->text(), QStringLiteral(" 22.34"));
        ctrlD();  // F
        QVERIFY(!indicator()->isVisible());
        QCOMPARE(display()->textMargins().right(), 0);
        QCOMPARE(display()->text(), QStringLiteral(" 22.34"));  // nothing shown changes
    }

    void theSettingsAreKeptForTheNextWindow() {
        ctrlD();
        ctrlD();
        ctrlD();  // 2
        ctrlD(Qt::ShiftModifier);
        ctrlD(Qt::ShiftModifier);  // down
        openWindow();
        QCOMPARE(indicator()->text(), QStringLiteral("2 ↓"));
        type("220/6=");
        QCOMPARE(display()->text(), QStringLiteral(" 36.66"));
        QCOMPARE(announced(), QStringLiteral("36.66"));
        // A kept value that is none of the choices starts at the default.
        window.reset();
        QSettings(QString::fromUtf8(kSettingsOrganization), QString::fromUtf8(kSettingsApplication))
            .setValue(QString::fromUtf8(kDecimalPlacesSetting), QStringLiteral("7"));
        openWindow();
        QVERIFY(!indicator()->isVisible());
        type("1/3=");
        QCOMPARE(display()->text(), QStringLiteral(" 0.333333333333333"));
    }

    void vatKeysAreHeardAndTheRateIsKept() {
        type("100");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(display()->text(), QStringLiteral(" 123"));
        QCOMPARE(window->panelText(3), std::string("+VAT 23%"));
        QCOMPARE(announced(), QStringLiteral("Netto 100, VAT 23, brutto 123"));
        std::unique_ptr<QMenu> menu(window->windowContextMenu());
        QMenu* rates = submenu(menu.get(), QStringLiteral("Stawka VAT"));
        QVERIFY(rates != nullptr);
        QCOMPARE(items(rates), (QStringList{"23%*", "8%", "5%"}));
        rates->actions().at(2)->trigger();  // 5 %
        type("3150");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(display()->text(), QStringLiteral(" 3000"));
        QCOMPARE(announced(), QStringLiteral("Brutto 3150, VAT 150, netto 3000"));
        menu.reset();  // it goes with its window
        openWindow();
        menu.reset(window->windowContextMenu());
        QCOMPARE(items(submenu(menu.get(), QStringLiteral("Stawka VAT"))),
                 (QStringList{"23%", "8%", "5%*"}));
    }

    // The memory's "M" names the register in the places chosen, changed at once as GT's text
    // is; and CE on an amount in grosze takes only that amount.
    void theMemorysTextFollowsThePlaces() {
        std::unique_ptr<QMenu> menu(window->windowContextMenu());
        QMenu* places = submenu(menu.get(), QStringLiteral("Miejsca po przecinku"));
        places->actions().at(3)->trigger();  // 2
        type("5");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);  // M+
        const QString point =
            QString::fromStdString(window->frontend().engine().decimalSeparator());
        QLabel* memory = window->memoryIndicator();
        QCOMPARE(memory->accessibleDescription(), "Pamięć M: 5" + point + "00");
        menu.reset(window->windowContextMenu());
        submenu(menu.get(), QStringLiteral("Miejsca po przecinku"))->actions().at(4)->trigger();
        QCOMPARE(memory->accessibleDescription(), "Pamięć M: 5" + point + "000");
        menu.reset(window->windowContextMenu());
        submenu(menu.get(), QStringLiteral("Miejsca po przecinku"))->actions().at(6)->trigger();
        type("1000+999");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(display()->text(), QStringLiteral("0"));
        type("2000=");
        QCOMPARE(display()->text(), QStringLiteral(" 30.00"));
    }

    // The adding machine's logic chosen in the menu and typed: each amount added by the + after
    // it, Ctrl+Enter the subtotal, Enter the total; Ctrl+K steps the logic back, and the window
    // keeps the logic for the next one.
    void theAddingMachineIsTypedAndKept() {
        std::unique_ptr<QMenu> menu(window->windowContextMenu());
        QMenu* logic = submenu(menu.get(), QStringLiteral("Logika"));
        QVERIFY(logic != nullptr);
        QCOMPARE(items(logic), (QStringList{"Kalkulator*", "Sumator"}));
        logic->actions().at(1)->trigger();
        QCOMPARE(announced(), QStringLiteral("Logika: Sumator"));
        QCOMPARE(indicator()->text(), QStringLiteral("\u03A3"));
        type("1000+2000+500-");
        QCOMPARE(display()->text(), QStringLiteral(" 2500"));
        QCOMPARE(indicator()->text(), QStringLiteral("n 3  \u03A3"));
        QCOMPARE(indicator()->accessibleDescription(),
                 QStringLiteral("Pozycji: 3; logika: Sumator"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(display()->text(), QStringLiteral(" 2500"));
        QCOMPARE(announced(), QStringLiteral("Podsuma 2500"));
        type("++");
        QCOMPARE(display()->text(), QStringLiteral(" 3500"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(display()->text(), QStringLiteral(" 3500"));
        QCOMPARE(announced(), QStringLiteral("Suma 3500, pozycji 5"));
        QCOMPARE(indicator()->text(), QStringLiteral("\u03A3"));
        menu.reset();
        openWindow();
        QCOMPARE(indicator()->text(), QStringLiteral("\u03A3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(announced(), QStringLiteral("Logika: Kalkulator"));
        QVERIFY(!indicator()->isVisible());
        type("1000+2000+3000+=");
        QCOMPARE(display()->text(), QStringLiteral(" 12000"));
    }

    void theGrandTotalShowsItsIndicatorUntilCleared() {
        QLabel* gt = window->grandTotalIndicator();
        QVERIFY(!gt->isVisible());
        type("2/4=2*3=");
        QVERIFY(gt->isVisible());
        QCOMPARE(gt->text(), QStringLiteral("GT"));
        // Beside the memory's "M", inside the display's left part.
        QVERIFY(gt->geometry().left() > window->memoryIndicator()->geometry().left());
        QVERIFY(gt->geometry().right() < display()->width() / 2);
        const QString point =
            QString::fromStdString(window->frontend().engine().decimalSeparator());
        QCOMPARE(gt->accessibleDescription(), "Suma GT: 6" + point + "5, pozycji: 2");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(display()->text(), QStringLiteral(" 6.5"));
        QCOMPARE(announced(), gt->accessibleDescription());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(announced(), QStringLiteral("Suma GT wyczyszczona"));
        QVERIFY(!gt->isVisible());
    }

    // The session kept by the window: after a restart the pane shows the rows, the indicators
    // the memory and the grand total; "Nowa sesja" empties them and "Pamiętaj sesję" off
    // deletes the file.
    void theSessionComesBackInTheNextWindow() {
        settings.keepSession(true);
        openWindow();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
        type("2+3=");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(QFile::exists(settings.sessionFile()));
        openWindow();
        QVERIFY(window->tapePane()->isVisible());
        const QAbstractItemModel* lines = window->tapePane()->model();
        QCOMPARE(lines->rowCount(), 4);
        QStringList total;
        for (int column = 0; column < lines->columnCount(); ++column)
            total << lines->index(2, column).data(TapeLinesModel::kShownTextRole).toString();
        QCOMPARE(total, (QStringList{"3", "5", "* n=2", ""}));
        QVERIFY(window->memoryIndicator()->isVisible());
        QVERIFY(window->grandTotalIndicator()->isVisible());
        QCOMPARE(display()->text(), QStringLiteral("0"));
        std::unique_ptr<QMenu> menu(window->windowContextMenu());
        QAction* remember = nullptr;
        QAction* fresh = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("Pamiętaj sesję"))
                remember = action;
            if (action->text() == QStringLiteral("Nowa sesja"))
                fresh = action;
        }
        QVERIFY(remember != nullptr && fresh != nullptr);
        QVERIFY(remember->isCheckable() && remember->isChecked());
        fresh->trigger();
        QCOMPARE(window->tapePane()->model()->rowCount(), 0);
        QVERIFY(!window->memoryIndicator()->isVisible());
        QVERIFY(!window->grandTotalIndicator()->isVisible());
        QCOMPARE(announced(), QStringLiteral("Nowa sesja: taśma, pamięć i GT puste"));
        remember->trigger();
        QVERIFY(!QFile::exists(settings.sessionFile()));
        menu.reset();
        openWindow();  // kept off
        menu.reset(window->windowContextMenu());
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("Pamiętaj sesję"))
                QVERIFY(action->isCheckable() && !action->isChecked());
        }
        type("1+1=");
        QVERIFY(!QFile::exists(settings.sessionFile()));
    }

    // A second window of the session, open beside the first, shows what that one holds and
    // keeps nothing: it says so at its display and to a screen reader, greys "Pamiętaj sesję",
    // and what is typed there, a new session even, leaves the session's folder as it was and the
    // setting kept as the first window has it.
    void aSecondWindowOfTheSessionKeepsNothing() {
        settings.keepSession(true);
        openWindow();
        type("2+3=");
        const QByteArray kept = sessionBytes();
        QVERIFY(!kept.isEmpty());
        const QDir folder = QFileInfo(settings.sessionFile()).dir();
        const QStringList files = folder.entryList(QDir::Files);

        const AnnouncerShows shows;
        auto second = std::make_unique<QtWindow>();
        second->show();
        QVERIFY(QTest::qWaitForWindowExposed(second.get()));
        QApplication::setActiveWindow(second.get());
        QCoreApplication::processEvents();
        const QString elsewhere = QString::fromUtf8(kSessionElsewhereHeard);
        QCOMPARE(second->findChild<Announcer*>()->accessibleName(), elsewhere);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), elsewhere);
        // Said once the window is up and active.
        QCOMPARE(shows.said, (std::vector<Said>{{elsewhere, true}}));
        QCOMPARE(second->frontend().tapeRows().size(), window->frontend().tapeRows().size());
        for (QMenu* menu : {second->windowContextMenu(), second->tapePaneContextMenu()}) {
            const std::unique_ptr<QMenu> owned(menu);
            QAction* remember = item(menu, QStringLiteral("Pamiętaj sesję"));
            QVERIFY(remember != nullptr);
            QVERIFY(!remember->isEnabled());
        }
        // A calculation, the places (which the window keeps for the next run), a new session.
        second->widget(Control::wyswietlacz)->setFocus();
        type("7*8=");
        ctrlD();
        QCOMPARE(static_cast<QLineEdit*>(second->widget(Control::wyswietlacz))->text(),
                 QStringLiteral(" 56"));
        QVERIFY(!QToolTip::isVisible());  // gone at the first key
        {
            const std::unique_ptr<QMenu> menu(second->windowContextMenu());
            item(menu.get(), QStringLiteral("Nowa sesja"))->trigger();
        }
        QCOMPARE(second->tapePane()->model()->rowCount(), 0);
        // Not said again when the window is active again.
        QApplication::setActiveWindow(window.get());
        QApplication::setActiveWindow(second.get());
        QCoreApplication::processEvents();
        QCOMPARE(std::count(shows.said.begin(), shows.said.end(), Said{elsewhere, true}), 1);
        second.reset();
        QCOMPARE(sessionBytes(), kept);
        QCOMPARE(folder.entryList(QDir::Files), files);
        QVERIFY(QSettings(QString::fromUtf8(kSettingsOrganization),
                          QString::fromUtf8(kSettingsApplication))
                    .value(QString::fromUtf8(kRememberSessionSetting))
                    .toBool());
        // The first window keeps it still.
        QApplication::setActiveWindow(window.get());
        display()->setFocus();
        type("1+");
        QVERIFY(sessionBytes() != kept);
    }
};

QTEST_MAIN(SettingsWindowTest)
#include "settings_window_test.moc"
