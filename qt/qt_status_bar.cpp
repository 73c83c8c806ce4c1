#include <QLabel>
#include <QStatusBar>

#include "qt/qt_text.h"
#include "qt/qt_window.h"

// The status bar: its four panels, each under the label that names it, and their texts in the
// face they fit in.
namespace rachomat {

void QtWindow::buildStatusBar(QStatusBar* status) {
    status->setSizeGripEnabled(false);
    status->setFont(boldFont(kStatusBarFace));
    status->setAutoFillBackground(true);
    int left = 2;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        auto* label = new StatusPanel(status);
        label->setObjectName(QStringLiteral("StatusBar1_Panel%1").arg(i + 1));
        label->setAccessibleName(QString());
        // Placed where the status bar's own layout would put them (2 pixels in, 6 apart): their
        // widths are fixed, and laying the bar out would measure its texts before it shows.
        label->setGeometry(left, 3, px(kPanels[i].width), px(kStatusBarHeight) - 6);
        left += px(kPanels[i].width) + 6;
        panels_[i] = label;
    }
}

// Each label above the status bar names the panel below it, so a screen reader hears the label
// once, as the panel's label, and the panel by its text.
void QtWindow::labelPanels() {
    for (std::size_t i = 0; i < panels_.size(); ++i)
        static_cast<QLabel*>(widget(kPanels[i].label))->setBuddy(panels_[i]);
}

void QtWindow::showPanelText(std::size_t index, const std::string& text) {
    QLabel* label = panels_.at(index);
    if (!textsFitted_) {
        label->setText(qs(text));
        return;
    }
    const PanelText fitted = fitPanelFont(label, text);
    label->setText(qs(fitted.text));
    label->setToolTip(fitted.tooltip ? qs(text) : QString());
}

}  // namespace rachomat
