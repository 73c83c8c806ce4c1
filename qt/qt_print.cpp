#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "qt/qt_text.h"
#include "qt/qt_window.h"

// The tape on paper: the print dialog (a printer, or a PDF file), then the front end's pages
// drawn line by line in a fixed-width face.
namespace rachomat {
namespace {

// The face at the size that fits the page's lines and characters in the printable area.
QFont printFace(QPrinter& printer) {
    QFont face = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    face.setStyleHint(QFont::Monospace);
    face.setPointSizeF(10);
    const QFontMetricsF nominal(face, &printer);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const double wide = nominal.horizontalAdvance(QString(int(kPrintLineWidth), QChar('0')));
    const double high = nominal.lineSpacing() * double(kPrintPageLines);
    const double scale = std::min(page.width() / wide, page.height() / high);
    face.setPointSizeF(10 * scale * 0.98);  // a little room for the face's rounding
    return face;
}

}  // namespace

bool QtWindow::printPages(QPrinter& printer, const std::vector<PrintPage>& pages) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QFont face = printFace(printer);
    painter.setFont(face);
    const QFontMetricsF metrics(face, &printer);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0 && !printer.newPage())
            return false;
        double baseline = metrics.ascent();
        for (const std::string& line : pages[p]) {
            painter.drawText(QPointF(0, baseline), qs(line));
            baseline += metrics.lineSpacing();
        }
    }
    return painter.end();
}

void QtWindow::preparePrinter(QPrinter& printer) {
    printer.setDocName(QString::fromUtf8(kPrintTitle));
    const double m = kPrintMarginMillimetres;
    printer.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Millimeter);
    printer.setPrintRange(QPrinter::AllPages);
}

// Every row unless the person chose the selection, which the dialog offers only when rows are
// selected in the pane.
bool QtWindow::printTape(const TapePrintout& printout) {
    installPolishTranslations();
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("DrukujTasme"));
    dialog.setWindowTitle(QStringLiteral("Drukuj taśmę"));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, !printout.selection.empty());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const bool selection =
        printer.printRange() == QPrinter::Selection && !printout.selection.empty();
    if (printPages(printer, selection ? printout.selection : printout.all))
        return true;
    messageBox("Nie można wydrukować taśmy.", Buttons::Ok, Icon::Critical, kProgramTitle);
    return false;
}

}  // namespace rachomat
