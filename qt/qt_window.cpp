#include "qt/qt_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QToolTip>
#include <cmath>
#include <utility>

#include "frontend/presentation.h"
#include "qt/qt_accessible.h"
#include "qt/qt_text.h"

namespace rachomat {
namespace {

QRect placeOf(const ControlLayout& c) {
    return {QtWindow::px(c.left), QtWindow::px(c.top), QtWindow::px(c.width),
            QtWindow::px(c.height)};
}

QColor colourOf(Rgb rgb) {
    return {rgb.red, rgb.green, rgb.blue};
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
    front_.start(keptSettings());
}

int QtWindow::px(int twips) {
    return int(std::lround(twips / double(kTwipsPerPixel)));
}

void QtWindow::build() {
    setUpWindow();
    for (const ControlLayout& c : windowLayout()) {
        QWidget* w = makeControl(c);
        if (w == nullptr)
            continue;  // the file dialog is made when it is shown
        w->setObjectName(c.name());
        describe(w, c);
        // Typed keys are caught before the focused control sees them (eventFilter).
        w->installEventFilter(this);
        w->setGeometry(placeOf(c));
        nominalFonts_[static_cast<std::size_t>(c.id)] = w->font();
        connectClicks(w, c);
        widgets_[static_cast<std::size_t>(c.id)] = w;
    }
    announcer_ = new Announcer(this);
    labelPanels();
    buildMemoryIndicator();
    buildGrandTotalIndicator();
    buildSettingsIndicator();
    buildTapePane();
}

void QtWindow::setUpWindow() {
    setObjectName(kWindowObjectName);
    setWindowTitle(kProgramTitle);
    setWindowIcon(QIcon(iconPixmap()));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(px(kClientWidth), px(kClientHeight));
    setFont(boldFont(kWindowFace));
    // The black background is painted (paintEvent), not set in the palette, so that the
    // toolbar, the frame and the status bar keep the system's colours for their own texts.
}

// A control's widget as its kind makes it, in its container: a tool strip holds its controls;
// a frame's keys stay the window's own, so that the frame's state does not pass to them.
QWidget* QtWindow::makeControl(const ControlLayout& c) {
    QWidget* parent = this;
    if (c.container && layoutEntry(*c.container).kind == ControlKind::ToolStrip)
        parent = widget(*c.container);
    const auto colours = coloursOf(c.kind);
    switch (c.kind) {
        case ControlKind::ToolStrip: {
            auto* strip = new QFrame(parent);
            strip->setFrameShape(QFrame::StyledPanel);
            strip->setAutoFillBackground(true);
            return strip;
        }
        case ControlKind::CheckBox:
            return new QCheckBox(QString::fromUtf8(c.caption), parent);
        case ControlKind::Button:
            return new QPushButton(QString::fromUtf8(c.caption), parent);
        case ControlKind::Display: {
            // Named before it has a text, so that accessibility meets it as the display.
            auto* display = new DisplayBox(parent);
            display->setObjectName(c.name());
            display->setReadOnly(true);
            display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            display->setFont(boldFont(kDisplayFace));
            QPalette palette = display->palette();
            palette.setColor(QPalette::Base, colourOf(colours->background));
            palette.setColor(QPalette::Text, colourOf(colours->text));
            display->setPalette(palette);
            return display;
        }
        case ControlKind::Frame: {
            auto* frame = new QGroupBox(QString::fromUtf8(c.caption), parent);
            frame->setAutoFillBackground(true);
            return frame;
        }
        case ControlKind::Label: {
            // On the window's painted background: only its text has a colour of its own.
            auto* label = new QLabel(QString::fromUtf8(c.caption), parent);
            label->setAlignment(Qt::AlignCenter);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, colourOf(colours->text));
            label->setPalette(palette);
            return label;
        }
        case ControlKind::StatusBar: {
            auto* bar = new QStatusBar(parent);
            buildStatusBar(bar);
            return bar;
        }
        case ControlKind::FileDialog:
            break;
    }
    return nullptr;
}

// What a screen reader says: what the control does, not a symbol (the display's text is its
// accessible value); and the keys that press it, as a tooltip and as its description.
void QtWindow::describe(QWidget* w, const ControlLayout& c) {
    w->setAccessibleName(QString::fromUtf8(c.spokenName()));
    const ControlHints hints = hintsOf(c);
    if (!hints.tooltip.empty())
        w->setToolTip(qs(hints.tooltip));
    if (!hints.description.empty())
        w->setAccessibleDescription(qs(hints.description));
}

void QtWindow::connectClicks(QWidget* w, const ControlLayout& c) {
    if (c.kind == ControlKind::CheckBox) {
        // Toggled by a click, the space bar, or a screen reader's toggle action (which does not
        // click). Rendering sets the boxes with their signals blocked, so only a person gets
        // here.
        connect(static_cast<QCheckBox*>(w), &QCheckBox::toggled, this,
                [this, id = c.id] { clicked(id); });
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        connect(button, &QAbstractButton::clicked, this, [this, id = c.id] { clicked(id); });
    }
}

void QtWindow::render(const Screen& screen, const Screen* before) {
    // The first time everything is drawn; after that only what the engine changed.
    const bool all = before == nullptr;
    displayText_ = screen.display;
    panelTexts_ = screen.panels;
    if (all || before->display != screen.display)
        showDisplayText(screen.display);
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        if (!all && before->panels[i] == screen.panels[i])
            continue;
        // The panel is heard by its whole text (its label names it); a blank one says nothing.
        // Named before its text changes, so a screen reader hears of the change once.
        panels_[i]->setAccessibleName(qs(screen.panels[i]).trimmed());
        showPanelText(i, screen.panels[i]);
    }
    if (all || before->caption != screen.caption)
        showCaption(screen.caption);
    if (all || before->tapeOn != screen.tapeOn || before->statisticsMode != screen.statisticsMode)
        showChecks(screen);
    showEnabled(screen, before);
    if (all || before->memory != screen.memory)
        showMemory(screen);
    if (all || settingsIndicatorChanged(*before, screen))
        showSettings(screen);
    // The total's description follows the places and the separator too.
    if (all || before->grandTotal != screen.grandTotal ||
        before->grandTotalCount != screen.grandTotalCount || before->places != screen.places ||
        before->separator != screen.separator)
        showGrandTotal(screen);
    if (all || before->openDay != screen.openDay)
        showTapePaneTitle(screen);
    showTapeRows(screen, before);
}

// A small text inside the display, in its colours, hidden until it has something to say; the
// display's clicks go through it. `shrink` divides the display's face.
QLabel* QtWindow::makeIndicator(const QString& name, double shrink, Qt::Alignment alignment) {
    auto* display = static_cast<QLineEdit*>(widget(Control::wyswietlacz));
    auto* label = new QLabel(display);
    label->setObjectName(name);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = display->font();
    font.setPointSizeF(font.pointSizeF() / shrink);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, display->palette().color(QPalette::Text));
    label->setPalette(palette);
    label->setAlignment(alignment);
    label->hide();
    return label;
}

// "M" at the left inside the display while the memory holds a number; the number stays at the
// right. Heard as its own object, its description naming the memory's value.
void QtWindow::buildMemoryIndicator() {
    memoryIndicator_ = makeIndicator(QStringLiteral("pamiec"), 2, Qt::AlignLeft | Qt::AlignTop);
    memoryIndicator_->setText(qs(kMemoryIndicator));
    memoryIndicator_->setAccessibleName(qs(kMemoryIndicator));
    const QWidget* display = widget(Control::wyswietlacz);
    const int inset = display->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2;
    const QFontMetrics metrics(memoryIndicator_->font());
    memoryIndicator_->setGeometry(inset, inset, metrics.horizontalAdvance(qs(kMemoryIndicator)) + 2,
                                  metrics.height());
}

// "GT" beside the "M" while anything was added to the grand total since it was cleared; its
// description names the total and the count.
void QtWindow::buildGrandTotalIndicator() {
    grandTotalIndicator_ = makeIndicator(QStringLiteral("sumaGT"), 2, Qt::AlignLeft | Qt::AlignTop);
    grandTotalIndicator_->setText(qs(kGrandTotalIndicator));
    grandTotalIndicator_->setAccessibleName(qs(kGrandTotalIndicator));
    const QRect memory = memoryIndicator_->geometry();
    const QFontMetrics metrics(grandTotalIndicator_->font());
    grandTotalIndicator_->setGeometry(
        memory.right() + metrics.horizontalAdvance(QLatin1Char(' ')), memory.top(),
        metrics.horizontalAdvance(qs(kGrandTotalIndicator)) + 2, memory.height());
}

void QtWindow::showGrandTotal(const Screen& screen) {
    const auto description = grandTotalIndicatorDescription(screen);
    grandTotalIndicator_->setAccessibleDescription(description ? qs(*description) : QString());
    grandTotalIndicator_->setVisible(description.has_value());
}

void QtWindow::showMemory(const Screen& screen) {
    const auto description = memoryIndicatorDescription(screen);
    memoryIndicator_->setAccessibleDescription(description ? qs(*description) : QString());
    memoryIndicator_->setVisible(description.has_value());
}

// The settings of results at the right edge inside the display, small, while the places are
// not F; the number keeps clear of them. Heard as its own object, described in words.
void QtWindow::buildSettingsIndicator() {
    settingsIndicator_ =
        makeIndicator(QStringLiteral("ustawienia"), 2.5, Qt::AlignRight | Qt::AlignBottom);
}

void QtWindow::showSettings(const Screen& screen) {
    auto* display = static_cast<QLineEdit*>(widget(Control::wyswietlacz));
    const auto indicator = rachomat::settingsIndicator(screen);
    if (!indicator) {
        settingsIndicator_->hide();
        display->setTextMargins(0, 0, 0, 0);
    } else {
        settingsIndicator_->setText(qs(indicator->text));
        settingsIndicator_->setAccessibleName(qs(indicator->text));
        settingsIndicator_->setAccessibleDescription(qs(indicator->description));
        const int inset = display->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2;
        const QFontMetrics metrics(settingsIndicator_->font());
        const int width = metrics.horizontalAdvance(settingsIndicator_->text()) + 2;
        settingsIndicator_->setGeometry(display->width() - inset - width, inset, width,
                                        display->height() - 2 * inset);
        display->setTextMargins(0, 0, width, 0);
        settingsIndicator_->show();
    }
    // The number fits the room it has now.
    if (textsFitted_)
        fitFont(display, displayText_, nominalFont(Control::wyswietlacz));
}

void QtWindow::showDisplayText(const std::string& text) {
    auto* display = static_cast<QLineEdit*>(widget(Control::wyswietlacz));
    if (textsFitted_)
        fitFont(display, text, nominalFont(Control::wyswietlacz));
    display->setText(qs(text));  // Qt tells assistive technology of the text change
}

void QtWindow::showCaption(const std::string& caption) {
    setWindowTitle(qs(caption));
    // The caption is the window's accessible name; Qt does not announce a new title itself.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
}

void QtWindow::showChecks(const Screen& screen) {
    for (const Control box : {Control::Check1, Control::Check2}) {
        auto* check = static_cast<QCheckBox*>(widget(box));
        // Drawn, not toggled: the engine already has the value.
        const QSignalBlocker quiet(check);
        check->setChecked(checkValue(screen, box) != 0);
    }
}

void QtWindow::showEnabled(const Screen& screen, const Screen* before) {
    for (const ControlLayout& c : windowLayout()) {
        QWidget* w = widget(c.id);
        const bool enabled = rachomat::isEnabled(screen, c.id);
        if (w != nullptr && (before == nullptr || rachomat::isEnabled(*before, c.id) != enabled))
            w->setEnabled(enabled);
    }
}

void QtWindow::clicked(Control control) {
    front_.click(control);
    // A check box that the engine did not switch (or switched back) shows the engine's value.
    showChecks(front_.screen());
}

void QtWindow::paintEvent(QPaintEvent* /*event*/) {
    QPainter(this).fillRect(rect(), colourOf(kWindowBackground));
}

void QtWindow::announce(const std::string& text) {
    if (!isVisible()) {
        unheard_.push_back(qs(text));
        return;
    }
    announcer_->announce(qs(text));
}

// The start notes, said in order once the window is on screen and active, and never again.
void QtWindow::sayUnheard() {
    if (!isVisible() || !isActiveWindow())
        return;
    const std::vector<QString> notes = std::exchange(unheard_, {});
    for (const QString& note : notes) announcer_->announce(note);
}

void QtWindow::beep() {
    QApplication::beep();
}

void QtWindow::showNotice(const std::string& text) {
    notice_ = qs(text);
    showNoticeTip();
}

// A notice the front end gave before the window showed (a session held by another window) waits
// for it: a tooltip goes as soon as the window is activated or the focus moves.
void QtWindow::showNoticeTip() {
    if (!notice_ || !isVisible())
        return;
    QWidget* display = widget(Control::wyswietlacz);
    QToolTip::showText(display->mapToGlobal(QPoint(0, display->height())), *notice_, display);
}

void QtWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Activated, the window has its focus back: the notice still up shows again after that,
    // and what was said before the window showed is said now, after the focus is heard.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && notice_)
        QMetaObject::invokeMethod(this, &QtWindow::showNoticeTip, Qt::QueuedConnection);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !unheard_.empty())
        QMetaObject::invokeMethod(this, &QtWindow::sayUnheard, Qt::QueuedConnection);
}

void QtWindow::hideNotice(const std::string& text) {
    // Only the notice: a tooltip that something else shows stays.
    const QString notice = qs(text);
    if (notice_ == notice)
        notice_.reset();
    if (QToolTip::isVisible() && QToolTip::text() == notice) {
        QToolTip::hideText();
        // Qt lets a hidden tooltip linger for a moment, and the notice lies over the keys 7, 8
        // and 9: its window goes at once, so that the next click there reaches the key.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            const auto* tip = qobject_cast<const QLabel*>(w);
            if (tip != nullptr && w->windowType() == Qt::ToolTip && tip->text() == notice)
                w->hide();
        }
    }
}

void QtWindow::setClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(qs(text));
}

std::string QtWindow::clipboardText() {
    return QGuiApplication::clipboard()->text().toStdString();
}

}  // namespace rachomat
