#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <optional>
#include <vector>

#include "frontend/presentation.h"

namespace rachomat::test {

// What a message box showed, read while it was open.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;  // in the order they were added
    QString defaultButton;
};

// What a file dialog showed and how it was set up, read while it was open.
struct SeenDialog {
    QString objectName;
    QString title;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    bool asksBeforeOverwriting = true;
    // The labels as shown ("&" marks the Alt key): the folder, the name, the type, and the
    // accept and cancel buttons.
    QString lookIn;
    QString fileName;
    QString fileType;
    QString accept;
    QString reject;
    QStringList nameFilters;
    QString proposedFile;  // the file selected as the dialog opened (a save dialog's proposal)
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
    SeenDialog lastDialog;  // the file dialog seen last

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
                if (QString(b->text()).remove('&') == press) {  // "&" marks the Alt key
                    b->click();
                    return;
                }
            }
            box->close();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (dialog == answered)
                return;  // answered already, and closing
            answered = dialog;
            ++dialogs;
            lastDialog = SeenDialog{dialog->objectName(),
                                    dialog->windowTitle(),
                                    dialog->acceptMode(),
                                    dialog->fileMode(),
                                    !dialog->testOption(QFileDialog::DontConfirmOverwrite),
                                    dialog->labelText(QFileDialog::LookIn),
                                    dialog->labelText(QFileDialog::FileName),
                                    dialog->labelText(QFileDialog::FileType),
                                    dialog->labelText(QFileDialog::Accept),
                                    dialog->labelText(QFileDialog::Reject),
                                    dialog->nameFilters(),
                                    dialog->selectedFiles().value(0)};
            if (file) {
                dialog->selectFile(*file);
                // The dialog's own accept, run from its event loop rather than from here: a
                // question it asks on the way (a file that exists) is then met and answered
                // like any other box. Left open after that (the question said no), the dialog
                // is cancelled, as a person would give up.
                QMetaObject::invokeMethod(
                    dialog,
                    [dialog = QPointer<QFileDialog>(dialog)] {
                        static_cast<QDialog*>(dialog.data())->accept();
                        if (dialog && dialog->isVisible())
                            dialog->reject();
                    },
                    Qt::QueuedConnection);
            } else {
                dialog->reject();
            }
        }
    }

    QTimer timer;
    QPointer<QFileDialog> answered;
};

// The window's settings (whether the tape pane shows) kept in a folder of the test's own, never
// the user's, for as long as it lives; made before the first window reads them. The session is
// kept there too, and off unless a test turns it on, so that no window starts with the rows of
// the one before.
class TestSettings {
  public:
    TestSettings() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        qputenv("XDG_STATE_HOME", (dir.path() + QStringLiteral("/state")).toLocal8Bit());
        keepSession(false);
    }
    // Back to no setting at all, as on the first run, but for the session: off.
    void clear() {
        QSettings(QString::fromUtf8(kSettingsOrganization), QString::fromUtf8(kSettingsApplication))
            .clear();
        keepSession(false);
    }
    void keepSession(bool on) {
        QSettings(QString::fromUtf8(kSettingsOrganization), QString::fromUtf8(kSettingsApplication))
            .setValue(QString::fromUtf8(kRememberSessionSetting), on);
    }
    // Where the windows keep their session.
    QString sessionFile() const {
        return dir.path() + QStringLiteral("/state/rachomat/session.txt");
    }

  private:
    QTemporaryDir dir;
};

}  // namespace rachomat::test
