#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/screen.h"
#include "frontend/frontend.h"
#include "frontend/layout.h"
#include "frontend/presentation.h"
#include "qt/qt_widgets.h"

class QKeyEvent;
class QTableView;
class QMenu;
class QPrinter;
class QStatusBar;

namespace rachomat {

// The tape on screen as Qt's table view reads it: one line a row of the front end's tape (or a
// date between two days, Frontend::tapeLines()) in the columns of kTapeColumns. It holds no
// lines of its own, only how many the view has been told of, so that a click costs the same with
// a thousand rows as with none.
//
// A cell's text as drawn is under kShownTextRole, not Qt::DisplayRole: a screen reader reads a
// table's row as the names of its cells one after another, and the line is to be heard once, as
// the front end says it (Frontend::tapeLineHeard()). The first cell is named so; the others,
// with no display text, have no name. The note's cell is edited in place (Qt::EditRole), and so
// is the amount's while the window corrects it (editAmount()).
class TapeLinesModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    static constexpr int kShownTextRole = Qt::UserRole;

    TapeLinesModel(Frontend& front, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // The amount of a line is editable while its editor is open (nothing: none is); the text
    // typed there is kept by setData() and corrects the row at submit(), which the view calls on
    // Enter; revert() (Esc) drops it.
    void editAmount(std::optional<int> line);
    bool submit() override;
    void revert() override;

    // The view hears of lines added at the end, or of all of them anew after the rows were
    // cleared or restored (a new `generation`, TapeRows::generation()). Returns the first line
    // it has not shown before (0 after a reset).
    int showLines(std::size_t lines, unsigned generation);
    // Every cell's text changed (a note, the places, the separator).
    void refreshTexts();

  private:
    Frontend& front_;
    int lines_ = 0;
    unsigned generation_ = 0;
    std::optional<int> amountLine_;           // the line whose amount is being edited
    std::optional<std::string> typedAmount_;  // what its editor handed over, till Enter
};

// The calculator's window on screen: built from the layout table, it forwards each click and
// key to the front end by control id and renders what the engine shows. It never reads a text
// or a state back from its widgets: the engine's screen is the only truth. Its member functions
// are defined by job: building and rendering (qt_window.cpp), the status bar
// (qt_status_bar.cpp), faces (qt_fonts.cpp), keys and focus (qt_keys.cpp), dialogs
// (qt_dialogs.cpp), and the tape pane with the menus (qt_tape_pane.cpp).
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
    QWidget* widget(Control control) const { return widgets_[static_cast<std::size_t>(control)]; }
    QLabel* panel(int number) const { return panels_.at(static_cast<std::size_t>(number - 1)); }
    // A panel's whole text as last rendered (the panel may show it cut).
    const std::string& panelText(int number) const {
        return panelTexts_.at(static_cast<std::size_t>(number - 1));
    }

    // Pixels at 96 dpi for a length in twips; Qt's high-dpi scaling does the rest.
    static int px(int twips);

    // The room a control's text has inside it.
    static QSize textRoom(const QWidget* w);

    // A key press as the front end reads it, or nothing for a key held with a modifier that no
    // key of the calculator takes (Meta, a layout switch).
    static std::optional<KeyStroke> keyStroke(const QKeyEvent* event);

    // Draws the engine's screen; `before` is what is shown now, so only what changed is drawn.
    using QWidget::render;
    void render(const Screen& screen, const Screen* before) override;
    void announce(const std::string& text) override;
    void beep() override;
    void showNotice(const std::string& text) override;
    void hideNotice(const std::string& text) override;
    void setClipboardText(const std::string& text) override;
    std::string clipboardText() override;
    Answer messageBox(const std::string& text, Buttons buttons, Icon icon,
                      const std::string& title) override;
    std::optional<std::string> chooseTapeFile() override;
    // The tape handed over (qt_print.cpp, qt_dialogs.cpp): the print dialog, then the pages
    // drawn on the printer chosen; the save dialog with CSV and TXT.
    bool printTape(const TapePrintout& printout) override;
    std::optional<TapeFileChoice> chooseTapeExportFile(const std::string& proposedName) override;
    // "Poprzednie taśmy…" (qt_dialogs.cpp): the days kept in a list, a line a day, and the
    // buttons that open one, remove one, or close the dialog.
    std::optional<KeptDayChoice> chooseKeptDay(const std::vector<KeptDayLine>& lines,
                                               std::size_t current) override;
    // The pages drawn on a printer set up already (a PDF file in tests): false when it could not
    // be printed on.
    static bool printPages(QPrinter& printer, const std::vector<PrintPage>& pages);
    // The printer as the print dialog gets it: the document's name, the margins, every row.
    static void preparePrinter(QPrinter& printer);

    // The tape pane ("Taśma"): shown or hidden as the front end says, and kept so in the
    // settings for the next run; its rows, current row and focus as the front end asks.
    void keep(const KeptSettings& kept) override;
    void showTapePane(bool shown) override;
    std::vector<std::size_t> selectedTapeLines() const override;
    std::optional<std::size_t> currentTapeLine() const override;
    void setCurrentTapeLine(std::size_t line) override;
    bool tapePaneHasFocus() const override;
    void editTapeNote(std::size_t line) override;
    // Check and correct: the pane's current column (TapeView::currentColumn()); a line's amount
    // edited in its cell; the amount to insert before a line's row asked for in a small modal
    // dialog (qt_dialogs.cpp).
    std::optional<TapeColumn> currentTapeColumn() const override;
    void editTapeAmount(std::size_t line) override;
    std::optional<std::string> askInsertedAmount(std::size_t line) override;
    void focusTapePane() override;
    void focusControl(Control control) override;
    bool tapePaneShown() const { return front_.tapePaneShown(); }
    QTableView* tapePane() const { return tapePane_; }
    QWidget* tapePaneEdge() const { return tapePaneEdge_; }
    // Above the pane's list while a kept day is shown in its place (Frontend::tapePaneTitle()),
    // hidden otherwise.
    QLabel* tapePaneTitle() const { return tapePaneTitle_; }
    // The narrowest the pane is, in pixels: its default width (kTapePaneWidth), or wider where
    // its face needs more for every column whole. The widest it may be dragged: the window
    // within its screen's width.
    int tapePaneLeastWidth() const;
    int tapePaneMostWidth() const;
    QLabel* memoryIndicator() const { return memoryIndicator_; }
    QLabel* settingsIndicator() const { return settingsIndicator_; }
    QLabel* grandTotalIndicator() const { return grandTotalIndicator_; }
    // The context menus, built anew each time from the front end's items; the caller owns them.
    QMenu* windowContextMenu();
    QMenu* tapePaneContextMenu();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Building (qt_window.cpp, qt_status_bar.cpp).
    void build();
    void setUpWindow();
    QWidget* makeControl(const ControlLayout& c);
    void describe(QWidget* w, const ControlLayout& c);
    void connectClicks(QWidget* w, const ControlLayout& c);
    void labelPanels();
    void buildStatusBar(QStatusBar* status);

    // Rendering.
    void showDisplayText(const std::string& text);
    void showPanelText(std::size_t index, const std::string& text);
    void showChecks(const Screen& screen);
    void showEnabled(const Screen& screen, const Screen* before);
    void showCaption(const std::string& caption);
    void clicked(Control control);  // a person's click, then the boxes as the engine has them
    QLabel* makeIndicator(const QString& name, double shrink, Qt::Alignment alignment);
    void buildMemoryIndicator();
    void showMemory(const Screen& screen);
    void buildGrandTotalIndicator();
    void showGrandTotal(const Screen& screen);
    void showNoticeTip();
    void sayUnheard();
    void buildSettingsIndicator();
    void showSettings(const Screen& screen);

    // The tape pane and the menus (qt_tape_pane.cpp).
    void buildTapePane();
    static KeptSettings keptSettings();
    void placeTapePane(int width);  // pixels, with its margin
    void dragTapePaneEdge(int by, bool done);
    void showTapeRows(const Screen& screen, const Screen* before);
    void showTapePaneTitle(const Screen& screen);
    void sizeTapeColumns();
    int tapeCellRoom() const;
    int tapeColumnWidth(int column) const;
    void spanDateLines(int from);
    QMenu* menuOf(MenuPlace place, QWidget* parent);

    // Faces (qt_fonts.cpp): every text in a face that fits it once the window shows, then each
    // new text as it comes.
    void fitTexts();
    FittedSize fitFont(QWidget* w, const std::string& text, const QFont& nominal) const;
    PanelText fitPanelFont(QLabel* panel, const std::string& text) const;
    const QFont& nominalFont(Control c) const { return nominalFonts_[static_cast<std::size_t>(c)]; }

    std::array<QWidget*, kControlCount> widgets_{};
    std::array<QLabel*, kPanelCount> panels_{};
    // The texts as the engine wrote them, whole, to be fitted again when the window shows.
    std::string displayText_;
    std::array<std::string, kPanelCount> panelTexts_;
    bool textsFitted_ = false;
    Announcer* announcer_ = nullptr;
    // What was said while the window was not yet shown (the front end's start notes): nothing
    // hears a window before it is on screen, so these are said once it is first activated.
    std::vector<QString> unheard_;
    // The notice at the display while the front end has it up: shown once the window is, and
    // again when the window is activated (Qt's tooltip goes at any change of the focus).
    std::optional<QString> notice_;
    QLabel* memoryIndicator_ = nullptr;
    QLabel* settingsIndicator_ = nullptr;
    QLabel* grandTotalIndicator_ = nullptr;
    TapeView* tapePane_ = nullptr;
    TapeLinesModel* tapeLines_ = nullptr;
    TapePaneEdge* tapePaneEdge_ = nullptr;
    QLabel* tapePaneTitle_ = nullptr;
    std::optional<int> tapePaneDragFrom_;  // the pane's width when its edge was pressed
    // The face the layout gives each control (the status bar's is its panels').
    std::array<QFont, kControlCount> nominalFonts_;
    Frontend front_;
};

}  // namespace rachomat
