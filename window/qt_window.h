#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <optional>
#include <string>

#include "core/form1.h"
#include "core/window_facilities.h"

class QKeyEvent;
class QStatusBar;

namespace rachomat {

// The display and the status panels have classes of their own so that accessibility can give
// them their own interfaces (window/qt_accessible.cpp); they behave as the Qt widgets they are.
class DisplayBox : public QLineEdit {
    Q_OBJECT

  public:
    using QLineEdit::QLineEdit;

  protected:
    // Reached by Tab, a line edit selects its whole text, and a screen reader then reads the
    // number again as selected (and "unselected" on leaving): the display keeps no selection.
    void focusInEvent(QFocusEvent* event) override;
};

// Says a text to a screen reader without taking the focus: an invisible notification that is
// shown anew with each text (window/qt_accessible.cpp gives it the notification role).
class Announcer : public QWidget {
    Q_OBJECT

  public:
    explicit Announcer(QWidget* parent);
    void announce(const QString& text);
};

class StatusPanel : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;
};

// The calculator's window on screen: built from the layout table, it forwards each click to
// Form1 by control id and gives Form1 its display, panels, caption, boxes and file dialog.
class QtWindow : public QWidget, public WindowFacilities {
    Q_OBJECT

  public:
    explicit QtWindow(QWidget* parent = nullptr);

    // Qt's own texts (file dialog, context menu) in Polish, whatever the user's language, loaded
    // the first time they are needed; returns false, and the program goes on in Qt's English,
    // when the translations are absent.
    static bool installPolishTranslations();

    static QPixmap iconPixmap();

    Form1& form() { return form_; }
    QWidget* widget(Control control) const { return widgets[static_cast<std::size_t>(control)]; }
    QLabel* panel(int number) const { return panels.at(static_cast<std::size_t>(number - 1)); }

    // Pixels at 96 dpi for a length in twips; Qt's high-dpi scaling does the rest.
    static int px(int twips);

    using QWidget::setEnabled;

    // The room a control's text has inside it, and the face that fits a text into that room:
    // the given face, made smaller only when the text would be cut off, but never below a
    // legible size. Returns whether the text fits with the face chosen.
    static QSize textRoom(const QWidget* w);
    static bool fitFont(QWidget* w, const QString& text, QFont font);
    static constexpr double kSmallestPoints = 7;

    // The keyboard key of the table that a key press stands for: the control it presses, or
    // nothing (keys with Ctrl or Alt, and keys of no control).
    static std::optional<Control> controlForKey(const QKeyEvent* event);

    // What a screen reader last heard from the window without a focus change.
    QString lastAnnounced() const { return announced; }

    std::string displayText() const override;
    void setDisplayText(const std::string& text) override;
    std::string panelText(int panel) const override;
    void setPanelText(int panel, const std::string& text) override;
    void setCaption(const std::string& text) override;
    int checkValue(Control box) const override;
    void setEnabled(Control control, bool enabled) override;
    Answer messageBox(const std::string& text, Buttons buttons, Icon icon,
                      const std::string& title) override;
    std::optional<std::string> openFileDialog() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void build();
    void buildStatusBar(QStatusBar* status);
    void fitTexts();  // every text in a face that fits it; then each new text as it comes
    void showPanelText(int number);
    void clicked(Control control);  // runs the control's handler, then says what is heard
    void announce(const QString& text);
    void copyNumber();
    void pasteNumber();

    std::array<QWidget*, kControlCount> widgets{};
    std::array<QLabel*, 4> panels{};
    std::array<std::string, 4> panelTexts;  // whole, as the logic wrote them (shown elided)
    bool textsFitted = false;
    Announcer* announcer = nullptr;
    QString announced;
    int boxesShown = 0;  // message boxes so far: a click that showed one was heard through it
    // The face the layout gives each control (the status bar's is its panels').
    std::array<QFont, kControlCount> nominalFonts;
    const QFont& nominalFont(Control c) const { return nominalFonts[static_cast<std::size_t>(c)]; }
    Form1 form_;
};

}  // namespace rachomat
