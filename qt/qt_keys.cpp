#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListView>

#include "qt/qt_text.h"
#include "qt/qt_window.h"

// Keys: every key press in the window, whatever has the focus, read as the front end's key
// stroke before the focused control sees it.
namespace rachomat {
namespace {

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

}  // namespace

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
            if (withoutModifiers(modifiers))
                stroke.named = kInsert;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:  // the keypad's
            stroke.named = kEnter;
            break;
        case Qt::Key_Backspace:
            // Held with any modifier, Backspace is not the calculator's.
            if (withoutModifiers(modifiers))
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
    if (watched == tapePane_ && event->type() == QEvent::FocusIn)
        tapePaneFocused();
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (switchPaneFocus(key))
            return true;
        if (watched == tapePane_) {
            if (const auto taken = tapePaneKey(key))
                return *taken;
        }
        // A key of the calculator is exactly a click on its control, which keeps the focus where
        // it was; a disabled control ignores it. Held down, the key repeats and each repeat is a
        // click.
        if (const auto stroke = keyStroke(key); stroke && front_.key(*stroke))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace rachomat
