#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QAccessible>
#include <QClipboard>
#include <QMenu>
#include <QtTest>

#include "tests/auto_answer.h"
#include "window/layout.h"
#include "window/qt_window.h"

using namespace rachomat;
using rachomat::test::AutoAnswer;
using rachomat::test::SeenBox;

class WindowTest : public QObject {
    Q_OBJECT

    QString display() const { return window->findChild<QLineEdit*>("wyswietlacz")->text(); }
    void click(const char* name) {
        auto* button = window->findChild<QAbstractButton*>(name);
        QVERIFY2(button != nullptr, name);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    std::unique_ptr<QtWindow> window;

  private slots:
    void init() {
        window = std::make_unique<QtWindow>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    void everyControlIsPlacedAsLaidOut() {
        QCOMPARE(window->size(), QSize(749, 306));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        for (const ControlSpec& c : windowLayout()) {
            if (c.kind == ControlKind::FileDialog)
                continue;
            auto* w = window->findChild<QWidget*>(c.name);
            QVERIFY2(w != nullptr, c.name);
            QCOMPARE(w->geometry(), QRect(QtWindow::px(c.left), QtWindow::px(c.top),
                                          QtWindow::px(c.width), QtWindow::px(c.height)));
            const QString caption = QString::fromUtf8(c.caption);
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                QCOMPARE(b->text(), caption);
            if (auto* l = qobject_cast<QLabel*>(w))
                QCOMPARE(l->text(), caption);
            if (auto* g = qobject_cast<QGroupBox*>(w))
                QCOMPARE(g->title(), caption);
            if (!caption.isEmpty() && c.kind != ControlKind::Display) {
                QCOMPARE(w->accessibleName(), caption);
            }
            // Load disables "Przegladaj"; the statistics frame starts disabled by design.
            QCOMPARE(w->isEnabled(), c.enabledAtStart && c.id != Control::Command1);
        }
        auto* displayBox = window->findChild<QLineEdit*>("wyswietlacz");
        QVERIFY(displayBox->isReadOnly());
        QCOMPARE(displayBox->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(displayBox->font().pointSize(), 18);
        QVERIFY(displayBox->font().bold());
        const QImage image = window->grab().toImage();
        QCOMPARE(image.pixelColor(image.width() - 2, 200), QColor(Qt::black));
        QCOMPARE(window->findChild<QLabel*>("Label2")->palette().color(QPalette::WindowText),
                 QColor(Qt::white));
    }

    void loadSetsCaptionAndPanels() {
        QCOMPARE(window->windowTitle(), QString("Rachomat Tryb Normalny"));
        QCOMPARE(display(), QString("0"));
        const int widths[] = {96, 96, 100, 96};
        const char* labels[] = {"Pamiec", "Wynik działania", "Rodzaj działania", "Tryb pracy"};
        for (int i = 1; i <= 4; ++i) {
            QLabel* panel = window->panel(i);
            QCOMPARE(panel->objectName(), QString("StatusBar1_Panel%1").arg(i));
            QCOMPARE(panel->text(), i == 4 ? QString("Normalny") : QString());
            QCOMPARE(panel->width(), widths[i - 1]);
            QCOMPARE(panel->accessibleName(),
                     QString::fromUtf8(labels[i - 1]) + (i == 4 ? ": Normalny" : ""));
        }
    }

    void clickedKeysTypeANumber() {
        click("przycisk0");
        click("przecinek");
        click("przycisk5");
        QCOMPARE(display(), QString("0.5"));
        click("znak");
        QCOMPARE(display(), QString("-.5"));
        click("przyciskce");
        QCOMPARE(display(), QString(" 0"));
        click("przycisk1");
        QCOMPARE(display(), QString(" 1"));
    }

    void disabledButtonsDoNothing() {
        click("przycisk5");
        click("zatwierdz");
        click("srednia");
        QCOMPARE(display(), QString("5"));
    }

    void aboutBox() {
        AutoAnswer answer;
        click("Command2");
        QCOMPARE(answer.boxes.size(), std::size_t(1));
        const SeenBox& seen = answer.boxes[0];
        QCOMPARE(seen.title, QString("o programie"));
        QVERIFY(seen.text.startsWith("Rachomat "));
        QCOMPARE(seen.icon, QMessageBox::Information);
        QCOMPARE(seen.buttons, QStringList{"OK"});
    }

    void enterOpensAboutUnlessAButtonHasFocus() {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->findChild<QLineEdit*>("wyswietlacz")->setFocus();
        AutoAnswer answer;
        QTest::keyClick(window->focusWidget(), Qt::Key_Return);
        QCOMPARE(answer.boxes.size(), std::size_t(1));
        QCOMPARE(answer.boxes[0].title, QString("o programie"));

        // After a click on 7 the key has the focus: Enter and space press it again.
        click("przycisk7");
        QCOMPARE(window->focusWidget()->objectName(), QString("przycisk7"));
        QTest::keyClick(window->focusWidget(), Qt::Key_Return);
        QCOMPARE(display(), QString("77"));
        QTest::keyClick(window->focusWidget(), Qt::Key_Space);
        QCOMPARE(display(), QString("777"));

        // Space toggles a focused check box, and its handler runs.
        auto* check1 = window->findChild<QCheckBox*>("Check1");
        check1->setFocus();
        QTest::keyClick(check1, Qt::Key_Space);
        QVERIFY(check1->isChecked());
        QVERIFY(window->findChild<QPushButton*>("Command1")->isEnabled());
        // Enter on a focused check box opens the About box.
        QTest::keyClick(check1, Qt::Key_Enter);
        QCOMPARE(answer.boxes.size(), std::size_t(2));
        QCOMPARE(answer.boxes[1].title, QString("o programie"));
    }

    // What a screen reader reads: each control's caption, the display's text as its value, and
    // each panel's text with the name of the label above it.
    void accessibleNamesAndValues() {
        for (const ControlSpec& c : windowLayout()) {
            if (c.kind != ControlKind::Button && c.kind != ControlKind::CheckBox) continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(window->widget(c.id));
            QVERIFY(a != nullptr);
            QCOMPARE(a->text(QAccessible::Name), QString::fromUtf8(c.caption));
        }
        click("przycisk2");
        click("dodaj");
        click("przycisk3");
        click("rownasie");
        QAccessibleInterface* display = QAccessible::queryAccessibleInterface(
            window->findChild<QLineEdit*>("wyswietlacz"));
        QCOMPARE(display->text(QAccessible::Name), QString("Wyświetlacz"));
        QCOMPARE(display->text(QAccessible::Value), QString(" 5"));
        QCOMPARE(QAccessible::queryAccessibleInterface(window->panel(2))->text(QAccessible::Name),
                 QString("Wynik działania: 5"));
        QCOMPARE(QAccessible::queryAccessibleInterface(window->panel(3))->text(QAccessible::Name),
                 QString("Rodzaj działania: dodawanie"));
        click("przyciskce");
        QCOMPARE(QAccessible::queryAccessibleInterface(window->panel(2))->text(QAccessible::Name),
                 QString("Wynik działania"));
    }

    void displayCanBeCopiedButNotEdited() {
        click("przycisk4");
        click("przycisk2");
        auto* displayBox = window->findChild<QLineEdit*>("wyswietlacz");
        displayBox->setFocus();
        QTest::keyClick(displayBox, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(displayBox, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("42"));
        QGuiApplication::clipboard()->setText("999");
        QTest::keyClick(displayBox, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(displayBox, "17");
        QTest::keyClick(displayBox, Qt::Key_Backspace);
        QCOMPARE(display(), QString("42"));
        std::unique_ptr<QMenu> menu(displayBox->createStandardContextMenu());
        QStringList enabled;
        for (QAction* action : menu->actions()) {
            if (action->isEnabled() && !action->isSeparator()) enabled << action->text();
        }
        // Only copying and selecting: nothing that would change the text.
        QVERIFY2(!enabled.isEmpty() && enabled.size() <= 2, qPrintable(enabled.join(" | ")));
        for (const QString& action : enabled) {
            QVERIFY2(action.contains("Copy") || action.contains("Select"), qPrintable(action));
        }
    }

    // Captions, and the longest texts the program writes, fit inside their controls: a long
    // text gets a smaller face, never a cut.
    void noTextIsClipped() {
        for (const ControlSpec& c : windowLayout()) {
            QWidget* w = window->widget(c.id);
            if (w == nullptr || *c.caption == '\0' || c.kind == ControlKind::Display) continue;
            const QFontMetrics metrics(w->font());
            const QSize room = QtWindow::textRoom(w);
            QVERIFY2(metrics.horizontalAdvance(QString::fromUtf8(c.caption)) <= room.width(),
                     c.name);
            QVERIFY2(metrics.height() <= room.height(), c.name);
            QVERIFY2(w->font().pointSizeF() >= QtWindow::kSmallestPoints, c.name);
        }
        const char* longest[] = {"-1.23456789012345E-308", " .333333333333333",
                                 "0-.123456789012345", "-0,123456789012345", "logarytm natur.",
                                 "odchyl. stand.", "Statystyczny", "potegowanie 2"};
        for (const char* text : longest) {
            window->setDisplayText(text);
            auto* displayBox = window->findChild<QLineEdit*>("wyswietlacz");
            QVERIFY2(QFontMetrics(displayBox->font()).horizontalAdvance(text) <=
                         QtWindow::textRoom(displayBox).width(),
                     text);
            for (int i = 1; i <= 4; ++i) {
                window->setPanelText(i, text);
                QVERIFY2(QFontMetrics(window->panel(i)->font()).horizontalAdvance(text) <=
                             QtWindow::textRoom(window->panel(i)).width(),
                         text);
            }
        }
        // Short texts keep the face of the layout.
        window->setDisplayText("5");
        QCOMPARE(window->findChild<QLineEdit*>("wyswietlacz")->font().pointSize(), 18);
        window->setPanelText(2, "5");
        QCOMPARE(window->panel(2)->font().pointSize(), 9);
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
