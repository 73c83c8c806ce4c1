#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTranslator>
#include <QTreeWidget>
#include <algorithm>

#include "frontend/presentation.h"
#include "qt/qt_accessible.h"
#include "qt/qt_text.h"
#include "qt/qt_window.h"

// The dialogs the engine asks for: message boxes, the tape file's, the amount to insert, and the
// list of the days kept, with Qt's own words in Polish.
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

// The columns of the days' list whose numbers stand right-aligned: the rows and the GT.
bool rightAligned(std::size_t column) {
    return column == 1 || column == 2;
}

// The days' list: each line heard once, as its sentence. A screen reader reads a line as the
// names of its cells, and a cell's name is its display text where it has no accessible text: so
// the texts are drawn from TapeLinesModel::kShownTextRole, as in the tape pane, and only the
// first cell has a name (the line's sentence).
class DaysView : public QTreeWidget {
  public:
    using QTreeWidget::QTreeWidget;

  protected:
    // The dialog opens with its current line set: once the list has the focus (the dialog
    // shown and active), the line is heard as the focus on its first cell.
    void focusInEvent(QFocusEvent* event) override {
        QTreeWidget::focusInEvent(event);
        QMetaObject::invokeMethod(
            this, [this] { tellFocusedCell(this, currentIndex().siblingAtColumn(0)); },
            Qt::QueuedConnection);
    }
};

class ShownTextDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = index.data(TapeLinesModel::kShownTextRole).toString();
        if (!option->text.isEmpty())
            option->features |= QStyleOptionViewItem::HasDisplay;
    }
};

// A key typed into a widget presses a button instead, before the widget sees it (a list would
// take Delete as a letter to search its lines for).
class KeyPressesButton : public QObject {
  public:
    KeyPressesButton(int key, QAbstractButton* button) : QObject(button), key_(key) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* press = static_cast<QKeyEvent*>(event);
            if (press->key() == key_ && press->modifiers() == Qt::NoModifier) {
                static_cast<QAbstractButton*>(parent())->click();  // nothing when it is greyed
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    int key_;
};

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

// A small box under kInsertRowTitle: the prompt, a line for the amount with its sign, "OK" (the
// default, Enter) and "Anuluj" (Esc). The text as typed, for the front end to read; nothing when
// the box was left.
std::optional<std::string> QtWindow::askInsertedAmount(std::size_t /*line*/) {
    installPolishTranslations();  // the line's own context menu
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("WstawPozycje"));
    dialog.setWindowTitle(qs(kInsertRowTitle));
    auto* layout = new QVBoxLayout(&dialog);
    auto* prompt = new QLabel(qs(kInsertRowPrompt), &dialog);
    auto* amount = new QLineEdit(&dialog);
    amount->setObjectName(QStringLiteral("kwota"));
    amount->setAccessibleName(qs(kInsertRowPrompt));
    prompt->setBuddy(amount);
    layout->addWidget(prompt);
    layout->addWidget(amount);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* okButton = new QPushButton(QStringLiteral("OK"), &dialog);
    auto* cancelButton = new QPushButton(QStringLiteral("Anuluj"), &dialog);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, &dialog, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, &dialog, &QDialog::reject);
    amount->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return amount->text().toStdString();
}

// A list of the days under kKeptDayHeaders, one line a day, whole lines selected one at a time,
// `current` selected and with the focus. Each line is heard as the front end says it (its first
// cell's name). "Otwórz" is the default button (Enter, a double click), Delete presses "Usuń",
// Esc "Zamknij"; a button that cannot do its job on the current line is greyed. Without days the
// list gives way to a line that says so, and only "Zamknij" can be pressed.
std::optional<KeptDayChoice> QtWindow::chooseKeptDay(const std::vector<KeptDayLine>& lines,
                                                     std::size_t current) {
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("PoprzednieTasmy"));
    dialog.setWindowTitle(qs(kKeptDaysTitle));
    auto* layout = new QVBoxLayout(&dialog);
    auto* days = new DaysView(&dialog);
    days->setObjectName(QStringLiteral("dni"));
    days->setItemDelegate(new ShownTextDelegate(days));
    days->setAccessibleName(qs(kKeptDaysTitle));
    days->setRootIsDecorated(false);
    days->setItemsExpandable(false);
    days->setUniformRowHeights(true);
    days->setAllColumnsShowFocus(true);
    days->setSelectionBehavior(QAbstractItemView::SelectRows);
    days->setSelectionMode(QAbstractItemView::SingleSelection);
    days->setEditTriggers(QAbstractItemView::NoEditTriggers);
    days->setColumnCount(int(kKeptDayHeaders.size()));
    days->header()->setSectionsMovable(false);
    days->header()->setSectionsClickable(false);
    for (std::size_t column = 0; column < kKeptDayHeaders.size(); ++column) {
        days->headerItem()->setText(int(column), QString::fromUtf8(kKeptDayHeaders[column]));
        if (rightAligned(column))
            days->headerItem()->setTextAlignment(int(column), Qt::AlignRight | Qt::AlignVCenter);
    }
    for (const KeptDayLine& line : lines) {
        auto* item = new QTreeWidgetItem(days);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        for (std::size_t column = 0; column < line.cells.size(); ++column) {
            item->setData(int(column), TapeLinesModel::kShownTextRole, qs(line.cells[column]));
            if (rightAligned(column))
                item->setTextAlignment(int(column), Qt::AlignRight | Qt::AlignVCenter);
        }
        item->setData(0, Qt::AccessibleTextRole, qs(line.heard));
    }
    // Every column whole beside a scroll bar.
    int width = 2 * days->frameWidth() + days->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < days->columnCount(); ++column) {
        days->resizeColumnToContents(column);
        width += days->columnWidth(column);
    }
    days->setMinimumWidth(width);
    layout->addWidget(days);
    auto* none = new QLabel(qs(kNoKeptDaysText), &dialog);
    none->setObjectName(QStringLiteral("brakTasm"));
    layout->addWidget(none);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* openButton = new QPushButton(qs(kOpenDayButton), &dialog);
    auto* removeButton = new QPushButton(qs(kRemoveDayButton), &dialog);
    auto* closeButton = new QPushButton(qs(kCloseDaysButton), &dialog);
    for (QPushButton* button : {openButton, removeButton, closeButton}) buttons->addWidget(button);
    layout->addLayout(buttons);

    std::optional<KeptDayChoice> choice;
    const auto currentLine = [&]() -> const KeptDayLine* {
        const int at = days->indexOfTopLevelItem(days->currentItem());
        return at >= 0 && std::size_t(at) < lines.size() ? &lines[std::size_t(at)] : nullptr;
    };
    const auto choose = [&](bool removing) {
        if (const KeptDayLine* line = currentLine()) {
            choice = KeptDayChoice{std::size_t(line - lines.data()), removing};
            dialog.accept();
        }
    };
    const auto follow = [&] {
        const KeptDayLine* line = currentLine();
        openButton->setEnabled(line != nullptr && line->canOpen);
        removeButton->setEnabled(line != nullptr && line->canRemove);
    };
    connect(openButton, &QPushButton::clicked, &dialog, [&] { choose(false); });
    connect(removeButton, &QPushButton::clicked, &dialog, [&] { choose(true); });
    connect(closeButton, &QPushButton::clicked, &dialog, &QDialog::reject);
    // Enter in the list reaches the dialog, which presses its default button; a double click
    // does the same (a greyed button ignores it).
    connect(days, &QTreeWidget::itemDoubleClicked, openButton, &QPushButton::click);
    days->installEventFilter(new KeyPressesButton(Qt::Key_Delete, removeButton));
    connect(days, &QTreeWidget::currentItemChanged, &dialog, follow);

    if (lines.empty()) {
        days->hide();
        dialog.setAccessibleDescription(qs(kNoKeptDaysText));
        closeButton->setDefault(true);
        closeButton->setFocus();
    } else {
        none->hide();
        openButton->setDefault(true);
        days->setCurrentItem(days->topLevelItem(int(std::min(current, lines.size() - 1))));
        days->setFocus();
    }
    follow();
    dialog.exec();
    // The list's lines go with the dialog, and no longer tell the buttons of it.
    days->disconnect();
    return choice;
}

}  // namespace rachomat
