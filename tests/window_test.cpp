#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>
#include <QtTest>
#include <set>

#include "frontend/controls.h"
#include "frontend/layout.h"
#include "qt/qt_window.h"
#include "tests/auto_answer.h"

using namespace rachomat;
using rachomat::test::AutoAnswer;
using rachomat::test::SeenBox;
using rachomat::test::TestSettings;

namespace {

// What the window starts with disabled: the tape file's button until the tape is on, and
// statistics mode's frame and keys until that mode is.
const std::set<Control> kDisabledAtStart{Control::Command1, Control::Frame1,    Control::srednia,
                                         Control::mediana,  Control::wariancja, Control::odchylenie,
                                         Control::zatwierdz};

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

    QString display() const { return window->findChild<QLineEdit*>("wyswietlacz")->text(); }
    // What a screen reader was told last without a focus change: the announcer's name.
    QString announced() const { return window->findChild<Announcer*>()->accessibleName(); }
    void click(const char* name) {
        auto* button = window->findChild<QAbstractButton*>(name);
        QVERIFY2(button != nullptr, name);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    TestSettings settings;  // before the first window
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
        for (const ControlLayout& c : windowLayout()) {
            if (c.kind == ControlKind::FileDialog)
                continue;
            auto* w = window->findChild<QWidget*>(c.name());
            QVERIFY2(w != nullptr, c.name());
            QCOMPARE(w->geometry(), QRect(QtWindow::px(c.left), QtWindow::px(c.top),
                                          QtWindow::px(c.width), QtWindow::px(c.height)));
            const QString caption = QString::fromUtf8(c.caption);
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                QCOMPARE(b->text(), caption);
            if (auto* l = qobject_cast<QLabel*>(w))
                QCOMPARE(l->text(), caption);
            if (auto* g = qobject_cast<QGroupBox*>(w))
                QCOMPARE(g->title(), caption);
            QCOMPARE(w->accessibleName(), QString::fromUtf8(c.spokenName()));
            // The display's hint names the keys that edit its number.
            const bool display = c.kind == ControlKind::Display;
            QCOMPARE(w->toolTip(), display ? QString::fromUtf8(kDisplayKeysHint)
                                           : QString::fromStdString(keyHint(c)));
            QCOMPARE(w->accessibleDescription(), display
                                                     ? QString::fromUtf8(kDisplayKeysHint)
                                                     : QString::fromStdString(spokenKeyHint(c)));
            // "Przegladaj" waits for the tape, statistics mode's frame and keys for that mode.
            QCOMPARE(w->isEnabled(), !kDisabledAtStart.contains(c.id));
            QCOMPARE(w->isEnabled(), rachomat::isEnabled(window->frontend().screen(), c.id));
        }
        // Esc is CE's key, which clears the number being typed, then everything; Delete, which
        // clears only the number being entered, is the display's, named beside Backspace.
        const QString ceHint = QStringLiteral("Klawisz: Esc (raz: liczba, dwa razy: wszystko)");
        QCOMPARE(window->widget(Control::przyciskce)->toolTip(), ceHint);
        QCOMPARE(window->widget(Control::przyciskce)->accessibleDescription(), ceHint);
        QCOMPARE(window->widget(Control::znak)->toolTip(), QStringLiteral("Klawisz: F9"));
        auto* displayBox = window->findChild<QLineEdit*>("wyswietlacz");
        QVERIFY(displayBox->toolTip().contains("Backspace"));
        QVERIFY(displayBox->toolTip().contains("Delete zeruje tylko wpisywaną liczbę"));
        QVERIFY(displayBox->isReadOnly());
        QCOMPARE(displayBox->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(displayBox->font().pointSize(), 18);
        QVERIFY(displayBox->font().bold());
        const QImage image = window->grab().toImage();
        QCOMPARE(image.pixelColor(image.width() - 2, 200), QColor(Qt::black));
        QCOMPARE(window->findChild<QLabel*>("Label2")->palette().color(QPalette::WindowText),
                 QColor(Qt::white));
    }

    // The layout's faces, or where they are missing the metric twins that the system's font
    // configuration puts in their place.
    void layoutFacesAreUsed() {
        const QStringList arial{"Arial", "Liberation Sans"};
        const QStringList comic{"Comic Sans MS", "Comic Neue"};
        for (const Control c : {Control::przycisk7, Control::Check1, Control::wyswietlacz,
                                Control::Frame1, Control::Label3}) {
            const QString family = QFontInfo(window->widget(c)->font()).family();
            QVERIFY2(arial.contains(family), qPrintable(family));
        }
        click("przycisk5");
        click("rownasie");
        QCOMPARE(window->panel(2)->text(), QString("5"));
        const QString family = QFontInfo(window->panel(2)->font()).family();
        QVERIFY2(comic.contains(family), qPrintable(family));
    }

    void loadSetsCaptionAndPanels() {
        QCOMPARE(window->windowTitle(), QString("Rachomat Tryb Normalny"));
        QCOMPARE(display(), QString("0"));
        const int widths[] = {96, 96, 100, 96};
        const char* labels[] = {"Label2", "Label3", "Label4", "Label5"};
        for (int i = 1; i <= 4; ++i) {
            QLabel* panel = window->panel(i);
            QCOMPARE(panel->objectName(), QString("StatusBar1_Panel%1").arg(i));
            QCOMPARE(panel->text(), i == 4 ? QString("Normalny") : QString());
            QCOMPARE(panel->width(), widths[i - 1]);
            QCOMPARE(panel->accessibleName(), i == 4 ? QString("Normalny") : QString());
            QCOMPARE(window->findChild<QLabel*>(labels[i - 1])->buddy(), panel);
        }
    }

    void clickedKeysTypeANumber() {
        click("przycisk0");
        click("przecinek");
        click("przycisk5");
        QCOMPARE(display(), QString("0.5"));
        click("znak");
        QCOMPARE(display(), QString("-0.5"));
        click("przyciskce");
        QCOMPARE(display(), QString("0"));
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

    // Enter is the equals key wherever the focus is; space presses the focused button or
    // toggles the focused check box; "o programie" opens only when it is pressed.
    void enterIsEqualsSpacePressesTheFocusedControl() {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        AutoAnswer answer;
        click("przycisk7");
        QCOMPARE(window->focusWidget()->objectName(), QString("przycisk7"));
        QTest::keyClick(window->focusWidget(), Qt::Key_Space);
        QCOMPARE(display(), QString("77"));
        QTest::keyClick(window->focusWidget(), '+');
        QTest::keyClick(window->focusWidget(), '3');
        QTest::keyClick(window->focusWidget(), Qt::Key_Return);
        QCOMPARE(display(), QString(" 80"));
        QCOMPARE(window->focusWidget()->objectName(), QString("przycisk7"));

        // Space toggles a focused check box, and its handler runs; Enter there is equals too.
        auto* check1 = window->findChild<QCheckBox*>("Check1");
        check1->setFocus();
        QTest::keyClick(check1, Qt::Key_Space);
        QVERIFY(check1->isChecked());
        QVERIFY(window->findChild<QPushButton*>("Command1")->isEnabled());
        QTest::keyClicks(check1, "9*2");
        QTest::keyClick(check1, Qt::Key_Return);
        QVERIFY(check1->isChecked());
        QCOMPARE(display(), QString(" 18"));
        QVERIFY(answer.boxes.empty() || answer.boxes[0].title != QString("o programie"));

        auto* about = window->findChild<QPushButton*>("Command2");
        about->setFocus();
        QTest::keyClick(about, Qt::Key_Space);
        QVERIFY(!answer.boxes.empty());
        QCOMPARE(answer.boxes.back().title, QString("o programie"));
    }

    // Keys as a person types them: characters, and {Esc}, {F9}, {Del}, {Enter}, {Bksp}, {KpEnter},
    // {KpDot} (the keypad's decimal key), {Ctrl5} (Ctrl held with 5), {Paste:text} (text put on
    // the clipboard and pasted with Ctrl+V).
    static void type(QWidget* target, const QString& keys) {
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (keys[i] != '{') {
                QTest::keyClick(target, keys[i].toLatin1());
                continue;
            }
            const qsizetype end = keys.indexOf('}', i);
            const QString named = keys.mid(i + 1, end - i - 1);
            i = end;
            if (named == "Esc")
                QTest::keyClick(target, Qt::Key_Escape);
            else if (named == "F9")
                QTest::keyClick(target, Qt::Key_F9);
            else if (named == "Del")
                QTest::keyClick(target, Qt::Key_Delete);
            else if (named == "Enter")
                QTest::keyClick(target, Qt::Key_Return);
            else if (named == "Bksp")
                QTest::keyClick(target, Qt::Key_Backspace);
            else if (named == "KpEnter")
                QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
            else if (named == "KpDot")
                QTest::keyClick(target, '.', Qt::KeypadModifier);
            else if (named == "Ins")
                QTest::keyClick(target, Qt::Key_Insert);
            else if (named == "Ctrl5")
                QTest::keyClick(target, '5', Qt::ControlModifier);
            else if (named.startsWith("Paste:")) {
                QGuiApplication::clipboard()->setText(named.mid(6));
                QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            } else
                QFAIL(qPrintable("unknown key " + named));
        }
    }

    void typedKeysPressTheirControls_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits") << "1234567890"
                                << " 1234567890";
        QTest::newRow("comma is the decimal point") << "3,5"
                                                    << "3.5";
        QTest::newRow("full stop is the decimal point") << "3.5"
                                                        << "3.5";
        QTest::newRow("keypad decimal key") << "3{KpDot}5"
                                            << "3.5";
        QTest::newRow("addition and equals") << "2+3="
                                             << " 5";
        QTest::newRow("subtraction") << "9-4="
                                     << " 5";
        QTest::newRow("multiplication") << "6*7="
                                        << " 42";
        QTest::newRow("division") << "8/2="
                                  << " 4";
        QTest::newRow("keypad Enter is equals") << "2+3{KpEnter}"
                                                << " 5";
        QTest::newRow("Enter is equals") << "7+3{Enter}"
                                         << " 10";
        QTest::newRow("Backspace takes back a digit") << "123{Bksp}"
                                                      << " 12";
        QTest::newRow("Backspace after equals changes nothing") << "12+3={Bksp}"
                                                                << " 15";
        QTest::newRow("percent") << "200+10%"
                                 << "220";
        QTest::newRow("Escape clears the number being typed") << "12{Esc}"
                                                              << "0";
        QTest::newRow("Escape keeps the sum going") << "1000+2000+999{Esc}3000="
                                                    << " 6000";
        QTest::newRow("Escape twice clears the calculation") << "20+7{Esc}{Esc}5="
                                                             << " 5";
        QTest::newRow("Escape after an operator clears the calculation") << "20+{Esc}5="
                                                                         << " 5";
        QTest::newRow("F9 changes the sign") << "42{F9}"
                                             << "-42";
        QTest::newRow("Delete clears only the entry") << "12{Del}"
                                                      << "0";
        QTest::newRow("Delete keeps the calculation going") << "20+7{Del}5="
                                                            << " 25";
        QTest::newRow("Delete after equals") << "2+3={Del}"
                                             << "0";
        QTest::newRow("keys with Ctrl are not the table's") << "12{Ctrl5}"
                                                            << " 12";
        QTest::newRow("other letters press nothing") << "1a2z"
                                                     << " 12";
        // The function keys' letters: q x², # x³, @ root, s o t g sine, cosine, tangent and
        // cotangent, l and n the logarithms.
        QTest::newRow("q squares") << "12q"
                                   << "144";
        QTest::newRow("# cubes") << "3#"
                                 << "27";
        QTest::newRow("@ takes the root") << "2,25@"
                                          << "1.5";
        QTest::newRow("s o t g") << "30s+60o+45t+45g="
                                 << " 3";
        QTest::newRow("l and n") << "1000l+1n="
                                 << " 3";
        QTest::newRow("Insert outside statistics mode does nothing") << "5{Ins}"
                                                                     << "5";
    }

    // Each key of the table presses its control whatever has the focus, and the focus stays.
    void typedKeysPressTheirControls() {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        for (const char* focus : {"przycisk7", "Check1", "wyswietlacz", "Command2", ""}) {
            window.reset();  // the session is the next window's once this one has closed
            window = std::make_unique<QtWindow>();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
            QWidget* target = window.get();
            if (*focus != '\0') {
                target = window->findChild<QWidget*>(focus);
                target->setFocus();
                QCOMPARE(window->focusWidget(), target);
            }
            type(target, keys);
            QVERIFY2(display() == shown, qPrintable(QString(focus) + ": " + display()));
            if (*focus != '\0')
                QCOMPARE(window->focusWidget(), target);
            QVERIFY(!window->findChild<QCheckBox*>("Check1")->isChecked());
        }
    }

    // A key goes to the engine as a click on its control, and the engine ignores a click on a
    // disabled control, as the window shows it disabled. Of the controls that get disabled only
    // ZATWIERDZ has a key (Insert), in every mode and with the tape on or off.
    void typedKeyOfADisabledControlIsIgnored() {
        AutoAnswer answer;  // the tape's question and file dialog are left without a file
        answer.yesNo = QStringLiteral("Nie");
        for (const char* toggle : {"", "Check2", "Check1", "Check2"}) {
            if (*toggle != '\0')
                click(toggle);
            for (const ControlLayout& c : windowLayout()) {
                QWidget* w = window->widget(c.id);
                if (w == nullptr)
                    continue;
                QCOMPARE(w->isEnabled(), rachomat::isEnabled(window->frontend().screen(), c.id));
                if (c.hasKeys() && c.id != Control::zatwierdz)
                    QVERIFY2(w->isEnabled(), c.name());
            }
        }
        // Back in normal mode: its statistics keys are disabled and do nothing when pressed.
        QVERIFY(!window->widget(Control::srednia)->isEnabled());
        type(window.get(), "2+3");
        QVERIFY(!window->frontend().click(Control::srednia));
        QVERIFY(!window->frontend().click(Control::zatwierdz));
        QCOMPARE(display(), QString("3"));
        type(window.get(), "=");
        QCOMPARE(display(), QString(" 5"));
    }

    void heldKeyRepeats() {
        for (int i = 0; i < 3; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5", i > 0);
            QApplication::sendEvent(window.get(), &press);
        }
        QCOMPARE(display(), QString("555"));
    }

    // What a screen reader reads: what each key does, the display's text as its value, and each
    // panel's text, labelled by the label above it.
    void accessibleNamesAndValues() {
        const std::pair<const char*, const char*> spoken[] = {
            {"znak", "Zmiana znaku"},
            {"przycisksqrt", "Kwadrat"},
            {"przyciskx3", "Sześcian"},
            {"przycisksqr", "Pierwiastek kwadratowy"},
            {"przecinek", "Przecinek dziesiętny"},
            {"dodaj", "Dodawanie"},
            {"minus", "Odejmowanie"},
            {"mnoz", "Mnożenie"},
            {"dziel", "Dzielenie"},
            {"rownasie", "Równa się"},
            {"procent", "Procent"},
            {"przyciskce", "Zerowanie"},
            {"ln", "Logarytm naturalny"},
            {"przycisklog", "Logarytm dziesiętny"},
            {"przycisksinus", "Sinus"},
            {"przyciskcosinus", "Cosinus"},
            {"przycisktg", "Tangens"},
            {"przyciskctg", "Cotangens"},
            {"srednia", "Średnia"},
            {"mediana", "Mediana"},
            {"wariancja", "Wariancja"},
            {"odchylenie", "Odchylenie standardowe"},
            {"zatwierdz", "Dodaj liczbę do listy danych"},
            {"przycisk7", "7"},
            {"Toolbar1", "Tryb pracy i zapis do pliku"},
            {"StatusBar1", "Pasek stanu"},
            {"wyswietlacz", "Wyświetlacz"},
        };
        for (const auto& [name, expected] : spoken) {
            QAccessibleInterface* a =
                QAccessible::queryAccessibleInterface(window->findChild<QWidget*>(name));
            QVERIFY2(a != nullptr, name);
            QCOMPARE(a->text(QAccessible::Name), QString::fromUtf8(expected));
        }
        const auto roleOf = [](QObject* o) {
            return QAccessible::queryAccessibleInterface(o)->role();
        };
        QCOMPARE(roleOf(window.get()), QAccessible::Window);
        QCOMPARE(roleOf(window->widget(Control::Toolbar1)), QAccessible::ToolBar);

        // The display can be read and selected, never edited.
        QAccessibleInterface* display =
            QAccessible::queryAccessibleInterface(window->findChild<QLineEdit*>("wyswietlacz"));
        QVERIFY(display->state().readOnly);
        QVERIFY(!display->state().editable);
        QVERIFY(display->textInterface() != nullptr);
        QVERIFY(display->editableTextInterface() == nullptr);

        click("przycisk2");
        click("dodaj");
        click("przycisk3");
        click("rownasie");
        QCOMPARE(display->text(QAccessible::Value), QString(" 5"));
        QCOMPARE(display->textInterface()->text(0, display->textInterface()->characterCount()),
                 QString(" 5"));
        QAccessibleInterface* result = QAccessible::queryAccessibleInterface(window->panel(2));
        QCOMPARE(result->text(QAccessible::Name), QString("5"));
        const auto labels = result->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0].first->text(QAccessible::Name), QString("Wynik działania"));
        QCOMPARE(QAccessible::queryAccessibleInterface(window->panel(3))->text(QAccessible::Name),
                 QString("dodawanie"));
        click("przyciskce");
        QCOMPARE(result->text(QAccessible::Name), QString());
        // A blank panel (the memory panel in statistics mode) says nothing rather than a blank.
        click("Check2");
        QCOMPARE(window->panelText(1), std::string(" "));
        QCOMPARE(QAccessible::queryAccessibleInterface(window->panel(1))->text(QAccessible::Name),
                 QString());
    }

    void displayCanBeCopiedButNotEdited() {
        click("przycisk4");
        click("przycisk2");
        auto* displayBox = window->findChild<QLineEdit*>("wyswietlacz");
        displayBox->setFocus();
        QTest::keyClick(displayBox, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(displayBox, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("42"));
        QTest::keyClick(displayBox, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(display(), QString("42"));
        // Digits typed there are the digit keys: the display still cannot be typed into.
        QTest::keyClicks(displayBox, "17");
        QCOMPARE(display(), QString("4217"));
        // Reached by Tab, the display keeps no selection (a screen reader would read it twice).
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->findChild<QWidget*>("przycisk7")->setFocus();
        displayBox->deselect();
        displayBox->setFocus(Qt::TabFocusReason);
        QVERIFY(displayBox->hasFocus());
        QVERIFY(!displayBox->hasSelectedText());
        std::unique_ptr<QMenu> menu(displayBox->createStandardContextMenu());
        // Only copying and selecting: nothing that would change the text. (Actions are told
        // apart by their shortcuts, which read the same in every language.)
        QStringList enabled;
        for (QAction* action : menu->actions()) {
            if (action->isEnabled() && !action->isSeparator())
                enabled << action->text().section('\t', 1);
        }
        QVERIFY(!enabled.isEmpty());
        for (const QString& shortcut : enabled)
            QVERIFY2(shortcut == "Ctrl+C" || shortcut == "Ctrl+A", qPrintable(shortcut));
    }

    // A clipboard without a number is told at the display and to a screen reader, without a box;
    // the notice, which lies over the keys 7, 8 and 9, goes at once at the next key or click of
    // any kind, even a click that comes without a key or a mouse button (a screen reader's
    // press action), so that it never takes the click meant for the key beneath.
    void refusedPasteIsToldAtTheDisplay_data() {
        QTest::addColumn<QString>("next");  // a key as type() reads it, or a control to click
        QTest::addColumn<QString>("shown");
        QTest::newRow("typed digit") << "5"
                                     << "425";
        QTest::newRow("typed letter") << "a"
                                      << "42";
        QTest::newRow("Backspace") << "{Bksp}"
                                   << "4";
        QTest::newRow("Delete") << "{Del}"
                                << "0";
        QTest::newRow("Escape") << "{Esc}"
                                << "0";
        QTest::newRow("pasted number, taken as typed") << "{Paste: 7,5 }1"
                                                       << "7.51";
        QTest::newRow("mouse click on a key") << "click przycisk5"
                                              << "425";
        QTest::newRow("mouse click beside the keys") << "click Label2"
                                                     << "42";
        QTest::newRow("press action") << "press przycisk5"
                                      << "425";
    }
    void refusedPasteIsToldAtTheDisplay() {
        QFETCH(QString, next);
        QFETCH(QString, shown);
        const QString notice = "Schowek nie zawiera liczby";
        const auto keyAt = [&](const char* name) {
            QWidget* key = window->findChild<QWidget*>(name);
            return QApplication::widgetAt(key->mapToGlobal(key->rect().center())) == key;
        };
        type(window.get(), "42{Paste:abc}");
        QCOMPARE(display(), QString("42"));
        QCOMPARE(announced(), notice);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), notice);
        QVERIFY(!keyAt("przycisk7"));  // the notice lies over it while it is up

        if (next.startsWith("click "))
            QTest::mouseClick(window->findChild<QWidget*>(next.mid(6)), Qt::LeftButton);
        else if (next.startsWith("press "))
            QVERIFY(window->frontend().click(*controlByName(next.mid(6).toStdString())));
        else
            type(window.get(), next);
        QCOMPARE(display(), shown);
        // Gone at once, not faded out over the keys.
        QVERIFY(!QToolTip::isVisible());
        for (const char* key : {"przycisk7", "przycisk8", "przycisk9"}) QVERIFY2(keyAt(key), key);
    }

    // A tooltip that took the notice's place (a key's hint under the mouse) is not the notice:
    // the next click leaves it.
    void otherTooltipsStayWhenTheNoticeGoes() {
        type(window.get(), "{Paste:abc}");
        QCOMPARE(QToolTip::text(), QString("Schowek nie zawiera liczby"));
        QWidget* ce = window->widget(Control::przyciskce);
        QToolTip::showText(ce->mapToGlobal(QPoint(0, 0)), ce->toolTip(), ce);
        QVERIFY(QToolTip::isVisible());
        QVERIFY(window->frontend().click(Control::przycisk5));
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), ce->toolTip());
        QVERIFY(ce->toolTip().startsWith(QStringLiteral("Klawisz: Esc")));
        QToolTip::hideText();
    }

    // Qt's own texts come in Polish, loaded the first time they are needed.
    void displayContextMenuSpeaksPolish() {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_pl.qm"))
            QSKIP("Qt's Polish translations missing");
        auto* displayBox = window->findChild<QLineEdit*>("wyswietlacz");
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                displayBox->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(displayBox, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QString copy;
        for (QAction* action : menu->actions()) {
            if (action->text().endsWith("\tCtrl+C"))
                copy = action->text();
        }
        menu->close();
        QCOMPARE(copy.remove('&').section('\t', 0, 0), QString("Skopiuj"));
    }

    // Captions, and the longest texts the program writes, fit inside their controls: a long
    // text gets a smaller face, never a cut.
    void noTextIsClipped() {
        for (const ControlLayout& c : windowLayout()) {
            QWidget* w = window->widget(c.id);
            if (w == nullptr || *c.caption == '\0' || c.kind == ControlKind::Display)
                continue;
            const QFontMetrics metrics(w->font());
            const QSize room = QtWindow::textRoom(w);
            QVERIFY2(metrics.horizontalAdvance(QString::fromUtf8(c.caption)) <= room.width(),
                     c.name());
            QVERIFY2(metrics.height() <= room.height(), c.name());
            QVERIFY2(w->font().pointSizeF() >= kSmallestPoints, c.name());
        }
        // Check boxes show their whole box.
        for (const char* name : {"Check1", "Check2"}) {
            auto* box = window->findChild<QCheckBox*>(name);
            QStyleOptionButton option;
            option.initFrom(box);
            const QRect indicator =
                box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
            QVERIFY2(box->rect().contains(indicator), name);
        }
        const char* longest[] = {"-1.23456789012345E-308", " 0.333333333333333",
                                 "0-.123456789012345",     "-0,123456789012345",
                                 "1,88167637178915E+24",   "-1,23456789012345E-308",
                                 "logarytm natur.",        "odchyl. stand.",
                                 "Statystyczny",           "potegowanie 2"};
        // Every panel takes any of these texts: drawn as the engine would hand them over, and
        // drawn back as the engine has it afterwards.
        Screen drawn = window->frontend().screen();
        const auto draw = [&](const Screen& next) {
            window->render(next, &drawn);
            drawn = next;
        };
        for (const char* text : longest) {
            Screen next = drawn;
            next.panels.fill(text);
            draw(next);
            for (int i = 1; i <= 4; ++i) {
                // Never smaller than legible; what still does not fit is cut in the middle, and
                // the whole text stays in the tooltip and the accessible name.
                QLabel* panel = window->panel(i);
                QCOMPARE(window->panelText(i), std::string(text));
                QVERIFY2(panel->font().pointSizeF() >= kSmallestPoints, text);
                QVERIFY2(QFontMetrics(panel->font()).horizontalAdvance(panel->text()) <=
                             QtWindow::textRoom(panel).width(),
                         text);
                QCOMPARE(panel->accessibleName(), QString(text).trimmed());
                if (panel->text() != QString(text)) {
                    QVERIFY2(panel->text().contains(QChar(0x2026)), text);
                    QCOMPARE(panel->toolTip(), QString(text));
                } else {
                    QCOMPARE(panel->toolTip(), QString());
                }
            }
        }
        // A text too long even for the smallest legible face is cut, not shrunk out of sight.
        const QString tooLong = "-1234567890,1234567890123456789E-308";
        Screen next = drawn;
        next.panels[1] = tooLong.toStdString();
        draw(next);
        QCOMPARE(window->panel(2)->font().pointSizeF(), kSmallestPoints);
        QVERIFY(window->panel(2)->text().contains(QChar(0x2026)));
        QVERIFY(window->panel(2)->text().startsWith("-12"));
        QVERIFY(window->panel(2)->text().endsWith("E-308"));
        QCOMPARE(window->panel(2)->toolTip(), tooLong);
        QCOMPARE(window->panel(2)->accessibleName(), tooLong);
        QCOMPARE(window->panelText(2), tooLong.toStdString());
        draw(window->frontend().screen());
        QCOMPARE(window->panel(2)->text(), QString());

        // The longest numbers the display shows, pasted or computed, fit it too.
        const std::string point = window->frontend().engine().decimalSeparator();
        const std::pair<QString, QString> numbers[] = {
            {"{Paste:-1.23456789012345E-308}", "-1.23456789012345E-308"},
            {"{Paste:-0,123456789012345}", "-0.123456789012345"},
            {"{Paste:1,88167637178915E+24}", " 1.88167637178915E+24"},
            {"{Paste:.333333333333333}", "0.333333333333333"},
            {"{Esc}1/3=", QString::fromStdString(" 0" + point + "333333333333333")},
        };
        auto* displayBox = window->findChild<QLineEdit*>("wyswietlacz");
        for (const auto& [keys, shown] : numbers) {
            type(window.get(), keys);
            QCOMPARE(display(), shown);
            QVERIFY2(QFontMetrics(displayBox->font()).horizontalAdvance(shown) <=
                         QtWindow::textRoom(displayBox).width(),
                     qPrintable(shown));
            QVERIFY2(displayBox->font().pointSizeF() >= kSmallestPoints, qPrintable(shown));
        }
        // Short texts keep the face of the layout.
        type(window.get(), "{Esc}5");
        QCOMPARE(display(), QString("5"));
        QCOMPARE(displayBox->font().pointSize(), 18);
        type(window.get(), "=");
        QCOMPARE(window->panel(2)->text(), QString("5"));
        QCOMPARE(window->panel(2)->font().pointSize(), 9);
        QCOMPARE(window->panel(2)->toolTip(), QString());
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
