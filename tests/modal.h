#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

namespace rachomat::test {

// What a message box showed, read while it was open.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;  // in the order they are laid out
    QString defaultButton;
    bool seen = false;
};

// Waits (without blocking) for the next modal message box, records it and presses the button
// with the given text. If no box turns up within five seconds any modal window is closed, so a
// test can fail but never hang.
inline void answerNextBox(const QString& press, SeenBox* seen) {
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, press, seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            if (++*waited > 500) {
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
                timer->deleteLater();
                timer->stop();
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        seen->seen = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        if (box->defaultButton() != nullptr)
            seen->defaultButton = box->defaultButton()->text();
        QAbstractButton* target = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            seen->buttons << b->text();
            if (b->text() == press)
                target = b;
        }
        if (target != nullptr)
            target->click();
        else
            box->close();
    });
    timer->start(10);
}

}  // namespace rachomat::test
