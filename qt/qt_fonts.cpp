#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "qt/qt_text.h"
#include "qt/qt_window.h"

// The faces of the window's texts: each text in its control's face, made smaller in half points
// when it would be cut off (frontend/presentation.h decides; here texts are measured).
namespace rachomat {
namespace {

constexpr double kHalfPoint = 0.5;

QFont sized(QFont font, double points) {
    if (points != font.pointSizeF())
        font.setPointSizeF(points);
    return font;
}

FaceSizes sizesFrom(const QFont& nominal) {
    return {nominal.pointSizeF(), kSmallestPoints, kHalfPoint};
}

MeasureText measureIn(const QFont& nominal) {
    return [nominal](const std::string& text, double points) {
        const QFontMetrics metrics(sized(nominal, points));
        return Extent{metrics.horizontalAdvance(qs(text)), metrics.height()};
    };
}

Extent extentOf(QSize size) {
    return {size.width(), size.height()};
}

}  // namespace

QSize QtWindow::textRoom(const QWidget* w) {
    QStyle* style = w->style();
    if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(button);
        return {style->subElementRect(QStyle::SE_PushButtonContents, &option, button).width(),
                w->height()};
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(w)) {
        QStyleOptionButton option;
        option.initFrom(box);
        return {style->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width(),
                w->height()};
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        // Frame, the line edit's own margin of 2 on each side, room for the cursor, and the
        // margins kept for an indicator.
        const QMargins margins = edit->textMargins();
        return {w->width() - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth) - 6 -
                    margins.left() - margins.right(),
                w->height()};
    }
    if (qobject_cast<const QGroupBox*>(w) != nullptr)
        return {w->width() - 16, w->height()};
    return w->contentsRect().size();
}

FittedSize QtWindow::fitFont(QWidget* w, const std::string& text, const QFont& nominal) const {
    const FittedSize fitted =
        fitSize(text, extentOf(textRoom(w)), sizesFrom(nominal), measureIn(nominal));
    w->setFont(sized(nominal, fitted.size));
    return fitted;
}

PanelText QtWindow::fitPanelFont(QLabel* panel, const std::string& text) const {
    const QFont& nominal = nominalFont(Control::StatusBar1);
    PanelText fitted =
        fitPanelText(text, extentOf(textRoom(panel)), sizesFrom(nominal), measureIn(nominal));
    panel->setFont(sized(nominal, fitted.size));
    return fitted;
}

void QtWindow::fitTexts() {
    textsFitted_ = true;
    for (const ControlLayout& c : windowLayout()) {
        QWidget* w = widget(c.id);
        if (w != nullptr && *c.caption != '\0' && c.kind != ControlKind::Display)
            fitFont(w, c.caption, nominalFont(c.id));
    }
    showDisplayText(displayText_);
    for (std::size_t i = 0; i < panels_.size(); ++i) showPanelText(i, panelTexts_[i]);
}

void QtWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Measuring the texts loads their fonts, which takes longer than building the window:
    // it waits until the window is on its way to the screen, before its first paint.
    if (!textsFitted_)
        QMetaObject::invokeMethod(this, &QtWindow::fitTexts, Qt::QueuedConnection);
    // A notice given while the window was not yet on screen shows once it is placed there.
    if (notice_)
        QMetaObject::invokeMethod(this, &QtWindow::showNoticeTip, Qt::QueuedConnection);
}

}  // namespace rachomat
