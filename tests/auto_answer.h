#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <deque>
#include <optional>
#include <vector>

namespace rachomat::test {

// What a message box showed, read while it was open.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;  // in the order they were added
    QString defaultButton;
};

// Answers every modal message box and file dialog of the real window as a person would, from
// a script: it polls for the active modal window while the test clicks, so no click ever hangs.
class AutoAnswer : public QObject {
  public:
    AutoAnswer() {
        timer.setInterval(1);
        connect(&timer, &QTimer::timeout, this, &AutoAnswer::poll);
        timer.start();
    }

    QString yesNo = QStringLiteral("Tak");  // the button pressed on Yes/No boxes ...
    std::deque<QString> nextYesNo;          // ... after these, one per box
    std::optional<QString> file;            // chosen in the file dialog; nothing: cancel
    std::vector<SeenBox> boxes;             // every box seen, in order
    int dialogs = 0;
    QString dialogAcceptLabel;  // the label of the dialog's accept button, as shown

  private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            SeenBox seen;
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            if (box->defaultButton() != nullptr)
                seen.defaultButton = box->defaultButton()->text();
            for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
            QString press = QStringLiteral("OK");
            if (seen.buttons.size() == 2) {
                press = nextYesNo.empty() ? yesNo : nextYesNo.front();
                if (!nextYesNo.empty())
                    nextYesNo.pop_front();
            }
            boxes.push_back(seen);
            for (QAbstractButton* b : box->buttons()) {
                if (b->text() == press) {
                    b->click();
                    return;
                }
            }
            box->close();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            ++dialogs;
            dialogAcceptLabel = dialog->labelText(QFileDialog::Accept);
            if (file) {
                dialog->selectFile(*file);
                static_cast<QDialog*>(dialog)->accept();  // runs the dialog's own accept
            } else {
                dialog->reject();
            }
        }
    }

    QTimer timer;
};

}  // namespace rachomat::test
