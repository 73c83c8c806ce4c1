// The real Qt window used as a person uses it: controls found by their names and clicked,
// message boxes and the file dialog answered, display, panels, caption and tape read back.
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <fstream>
#include <random>

#include "frontend/controls.h"
#include "frontend/frontend.h"
#include "frontend/layout.h"
#include "frontend/recording_window.h"
#include "qt/qt_window.h"
#include "tests/auto_answer.h"
#include "tests/desk_cases.h"
#include "tests/key_names.h"
#include "tests/temp_dir.h"

using namespace rachomat;
using namespace rachomat::test;

namespace {

// Everything a person can see of the calculator, with the tape file's bytes.
struct Visible {
    std::string display;
    std::array<std::string, 4> panels;
    std::string caption;
    std::vector<bool> enabled;
    int check1 = 0;
    int check2 = 0;
    std::string tape;
    bool operator==(const Visible&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Visible& v) {
    out << "display '" << v.display << "' panels";
    for (const auto& p : v.panels) out << " '" << p << "'";
    return out << " caption '" << v.caption << "' checks " << v.check1 << v.check2 << " tape "
               << v.tape.size() << " bytes";
}

std::string withoutFolder(const std::string& caption, const std::string& folder) {
    return caption.rfind(folder, 0) == 0 ? "<folder>" + caption.substr(folder.size()) : caption;
}

}  // namespace

class EndToEnd : public QObject {
    Q_OBJECT

    TestSettings settings;  // before the first window
    std::unique_ptr<QtWindow> window;
    std::unique_ptr<AutoAnswer> answer;
    std::unique_ptr<TempDir> dir;

    void click(const char* names) {
        for (const QString& name : QString(names).split(' ', Qt::SkipEmptyParts)) {
            auto* button = window->findChild<QAbstractButton*>(name);
            QVERIFY2(button != nullptr, qPrintable(name));
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        }
    }
    QString display() const { return window->findChild<QLineEdit*>("wyswietlacz")->text(); }
    QString panel(int i) const { return window->panel(i)->text(); }
    // What a screen reader was told last without a focus change: the announcer's name.
    QString announced() const { return window->findChild<Announcer*>()->accessibleName(); }

  private slots:
    void init() {
        QLocale::setDefault(QLocale::c());
        dir = std::make_unique<TempDir>();
        answer = std::make_unique<AutoAnswer>();
        window = std::make_unique<QtWindow>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() {
        window.reset();
        answer.reset();
        dir.reset();
    }

    void chainedCalculationWithTape() {
        const std::string tape = dir->file("nowa taśma.txt");  // does not exist yet
        answer->file = QString::fromStdString(tape);
        click("Check1");
        QVERIFY(window->findChild<QPushButton*>("Command1")->isEnabled());
        click("Command1");
        QCOMPARE(answer->dialogs, 1);
        QCOMPARE(window->windowTitle(), QString::fromStdString(tape));
        click("przycisk2 dodaj przycisk3 dodaj przycisk4 rownasie");
        QCOMPARE(display(), QString(" 9"));
        QCOMPARE(panel(1), QString("0"));
        QCOMPARE(panel(2), QString("9"));
        QCOMPARE(panel(3), QString("dodawanie"));
        QCOMPARE(bytesOf(tape), tapeLines({" 2 + 3 suma koncowa= 5", " 5 +  4 =  9"}));
        click("przycisk8 dziel przycisk0 dziel");
        QCOMPARE(answer->boxes.size(), std::size_t(1));
        QCOMPARE(answer->boxes[0].text, QString("Dzielenie przez zero"));
        QCOMPARE(answer->boxes[0].title, QString("Rachomat"));
        QCOMPARE(answer->boxes[0].buttons, QStringList{"OK"});
        QCOMPARE(answer->boxes[0].icon, QMessageBox::NoIcon);
        QCOMPARE(display(), QString("0"));
        click("Check1");
        QVERIFY(!window->findChild<QPushButton*>("Command1")->isEnabled());
    }

    void functionKeysWithGuards() {
        click("przycisk9 przycisksqr");
        QCOMPARE(display(), QString("3"));
        QCOMPARE(panel(1), QString(""));
        QCOMPARE(panel(3), QString("pierwiastek"));
        click("przycisk0 przycisklog");
        QCOMPARE(answer->boxes.size(), std::size_t(1));
        QCOMPARE(answer->boxes[0].text, QString("Wpisz dane!!!"));
        QCOMPARE(answer->boxes[0].icon, QMessageBox::Critical);
        click("przycisk4 znak przycisksqr");
        QCOMPARE(answer->boxes.size(), std::size_t(2));
        QCOMPARE(answer->boxes[1].text, QString("Liczba ujemna !!!, wpisz liczbe dodatnia "));
        QCOMPARE(display(), QString("-4"));
        click("przyciskce przycisk4 przycisk5 przycisktg");
        QCOMPARE(display(), QString("1"));
    }

    // The keyboard as a person uses it, typed into whatever has the focus after the clicks.
    void keyboardEditingCopyAndPaste() {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const auto keys = [&](const QString& typed) {
            QTest::keyClicks(window->focusWidget(), typed);
        };
        const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QTest::keyClick(window->focusWidget(), k, m);
        };
        // Enter is equals, even on the key clicked last.
        click("przycisk7");
        QCOMPARE(window->focusWidget()->objectName(), QString("przycisk7"));
        keys("+3");
        key(Qt::Key_Return);
        QCOMPARE(display(), QString(" 10"));
        QCOMPARE(announced(), QString("10"));
        keys("1+2");
        key(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(display(), QString(" 3"));

        // Delete clears only the number being entered: the pending sum goes on with the next
        // number. Esc does the same on a number being typed, and clears the sum when pressed
        // again.
        for (const Qt::Key clearing : {Qt::Key_Delete, Qt::Key_Escape}) {
            keys("20+7");
            key(clearing);
            QCOMPARE(display(), QString("0"));
            QCOMPARE(panel(3), QString("dodawanie"));
            keys("5");
            key(Qt::Key_Return);
            QCOMPARE(display(), QString(" 25"));
        }
        keys("20+7");
        key(Qt::Key_Escape);
        key(Qt::Key_Escape);
        QCOMPARE(display(), QString(" 0"));
        keys("5");
        key(Qt::Key_Return);
        QCOMPARE(display(), QString(" 5"));

        // Backspace takes back typed digits only.
        keys("123");
        key(Qt::Key_Backspace);
        QCOMPARE(display(), QString(" 12"));
        key(Qt::Key_Escape);
        keys("5");
        key(Qt::Key_Backspace);
        QCOMPARE(display(), QString("0"));
        keys("12+3");
        key(Qt::Key_Return);
        QCOMPARE(display(), QString(" 15"));
        key(Qt::Key_Backspace);
        QCOMPARE(display(), QString(" 15"));
        QCOMPARE(panel(2), QString("15"));

        // Ctrl+C copies the number, without its sign position, with nothing selected.
        QVERIFY(!window->findChild<QLineEdit*>("wyswietlacz")->hasSelectedText());
        QGuiApplication::clipboard()->setText("stale");
        key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("15"));

        // Ctrl+V: a number stands as typed and is computed with; anything else changes nothing.
        QGuiApplication::clipboard()->setText("1234,56");
        key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(display(), QString(" 1234.56"));
        key(Qt::Key_Escape);
        QGuiApplication::clipboard()->setText("-2.5E3");
        key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(display(), QString("-2500"));  // the plain form of its value
        keys("*2");
        key(Qt::Key_Return);
        QCOMPARE(display(), QString("-5000"));
        QGuiApplication::clipboard()->setText("abc");
        key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(display(), QString("-5000"));
        QCOMPARE(announced(), QString("Schowek nie zawiera liczby"));
        QGuiApplication::clipboard()->setText("1234567890123456789");
        key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(display(), QString("-5000"));
        QCOMPARE(announced(), QString("Liczba ma więcej niż 15 cyfr"));
        QGuiApplication::clipboard()->setText("1.234,56 zł");
        key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(display(), QString(" 1234.56"));
        // A pasted number is being typed: Esc takes it, Esc again the rest.
        key(Qt::Key_Escape);
        QCOMPARE(display(), QString("0"));
        QCOMPARE(panel(2), QString("-5000"));
        key(Qt::Key_Escape);
        QCOMPARE(panel(2), QString(""));
        keys("-5000");
        key(Qt::Key_Return);
        QCOMPARE(panel(2), QString("-5000"));
        QVERIFY(answer->boxes.empty());
    }

    // What a screen reader hears without a focus change: results and the mode, not digits.
    void resultsAndModeAreHeard() {
        click("przycisk9 przycisksqr");
        QCOMPARE(announced(), QString("3"));
        click("przycisk2");
        QCOMPARE(announced(), QString("3"));
        click("dodaj");  // no chained step: nothing new on the display
        QCOMPARE(announced(), QString("3"));
        click("przycisk4 dodaj");  // 2 + 4 +: the chained step shows 6
        QCOMPARE(display(), QString(" 6"));
        QCOMPARE(announced(), QString("6"));
        click("przyciskce");
        QCOMPARE(announced(), QString("0"));
        click("Check2");
        QCOMPARE(announced(), QString("Tryb statystyczny"));
        click("przycisk4 zatwierdz przycisk8 zatwierdz srednia");
        QCOMPARE(announced(), QString("6"));
        click("Check2");
        QCOMPARE(announced(), QString("Tryb normalny"));
        // A box is heard instead of the unchanged display.
        click("przycisk8 dziel przycisk0 rownasie");
        QCOMPARE(answer->boxes.size(), std::size_t(1));
        QCOMPARE(announced(), QString("Tryb normalny"));
    }

    // A refused logarithm leaves the pending product with the operand the memory panel shows.
    void negativeLogarithmKeepsThePendingOperand() {
        click("przycisk2 mnoz znak przycisklog");
        QCOMPARE(answer->boxes.size(), std::size_t(1));
        QCOMPARE(answer->boxes[0].text, QString("Liczba ujemna !!!, wpisz liczbe dodatnia "));
        click("przycisk5 przycisk0 przycisk1 rownasie");
        QCOMPARE(display(), QString(" 1002"));
        click(
            "przyciskce przycisk1 przycisk5 przycisk1 dziel przycisk4 przycisk7 znak przycisk4 ln "
            "rownasie");
        QCOMPARE(display(), QString("-0.318565400843882"));
    }

    // The everyday calculations of the logic tests, clicked in the real window.
    void deskCalculations_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < deskCases().size(); ++i)
            QTest::newRow(deskCases()[i].name) << static_cast<int>(i);
    }
    void deskCalculations() {
        QFETCH(int, row);
        const DeskCase& c = deskCases()[static_cast<std::size_t>(row)];
        if (std::string(c.separator) == ",") {
            QLocale::setDefault(QLocale(QLocale::Polish));
            window.reset();  // the session is the next window's once this one has closed
            window = std::make_unique<QtWindow>();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        }
        QCOMPARE(QString::fromStdString(window->frontend().engine().decimalSeparator()),
                 QString(c.separator));
        const std::string tape = dir->file("tasma.txt");
        answer->file = QString::fromStdString(tape);
        for (const std::string& name : keyNames(std::string("CE ") + c.keys)) {
            if (name == kDeleteKey)
                QTest::keyClick(window.get(), Qt::Key_Delete);  // a key, not a control
            else
                click(name.c_str());
        }
        QCOMPARE(display(), QString(c.display));
        QCOMPARE(panel(1), QString(c.memory));
        QCOMPARE(panel(2), QString(c.result));
        QCOMPARE(panel(3), QString(c.operation));
        QStringList boxes;
        for (const SeenBox& box : answer->boxes) boxes << box.text;
        QStringList expectedBoxes;
        for (const std::string& text : c.boxes) expectedBoxes << QString::fromStdString(text);
        QCOMPARE(boxes, expectedBoxes);
        std::string expectedTape;
        for (const std::string& line : c.tape) expectedTape += line + "\r\n";
        QCOMPARE(bytesOf(tape), expectedTape);
    }

    // A named pipe with no reader is refused at once; the window never freezes on it.
    void namedPipeWithoutReaderIsRefused() {
        const std::string fifo = dir->file("potok");
        QCOMPARE(mkfifo(fifo.c_str(), 0600), 0);
        answer->file = QString::fromStdString(fifo);
        alarm(20);
        click("Check1 Command1");
        alarm(0);
        QCOMPARE(answer->boxes.size(), std::size_t(1));
        QCOMPARE(answer->boxes[0].text, QString::fromStdString("Nie można otworzyć pliku " + fifo +
                                                               ": No such device or address"));
        QCOMPARE(answer->boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(window->windowTitle(), QString("Rachomat Tryb Normalny"));
    }

    void statisticsBlockWithQuestion() {
        const std::string tape = dir->file("tasma.txt");
        answer->file = QString::fromStdString(tape);
        answer->nextYesNo = {"Nie", "Tak"};
        click("Check1 Check2");
        QCOMPARE(window->windowTitle(), QString("Rachomat Tryb Statystyczny"));
        QCOMPARE(panel(4), QString("Statystyczny"));
        click("przycisk3 zatwierdz przycisk1 zatwierdz srednia");
        QCOMPARE(display(), QString(" 2"));
        QCOMPARE(panel(2), QString("2"));
        QCOMPARE(panel(3), QString("srednia"));
        QCOMPARE(answer->boxes.size(), std::size_t(2));
        const SeenBox& ask = answer->boxes[0];
        QCOMPARE(ask.title, QString("o qtwa !!!"));
        QCOMPARE(ask.text, QString("Żaden plik nie został otwarty\nczy chcesz teraz otworzyć?"));
        QCOMPARE(ask.buttons, (QStringList{"Tak", "Nie"}));
        QCOMPARE(ask.defaultButton, QString("Tak"));
        QCOMPARE(answer->dialogs, 1);
        QCOMPARE(bytesOf(tape), tapeLines({" 3", " 1",
                                           "\x9C"
                                           "rednia =  2"}));
    }

    // The tape file is chosen in a save dialog, in Polish: the calculator's own title and
    // labels always, Qt's texts (the file type) where its Polish translations are installed.
    void tapeFileIsChosenInAPolishSaveDialog() {
        answer->file.reset();
        click("Check1 Command1");
        QCOMPARE(answer->dialogs, 1);
        const SeenDialog& seen = answer->lastDialog;
        QCOMPARE(seen.objectName, QString("CommonDialog1"));
        QCOMPARE(seen.acceptMode, QFileDialog::AcceptSave);
        QCOMPARE(seen.fileMode, QFileDialog::AnyFile);
        QVERIFY(!seen.asksBeforeOverwriting);  // the tape is appended to, never replaced
        QCOMPARE(seen.title, QString("Wybierz plik zapisu"));
        QCOMPARE(QString(seen.accept).remove('&'), QString("Zapisz"));
        QCOMPARE(QString(seen.reject).remove('&'), QString("Anuluj"));
        QCOMPARE(seen.fileName, QString("Nazwa pliku:"));
        QCOMPARE(seen.fileType, QString("Typ pliku:"));
        QCOMPARE(seen.lookIn, QString("Szukaj w:"));
        // Cancelled: no file, and the caption stays.
        QCOMPARE(window->windowTitle(), QString("Rachomat Tryb Normalny"));
        QVERIFY(answer->boxes.empty());
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_pl.qm"))
            QSKIP("Qt's Polish translations missing");
        QCOMPARE(seen.nameFilters, QStringList{"Wszystkie pliki (*)"});
    }

    // A tape file that exists already is chosen without a question about replacing it, and
    // the new lines go after the ones it holds.
    void existingTapeFileIsAppendedToWithoutAQuestion() {
        const std::string tape = dir->file("tasma.txt");
        const std::string earlier = tapeLines({" 1 + 1 suma koncowa= 2"});
        {
            std::ofstream out(pathOf(tape), std::ios::binary);
            out << earlier;
        }
        answer->file = QString::fromStdString(tape);
        click("Check1 Command1");
        QCOMPARE(answer->dialogs, 1);
        QStringList boxes;
        for (const SeenBox& box : answer->boxes) boxes << box.title + ": " + box.text;
        QCOMPARE(boxes, QStringList{});
        QVERIFY(!answer->lastDialog.asksBeforeOverwriting);
        QCOMPARE(window->windowTitle(), QString::fromStdString(tape));
        click("przycisk2 dodaj przycisk3 rownasie");
        QCOMPARE(display(), QString(" 5"));
        QVERIFY(answer->boxes.empty());
        QCOMPARE(bytesOf(tape), earlier + tapeLines({" 2 +  3 =  5"}));
    }

    // The same random clicks through the real window and through the recording window must
    // leave the same visible state after every click.
    void differentialAgainstRecordingWindow_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<unsigned>("seed");
        QTest::newRow("dot locale") << "." << 1u;
        QTest::newRow("comma locale") << "," << 2u;
        QTest::newRow("dot locale, other seed") << "." << 3u;
    }
    void differentialAgainstRecordingWindow() {
        QFETCH(QString, separator);
        QFETCH(unsigned, seed);
        QLocale::setDefault(separator == "," ? QLocale(QLocale::Polish) : QLocale::c());
        window.reset();  // the session is the next window's once this one has closed
        window = std::make_unique<QtWindow>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(QString::fromStdString(window->frontend().engine().decimalSeparator()), separator);

        TempDir qtFolder;
        TempDir recordingFolder;
        RecordingWindow recording;
        Frontend front(recording, separator.toStdString());
        front.start();

        // Every control a person can click: the buttons and the check boxes.
        std::vector<Control> clickable;
        for (const ControlLayout& c : windowLayout()) {
            if (c.kind == ControlKind::Button || c.kind == ControlKind::CheckBox)
                clickable.push_back(c.id);
        }
        std::mt19937 random(seed);
        // What the real window shows: its widgets as a person sees them (a panel's whole text
        // in its tooltip when the panel shows it cut).
        const auto onWindow = [&] {
            Visible v;
            v.display = display().toStdString();
            for (int i = 0; i < 4; ++i) {
                const QLabel* p = window->panel(i + 1);
                v.panels[i] = (p->toolTip().isEmpty() ? p->text() : p->toolTip()).toStdString();
            }
            v.check1 = window->findChild<QCheckBox*>("Check1")->isChecked() ? 1 : 0;
            v.check2 = window->findChild<QCheckBox*>("Check2")->isChecked() ? 1 : 0;
            for (const ControlLayout& c : windowLayout())
                v.enabled.push_back(window->widget(c.id) == nullptr ||
                                    window->widget(c.id)->isEnabled());
            v.tape = bytesOf(qtFolder.file("tasma.txt"));
            v.caption =
                withoutFolder(window->windowTitle().toStdString(), qtFolder.path().string());
            return v;
        };
        const auto onRecording = [&] {
            Visible v;
            v.display = recording.display;
            v.panels = recording.panels;
            v.check1 = recording.checkValue(Control::Check1);
            v.check2 = recording.checkValue(Control::Check2);
            for (const ControlLayout& c : windowLayout())
                v.enabled.push_back(c.kind == ControlKind::FileDialog || recording.isEnabled(c.id));
            v.tape = bytesOf(recordingFolder.file("tasma.txt"));
            v.caption = withoutFolder(recording.caption, recordingFolder.path().string());
            return v;
        };
        for (int step = 0; step < 400; ++step) {
            // Digits more often than the rest, so that numbers get typed.
            const Control control =
                random() % 2 == 0
                    ? static_cast<Control>(static_cast<int>(Control::przycisk7) + random() % 10)
                    : clickable[random() % clickable.size()];
            const bool yes = random() % 3 != 0;
            const bool choose = random() % 4 != 0;
            recording.yesNoAnswer = yes ? Answer::Yes : Answer::No;
            answer->yesNo = yes ? "Tak" : "Nie";
            recording.fileAnswer.reset();
            answer->file.reset();
            if (choose) {
                recording.fileAnswer = recordingFolder.file("tasma.txt");
                answer->file = QString::fromStdString(qtFolder.file("tasma.txt"));
            }

            front.click(control);
            QWidget* target = window->widget(control);
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));

            const Visible onScreen = onWindow();
            const Visible recorded = onRecording();
            if (!(onScreen == recorded)) {
                std::ostringstream what;
                what << "step " << step << " (" << controlName(control) << "): window " << onScreen
                     << " / recording " << recorded;
                QFAIL(what.str().c_str());
            }
        }
        // The run went through boxes and file dialogs too, not only through digits.
        QVERIFY(answer->boxes.size() > 5);
        QVERIFY(answer->dialogs > 0);
        QVERIFY(!bytesOf(qtFolder.file("tasma.txt")).empty());
    }
};

QTEST_MAIN(EndToEnd)
#include "e2e_test.moc"
