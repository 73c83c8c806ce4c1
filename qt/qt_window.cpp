#include "qt/qt_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>
#include <QTranslator>
#include <cmath>

#include "frontend/layout.h"
#include "qt/qt_accessible.h"

namespace rachomat {
namespace {

QString qs(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QFont boldFont(Face face) {
    QFont font(face.family, face.points);
    font.setBold(true);
    return font;
}

bool isModifierKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
            return true;
        default:
            return false;
    }
}

QRect placeOf(const ControlLayout& c) {
    return {QtWindow::px(c.left), QtWindow::px(c.top), QtWindow::px(c.width),
            QtWindow::px(c.height)};
}

}  // namespace

void DisplayBox::focusInEvent(QFocusEvent* event) {
    if (event->reason() != Qt::TabFocusReason && event->reason() != Qt::BacktabFocusReason) {
        QLineEdit::focusInEvent(event);
        return;
    }
    QFocusEvent withoutSelection(QEvent::FocusIn, Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&withoutSelection);
}

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);  // paints nothing
    hide();
}

void Announcer::announce(const QString& text) {
    // A screen reader presents a notification when it appears, reading its name.
    hide();
    setAccessibleName(text);
    show();
}

// The window's 32 x 32 icon: a small keypad (desktop/ holds the same picture as SVG and PNG).
QPixmap QtWindow::iconPixmap() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.fillRect(3, 1, 26, 30, Qt::black);
    p.fillRect(6, 4, 20, 7, Qt::white);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) p.fillRect(6 + col * 7, 14 + row * 5, 6, 4, Qt::gray);
    }
    return pixmap;
}

QtWindow::QtWindow(QWidget* parent)
    : QWidget(parent), front_(*this, QLocale().decimalPoint().toStdString()) {
    installAccessibleFactory();
    build();
    installEventFilter(this);  // keys typed while no control has the focus
    front_.start();
}

QSize QtWindow::textRoom(const QWidget* w) {
    QStyle* style = w->style();
    if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(button);
        return {style->subElementRect(QStyle::SE_PushButtonContents, &option, button).width(),
                w->height()};
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(w)) {
        QStyleOptionButton option;
        option.initFrom(box);
        return {style->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width(),
                w->height()};
    }
    if (qobject_cast<const QLineEdit*>(w) != nullptr) {
        // Frame, the line edit's own margin of 2 on each side, and room for the cursor.
        return {w->width() - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth) - 6, w->height()};
    }
    if (qobject_cast<const QGroupBox*>(w) != nullptr)
        return {w->width() - 16, w->height()};
    return w->contentsRect().size();
}

bool QtWindow::fitFont(QWidget* w, const QString& text, QFont font) {
    // Long texts get a smaller face rather than being cut off, down to a legible minimum.
    const QSize room = textRoom(w);
    const auto fits = [&] {
        const QFontMetrics metrics(font);
        return metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height();
    };
    while (!fits() && font.pointSizeF() - 0.5 >= kSmallestPoints)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    w->setFont(font);
    return fits();
}

bool QtWindow::installPolishTranslations() {
    static const bool installed = [] {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(QLocale(QLocale::Polish), QStringLiteral("qtbase"),
                              QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete translator;
            return false;
        }
        if (!QCoreApplication::installTranslator(translator))
            return false;
        // The widgets hear of the new language through posted events: delivered now, before
        // the dialog or menu that wanted the translations is built, so that they do not reach
        // it later and put Qt's words over the texts the calculator gave it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        return true;
    }();
    return installed;
}

int QtWindow::px(int twips) {
    return int(std::lround(twips / double(kTwipsPerPixel)));
}

void QtWindow::build() {
    setObjectName("Form1");
    setWindowTitle(kProgramTitle);
    setWindowIcon(QIcon(iconPixmap()));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(px(kClientWidth), px(kClientHeight));
    setFont(boldFont(kWindowFace));
    // The black background is painted (paintEvent), not set in the palette, so that the
    // toolbar, the frame and the status bar keep the system's colours for their own texts.
    QWidget* toolbar = nullptr;
    for (const ControlLayout& c : windowLayout()) {
        const bool onToolbar =
            c.id == Control::Check1 || c.id == Control::Check2 || c.id == Control::Command1;
        QWidget* parent = onToolbar ? toolbar : this;
        QWidget* w = nullptr;
        switch (c.kind) {
            case ControlKind::ToolStrip: {
                auto* strip = new QFrame(this);
                strip->setFrameShape(QFrame::StyledPanel);
                strip->setAutoFillBackground(true);
                toolbar = w = strip;
                break;
            }
            case ControlKind::CheckBox:
                w = new QCheckBox(QString::fromUtf8(c.caption), parent);
                break;
            case ControlKind::Button:
                w = new QPushButton(QString::fromUtf8(c.caption), parent);
                break;
            case ControlKind::Display: {
                // Named before it has a text, so that accessibility meets it as the display.
                auto* display = new DisplayBox(this);
                display->setObjectName(c.name());
                display->setReadOnly(true);
                display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                display->setFont(boldFont(kDisplayFace));
                QPalette white = display->palette();
                white.setColor(QPalette::Base, Qt::white);
                white.setColor(QPalette::Text, Qt::black);
                display->setPalette(white);
                w = display;
                break;
            }
            case ControlKind::Frame: {
                auto* frame = new QGroupBox(QString::fromUtf8(c.caption), this);
                frame->setAutoFillBackground(true);
                w = frame;
                break;
            }
            case ControlKind::Label: {
                auto* label = new QLabel(QString::fromUtf8(c.caption), this);
                label->setAlignment(Qt::AlignCenter);
                QPalette inverse = label->palette();
                inverse.setColor(QPalette::WindowText, Qt::white);
                label->setPalette(inverse);
                w = label;
                break;
            }
            case ControlKind::StatusBar: {
                auto* bar = new QStatusBar(this);
                buildStatusBar(bar);
                w = bar;
                break;
            }
            case ControlKind::FileDialog:
                continue;  // made when it is shown
        }
        w->setObjectName(c.name());
        // What a screen reader says: what the control does, not a symbol; the display's text
        // is its accessible value.
        w->setAccessibleName(QString::fromUtf8(c.spokenName()));
        if (c.hasKeys()) {
            w->setToolTip(QString::fromStdString(keyHint(c)));
            w->setAccessibleDescription(QString::fromStdString(spokenKeyHint(c)));
        } else if (c.kind == ControlKind::Display) {
            w->setToolTip(QString::fromUtf8(kDisplayKeysHint));
            w->setAccessibleDescription(QString::fromUtf8(kDisplayKeysHint));
        }
        // Typed keys are caught before the focused control sees them (eventFilter).
        w->installEventFilter(this);
        w->setGeometry(placeOf(c));
        nominalFonts[static_cast<std::size_t>(c.id)] = w->font();
        if (c.kind == ControlKind::CheckBox) {
            // Toggled by a click, the space bar, or a screen reader's toggle action (which does
            // not click). Rendering sets the boxes with their signals blocked, so only a person
            // gets here.
            connect(static_cast<QCheckBox*>(w), &QCheckBox::toggled, this,
                    [this, id = c.id] { clicked(id); });
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            connect(button, &QAbstractButton::clicked, this, [this, id = c.id] { clicked(id); });
        }
        widgets[static_cast<std::size_t>(c.id)] = w;
    }
    announcer = new Announcer(this);
    // Each label above the status bar names the panel below it, so a screen reader hears the
    // label once, as the panel's label, and the panel by its text.
    for (std::size_t i = 0; i < panels.size(); ++i)
        static_cast<QLabel*>(widget(kPanels[i].label))->setBuddy(panels[i]);
}

void QtWindow::buildStatusBar(QStatusBar* status) {
    status->setSizeGripEnabled(false);
    status->setFont(boldFont(kStatusBarFace));
    status->setAutoFillBackground(true);
    int left = 2;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        auto* label = new StatusPanel(status);
        label->setObjectName(QStringLiteral("StatusBar1_Panel%1").arg(i + 1));
        label->setAccessibleName(QString());
        // Placed where the status bar's own layout would put them (2 pixels in, 6 apart): their
        // widths are fixed, and laying the bar out would measure its texts before it shows.
        label->setGeometry(left, 3, px(kPanels[i].width), px(kStatusBarHeight) - 6);
        left += px(kPanels[i].width) + 6;
        panels[i] = label;
    }
}

void QtWindow::render(const Screen& screen, const Screen* before) {
    // The first time everything is drawn; after that only what the engine changed.
    const Screen& old = before != nullptr ? *before : screen;
    const bool all = before == nullptr;
    shown = screen;
    if (all || old.display != screen.display)
        showDisplayText();
    for (std::size_t i = 0; i < panels.size(); ++i) {
        if (!all && old.panels[i] == screen.panels[i])
            continue;
        // The panel is heard by its whole text (its label names it); a blank one says nothing.
        // Named before its text changes, so a screen reader hears of the change once.
        panels[i]->setAccessibleName(qs(screen.panels[i]).trimmed());
        showPanelText(i);
    }
    if (all || old.caption != screen.caption) {
        setWindowTitle(qs(screen.caption));
        // The caption is the window's accessible name; Qt does not announce a new title itself.
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
    if (all || old.tapeOn != screen.tapeOn || old.statisticsMode != screen.statisticsMode)
        showChecks();
    for (const ControlLayout& c : windowLayout()) {
        QWidget* w = widget(c.id);
        if (w != nullptr &&
            (all || rachomat::isEnabled(old, c.id) != rachomat::isEnabled(screen, c.id)))
            w->setEnabled(rachomat::isEnabled(screen, c.id));
    }
}

void QtWindow::showDisplayText() {
    auto* display = static_cast<QLineEdit*>(widget(Control::wyswietlacz));
    const QString text = qs(shown.display);
    if (textsFitted)
        fitFont(display, text, nominalFont(Control::wyswietlacz));
    display->setText(text);  // Qt tells assistive technology of the text change
}

void QtWindow::showPanelText(std::size_t index) {
    QLabel* label = panels.at(index);
    const QString whole = qs(shown.panels.at(index));
    if (!textsFitted) {
        label->setText(whole);
    } else if (fitFont(label, whole, nominalFont(Control::StatusBar1))) {
        label->setText(whole);
        label->setToolTip(QString());
    } else {
        // Cut in the middle, so that both the leading digits and an exponent stay in sight.
        label->setText(QFontMetrics(label->font())
                           .elidedText(whole, Qt::ElideMiddle, textRoom(label).width()));
        label->setToolTip(whole);
    }
}

void QtWindow::showChecks() {
    for (const Control box : {Control::Check1, Control::Check2}) {
        auto* check = static_cast<QCheckBox*>(widget(box));
        // Drawn, not toggled: the engine already has the value.
        const QSignalBlocker quiet(check);
        check->setChecked(checkValue(shown, box) != 0);
    }
}

Answer QtWindow::messageBox(const std::string& text, Buttons buttons, Icon icon,
                            const std::string& title) {
    QMessageBox box(this);
    box.setWindowTitle(qs(title));
    box.setTextFormat(Qt::PlainText);
    // A carriage return alone is the program's line break inside box texts.
    box.setText(qs(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    box.setIcon(icon == Icon::Critical      ? QMessageBox::Critical
                : icon == Icon::Information ? QMessageBox::Information
                                            : QMessageBox::NoIcon);
    if (buttons == Buttons::Ok) {
        box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
        box.exec();
        return Answer::Ok;
    }
    QPushButton* yes = box.addButton(QStringLiteral("Tak"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Nie"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? Answer::Yes : Answer::No;
}

std::optional<std::string> QtWindow::chooseTapeFile() {
    installPolishTranslations();
    QFileDialog dialog(this);
    dialog.setObjectName("CommonDialog1");
    // A file to write to: a name that does not exist yet is accepted, since the tape file is
    // created when missing. An existing file is appended to, never replaced, so choosing one
    // asks nothing.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The calculator's own words in Polish; the rest of the dialog comes from Qt's translations.
    dialog.setWindowTitle(QStringLiteral("Wybierz plik zapisu"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Szukaj w:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Nazwa pliku:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Typ pliku:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Zapisz"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Anuluj"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

void QtWindow::fitTexts() {
    textsFitted = true;
    for (const ControlLayout& c : windowLayout()) {
        QWidget* w = widget(c.id);
        if (w != nullptr && *c.caption != '\0' && c.kind != ControlKind::Display)
            fitFont(w, QString::fromUtf8(c.caption), nominalFont(c.id));
    }
    showDisplayText();
    for (std::size_t i = 0; i < panels.size(); ++i) showPanelText(i);
}

void QtWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Measuring the texts loads their fonts, which takes longer than building the window:
    // it waits until the window is on its way to the screen, before its first paint.
    if (!textsFitted)
        QMetaObject::invokeMethod(this, &QtWindow::fitTexts, Qt::QueuedConnection);
}

void QtWindow::paintEvent(QPaintEvent* /*event*/) {
    QPainter(this).fillRect(rect(), Qt::black);
}

std::optional<KeyStroke> QtWindow::keyStroke(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // The keypad adds its own modifier, which changes nothing here.
    if ((modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::ControlModifier |
                       Qt::AltModifier)) != Qt::NoModifier)
        return std::nullopt;
    KeyStroke stroke;
    // Copy and paste as the platform binds them (Ctrl+C, Ctrl+Insert, the Copy key ...).
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste)) {
        stroke.ctrl = true;
        stroke.letter = event->matches(QKeySequence::Copy) ? 'C' : 'V';
        return stroke;
    }
    stroke.ctrl = modifiers.testFlag(Qt::ControlModifier);
    stroke.alt = modifiers.testFlag(Qt::AltModifier);
    stroke.shift = modifiers.testFlag(Qt::ShiftModifier);
    const int key = event->key();
    if (stroke.ctrl && key >= Qt::Key_A && key <= Qt::Key_Z)
        stroke.letter = char('A' + (key - Qt::Key_A));
    switch (key) {
        case Qt::Key_Escape:
            stroke.named = kEscape;
            break;
        case Qt::Key_Delete:
            stroke.named = kDelete;
            break;
        case Qt::Key_Insert:
            // Ctrl+Insert and Shift+Insert are copy and paste (above); only Insert alone is ours.
            if ((modifiers & ~Qt::KeypadModifier) == Qt::NoModifier)
                stroke.named = kInsert;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:  // the keypad's
            stroke.named = kEnter;
            break;
        case Qt::Key_Backspace:
            // Held with any modifier, Backspace is not the calculator's.
            if ((modifiers & ~Qt::KeypadModifier) == Qt::NoModifier)
                stroke.named = kBackspace;
            break;
        default:
            break;
    }
    // Shift makes "+", "*" and "%" on many layouts.
    const QString text = event->text();
    if (stroke.named == kNoNamedKey && key != Qt::Key_Backspace && text.size() == 1 &&
        text.front().unicode() > 0 && text.front().unicode() < 0x80)
        stroke.typed = text.front().toLatin1();
    return stroke;
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
    // Qt's own texts appear only in the file dialog and the display's context menu.
    if (event->type() == QEvent::ContextMenu)
        installPolishTranslations();
    // The refused-paste notice goes at the next key or click, even one that is not the
    // calculator's (a letter, a click beside the keys); a modifier alone is not yet a key.
    if (event->type() == QEvent::MouseButtonPress ||
        (event->type() == QEvent::KeyPress &&
         !isModifierKey(static_cast<QKeyEvent*>(event)->key())))
        hideNotice();
    if (event->type() == QEvent::KeyPress) {
        // A key of the calculator is exactly a click on its control, which keeps the focus where
        // it was; a disabled control ignores it. Held down, the key repeats and each repeat is a
        // click.
        if (const auto stroke = keyStroke(static_cast<QKeyEvent*>(event));
            stroke && front_.key(*stroke))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QtWindow::clicked(Control control) {
    front_.click(control);
    // A check box that the engine did not switch (or switched back) shows the engine's value.
    showChecks();
}

void QtWindow::announce(const std::string& text) {
    announced = qs(text);
    announcer->announce(announced);
}

void QtWindow::beep() {
    QApplication::beep();
}

void QtWindow::showNotice(const std::string& text) {
    notice = qs(text);
    QWidget* display = widget(Control::wyswietlacz);
    QToolTip::showText(display->mapToGlobal(QPoint(0, display->height())), notice, display);
}

void QtWindow::hideNotice() {
    // Only the notice: a tooltip that something else shows stays.
    if (!notice.isEmpty() && QToolTip::isVisible() && QToolTip::text() == notice) {
        QToolTip::hideText();
        // Qt lets a hidden tooltip linger for a moment, and the notice lies over the keys 7, 8
        // and 9: its window goes at once, so that the next click there reaches the key.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            const auto* tip = qobject_cast<const QLabel*>(w);
            if (tip != nullptr && w->windowType() == Qt::ToolTip && tip->text() == notice)
                w->hide();
        }
    }
    notice.clear();
}

void QtWindow::setClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(qs(text));
}

std::string QtWindow::clipboardText() {
    return QGuiApplication::clipboard()->text().toStdString();
}

}  // namespace rachomat
