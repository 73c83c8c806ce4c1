#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <optional>
#include <string>

#include "core/screen.h"
#include "frontend/frontend.h"

class QKeyEvent;
class QStatusBar;

namespace rachomat {

// The display and the status panels have classes of their own so that accessibility can give
// them their own interfaces (qt/qt_accessible.cpp); they behave as the Qt widgets they are.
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
// shown anew with each text (qt/qt_accessible.cpp gives it the notification role).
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

// The calculator's window on screen: built from the layout table, it forwards each click and
// key to the front end by control id and renders what the engine shows. It never reads a text
// or a state back from its widgets: the engine's screen is the only truth.
class QtWindow : public QWidget, public Surface {
    Q_OBJECT

  public:
    explicit QtWindow(QWidget* parent = nullptr);

    // Qt's own texts (file dialog, context menu) in Polish, whatever the user's language, loaded
    // the first time they are needed; returns false, and the program goes on in Qt's English,
    // when the translations are absent.
    static bool installPolishTranslations();

    static QPixmap iconPixmap();

    Frontend& frontend() { return front_; }
    Engine& engine() { return front_.engine(); }
    QWidget* widget(Control control) const { return widgets[static_cast<std::size_t>(control)]; }
    QLabel* panel(int number) const { return panels.at(static_cast<std::size_t>(number - 1)); }
    // A panel's whole text as last rendered (the panel may show it elided).
    const std::string& panelText(int number) const {
        return shown.panels.at(static_cast<std::size_t>(number - 1));
    }

    // Pixels at 96 dpi for a length in twips; Qt's high-dpi scaling does the rest.
    static int px(int twips);

    // The room a control's text has inside it, and the face that fits a text into that room:
    // the given face, made smaller only when the text would be cut off, but never below a
    // legible size. Returns whether the text fits with the face chosen.
    static QSize textRoom(const QWidget* w);
    static bool fitFont(QWidget* w, const QString& text, QFont font);
    static constexpr double kSmallestPoints = 7;

    // A key press as the front end reads it, or nothing for a key held with a modifier that no
    // key of the calculator takes (Meta, a layout switch).
    static std::optional<KeyStroke> keyStroke(const QKeyEvent* event);

    // What a screen reader last heard from the window without a focus change.
    QString lastAnnounced() const { return announced; }

    // Draws the engine's screen; `before` is what is shown now, so only what changed is drawn.
    using QWidget::render;
    void render(const Screen& screen, const Screen* before) override;
    void announce(const std::string& text) override;
    void beep() override;
    void showNotice(const std::string& text) override;
    void hideNotice() override;
    void setClipboardText(const std::string& text) override;
    std::string clipboardText() override;
    Answer messageBox(const std::string& text, Buttons buttons, Icon icon,
                      const std::string& title) override;
    std::optional<std::string> chooseTapeFile() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void build();
    void buildStatusBar(QStatusBar* status);
    void fitTexts();  // every text in a face that fits it; then each new text as it comes
    void showDisplayText();
    void showPanelText(std::size_t index);
    void showChecks();
    void clicked(Control control);  // a person's click, then the boxes as the engine has them

    std::array<QWidget*, kControlCount> widgets{};
    std::array<QLabel*, kPanelCount> panels{};
    Screen shown;  // what was rendered last: texts whole, as the engine wrote them
    bool textsFitted = false;
    Announcer* announcer = nullptr;
    QString announced;
    QString notice;  // the notice at the display while it is up
    // The face the layout gives each control (the status bar's is its panels').
    std::array<QFont, kControlCount> nominalFonts;
    const QFont& nominalFont(Control c) const { return nominalFonts[static_cast<std::size_t>(c)]; }
    Frontend front_;
};

}  // namespace rachomat
