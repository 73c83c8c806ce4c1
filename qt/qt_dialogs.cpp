#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTranslator>

#include "frontend/presentation.h"
#include "qt/qt_text.h"
#include "qt/qt_window.h"

// The dialogs the engine asks for: message boxes and the tape file's, with Qt's own words in
// Polish.
namespace rachomat {
namespace {

// The labels of a file dialog for a file to write, in the calculator's own Polish words.
void labelInPolish(QFileDialog& dialog) {
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Szukaj w:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Nazwa pliku:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Typ pliku:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Zapisz"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Anuluj"));
}

}  // namespace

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

Answer QtWindow::messageBox(const std::string& text, Buttons buttons, Icon icon,
                            const std::string& title) {
    QMessageBox box(this);
    box.setWindowTitle(qs(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(qs(boxText(text)));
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
    labelInPolish(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

// The tape saved for another program: a file chosen in a save dialog that asks before
// replacing one, as CSV or as text. The format is the name's extension where it gives one, and
// otherwise the filter chosen, whose extension the name then gets.
std::optional<TapeFileChoice> QtWindow::chooseTapeExportFile(const std::string& proposedName) {
    installPolishTranslations();
    const QString csv = QStringLiteral("CSV, arkusz kalkulacyjny (*.csv)");
    const QString text = QStringLiteral("Tekst (*.txt)");
    QFileDialog dialog(this);
    dialog.setObjectName("ZapiszTasme");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowTitle(QStringLiteral("Zapisz taśmę jako"));
    dialog.setNameFilters({csv, text});
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.selectFile(qs(proposedName));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        dialog.setDefaultSuffix(filter == text ? QStringLiteral("txt") : QStringLiteral("csv"));
    });
    labelInPolish(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const std::string path = QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
    const TapeFileFormat chosen =
        dialog.selectedNameFilter() == text ? TapeFileFormat::Text : TapeFileFormat::Csv;
    return TapeFileChoice{path, tapeFileFormatOfName(path).value_or(chosen)};
}

}  // namespace rachomat
