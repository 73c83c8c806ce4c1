#include <QEvent>
#include <QKeyEvent>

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
    stroke.ctrl = modifiers.testFlag(Qt::ControlModifier);
    stroke.alt = modifiers.testFlag(Qt::AltModifier);
    stroke.shift = modifiers.testFlag(Qt::ShiftModifier);
    const int key = event->key();
    if (stroke.ctrl && key >= Qt::Key_A && key <= Qt::Key_Z)
        stroke.letter = char('A' + (key - Qt::Key_A));
    switch (key) {
        case Qt::Key_Copy:  // a keyboard's own copy and paste keys are Ctrl+C and Ctrl+V
        case Qt::Key_Paste:
            stroke.ctrl = true;
            stroke.letter = key == Qt::Key_Copy ? 'C' : 'V';
            return stroke;
        case Qt::Key_Escape:
            stroke.named = kEscape;
            break;
        case Qt::Key_Delete:
            stroke.named = kDelete;
            break;
        case Qt::Key_Insert:
            stroke.named = kInsert;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:  // the keypad's
            stroke.named = kEnter;
            break;
        case Qt::Key_Backspace:
            stroke.named = kBackspace;
            break;
        case Qt::Key_F6:
            stroke.named = kF6;
            break;
        case Qt::Key_F9:
            stroke.named = kF9;
            break;
        case Qt::Key_F2:
            stroke.named = kF2;
            break;
        default:
            break;
    }
    // Shift makes "+", "*" and "%" on many layouts.
    const QString text = event->text();
    if (stroke.named == kNoNamedKey && text.size() == 1 && text.front().unicode() > 0 &&
        text.front().unicode() < 0x80)
        stroke.typed = text.front().toLatin1();
    return stroke;
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ContextMenu:
            // Qt's own texts appear only in the file dialog and the display's context menu.
            installPolishTranslations();
            break;
        case QEvent::MouseButtonPress:
            front_.input();
            break;
        case QEvent::FocusIn:
            if (watched == tapePane_) {
                front_.tapePaneFocused();
            } else {
                for (const ControlLayout& c : windowLayout()) {
                    if (widget(c.id) == watched)
                        front_.controlFocused(c.id);
                }
            }
            break;
        case QEvent::KeyPress: {
            // A note being written in the pane takes every key, Enter and Esc too; a key its
            // editor leaves goes on to the pane and the window, but as none of the calculator's.
            if (tapePane_->editing())
                break;
            const auto* key = static_cast<QKeyEvent*>(event);
            // A modifier alone is not yet a key.
            if (isModifierKey(key->key()))
                break;
            front_.input();
            // A key of the calculator is exactly a click on its control, which keeps the focus
            // where it was; a disabled control ignores it. Held down, the key repeats and each
            // repeat is a click. Any other key goes on to the focused control.
            if (const auto stroke = keyStroke(key); stroke && front_.key(*stroke))
                return true;
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace rachomat
