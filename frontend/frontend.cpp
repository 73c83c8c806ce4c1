#include "frontend/frontend.h"

#include <algorithm>

#include "core/formats.h"
#include "core/number_text.h"
#include "core/pasted_number.h"
#include "session/session_io.h"
#include "tape/tape_io.h"

namespace rachomat {

std::string copiedText(const Screen& screen, std::string_view separator) {
    std::string text(trimmed(screen.display));
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, separator);
    return text;
}

std::string copiedRow(std::size_t number, const PaperRow& row, std::string_view note,
                      const Formats& formats) {
    // A row kept as text has its text where a note goes, as in the CSV.
    return std::to_string(number) + "\t" + rowAmountText(row, formats) + "\t" + signCell(row) +
           "\t" + safeCellText(rowDescription({number, row, std::string(note)}));
}

std::string proposedTapeFileName(const LocalTime& today) {
    return "taśma-" + isoDateText(today) + ".csv";
}

namespace {

// +VAT and -VAT: the amount taken, the VAT and the result, each in its plain form, as the panels
// write them: "Netto 100, VAT 23, brutto 123", "Brutto 123, VAT 23, netto 100".
// The adding machine's total, with the system's separator as VAT's numbers: "Suma 6000,50,
// pozycji 3".
std::string totalHeard(const Screen& after, std::uint32_t items) {
    return "Suma " + copiedText(after, after.separator) + ", pozycji " + std::to_string(items);
}

std::string vatHeard(Command command, const Screen& after) {
    const bool add = command == Command::AddVat;
    return (add ? "Netto " : "Brutto ") + after.panel(Panel::Memory) + ", VAT " +
           after.panel(Panel::Result) + (add ? ", brutto " : ", netto ") +
           copiedText(after, after.separator);
}

}  // namespace

std::string tapePaneTitle(const Screen& screen) {
    if (!screen.openDay)
        return {};
    return "Taśma z dnia " + dayNameShown(*screen.openDay) + ", tylko do odczytu";
}

std::vector<KeptDayLine> keptDayLines(const std::vector<KeptDay>& days, const Engine& engine) {
    const Formats formats = screenFormats(engine.screen());
    std::vector<KeptDayLine> lines;
    lines.reserve(days.size());
    for (const KeptDay& day : days) {
        KeptDayLine line;
        line.cells[0] = dayNameShown(day.name);
        line.canOpen = !day.damaged;
        line.canRemove = engine.canRemove(day);
        if (day.damaged) {
            line.cells[3] = "uszkodzona, nie do otwarcia";
            line.heard = line.cells[0] + ": taśma uszkodzona, nie do otwarcia";
            lines.push_back(std::move(line));
            continue;
        }
        line.cells[1] = std::to_string(day.rows);
        line.heard = line.cells[0] + ": pozycji " + line.cells[1];
        if (day.grandTotalCount > 0) {
            PaperRow total;
            total.amount = day.grandTotal;
            total.sign = "GT";
            line.cells[2] = amountCell(total, formats);
            line.heard += ", GT " + line.cells[2];
        }
        if (day.inMemory) {
            line.cells[3] = "tylko w pamięci";
            line.heard += ", tylko w pamięci";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string removeDayQuestion(const KeptDay& day) {
    return "Usunąć taśmę z dnia " + dayNameShown(day.name) +
           (day.damaged ? "" : " (pozycji: " + std::to_string(day.rows) + ")") +
           "?\rCofnij (Ctrl+Z) ją przywróci.";
}

std::optional<std::string> heardAfter(Command command, const Screen& before, const Screen& after) {
    // The commands without a control of their own: the memory says what it holds, a recalled
    // number is heard as any result; the grand total says what it holds and how many results,
    // and VAT the three numbers of its tape row.
    switch (command) {
        case Command::MemoryStore:
        case Command::MemoryAdd:
        case Command::MemorySubtract:
            return kMemoryHeard + (after.memory.empty() ? std::string("0") : after.memory);
        case Command::MemoryClear:
            return std::string(kMemoryEmptyHeard);
        case Command::MemoryRecall:
            return std::string(trimmed(after.display));
        case Command::GrandTotal:
            return grandTotalDescription(after);
        case Command::ClearGrandTotal:
            return std::string(kGrandTotalClearedHeard);
        case Command::AddVat:
        case Command::RemoveVat:
            return vatHeard(command, after);
        case Command::RecallTapeRow:
            if (after.display != before.display || after.display.empty())
                return std::string(trimmed(after.display));
            return std::nullopt;
        case Command::NextDecimals:
        case Command::NextRounding:
            return settingsDescription(after);
        case Command::NextLogic:
            return logicDescription(after);
        case Command::Subtotal:
            return kSubtotalHeard + std::string(trimmed(after.display));
        case Command::Equals:
            // The adding machine's total says what it is and how many amounts it holds.
            if (after.logic == Logic::AddingMachine && before.items > 0 && after.items == 0)
                return totalHeard(after, before.items);
            break;
        case Command::NewSession:
            return std::string(kNewSessionHeard);
        case Command::ClearTapeRows:
            return std::string(kTapeClearedHeard);
        case Command::Undo:
            return std::string(kUndoneHeard);
        case Command::Redo:
            return std::string(kRedoneHeard);
        case Command::CorrectRow:
            return kCorrectedHeard + std::string(trimmed(after.display));
        case Command::DeleteRow:
            return kRowDeletedHeard + std::string(trimmed(after.display));
        case Command::InsertRow:
            return kRowInsertedHeard + std::string(trimmed(after.display));
        case Command::OpenDay:
            if (!after.openDay)
                return std::nullopt;  // refused, with a box
            return tapePaneTitle(after) + ", pozycji " + std::to_string(after.tapeRows);
        case Command::CloseDay:
            return std::string(kDayClosedHeard);
        case Command::DeleteDay:
            return std::string(kDayRemovedHeard);
        default:
            if (decimalPlacesChosenBy(command) || roundingChosenBy(command))
                return settingsDescription(after);
            if (logicChosenBy(command))
                return logicDescription(after);
            break;
    }
    switch (heardOf(command)) {
        case Heard::Display:
            return std::string(trimmed(after.display));
        case Heard::DisplayIfChanged:
            // An operator key speaks only when it carried out a chained step.
            if (after.display != before.display)
                return std::string(trimmed(after.display));
            return std::nullopt;
        case Heard::Mode:
            return kModeHeard[after.statisticsMode ? 1 : 0];
        case Heard::Nothing:
            break;
    }
    return std::nullopt;
}

std::vector<MenuEntry> menuEntries(MenuPlace place, const Screen& screen, bool tapePaneShown,
                                   bool sessionKept, bool sessionHeld) {
    std::vector<MenuEntry> entries;
    const auto all = actions();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Action& a = all[i];
        if ((a.menus & place) == 0)
            continue;
        MenuEntry entry;
        entry.action = i;
        const bool on = a.windowAction == WindowAction::ToggleTapePane && tapePaneShown;
        entry.text = on && *a.labelOn != '\0' ? a.labelOn : a.label;
        if (a.key)
            entry.text += "\t" + shortcutText(a.key);
        entry.enabled = !a.command || screen.isEnabled(*a.command);
        // Editing a note in place ends in NoteTapeRow: not on a kept day shown read-only.
        if (a.windowAction == WindowAction::NoteTapeRow)
            entry.enabled = screen.isEnabled(Command::NoteTapeRow);
        // Check and correct ends in its commands: not on a kept day either.
        if (a.windowAction == WindowAction::CorrectTapeRow)
            entry.enabled = screen.isEnabled(Command::CorrectRow);
        if (a.windowAction == WindowAction::DeleteTapeRow)
            entry.enabled = screen.isEnabled(Command::DeleteRow);
        if (a.windowAction == WindowAction::InsertTapeRow)
            entry.enabled = screen.isEnabled(Command::InsertRow);
        if (a.command) {
            const auto places = decimalPlacesChosenBy(*a.command);
            const auto rounding = roundingChosenBy(*a.command);
            const auto vatRate = vatRateChosenBy(*a.command);
            const auto logic = logicChosenBy(*a.command);
            entry.checkable = places || rounding || vatRate || logic;
            entry.checked = (places && *places == screen.places) ||
                            (rounding && *rounding == screen.rounding) ||
                            (vatRate && *vatRate == screen.vatRate) ||
                            (logic && *logic == screen.logic);
        }
        if (a.windowAction == WindowAction::RememberSession) {
            entry.checkable = true;
            entry.checked = sessionKept;
            entry.enabled = sessionHeld;
        }
        entry.submenu = a.submenu;
        entries.push_back(std::move(entry));
        if (a.separatorAfter)
            entries.push_back(MenuEntry{i, {}, true, false, false, true, {}});
    }
    // A menu ends with an item; the window's own items may follow.
    if (!entries.empty() && entries.back().separator)
        entries.pop_back();
    return entries;
}

Frontend::Frontend(Surface& surface, std::string decimalSeparator)
    : surface_(surface), engine_(*this, std::move(decimalSeparator)) {
    // The rows are dated by the window's clock, which a scripted session may fix.
    engine_.setClock([this] { return surface_.now(); });
}

void Frontend::start() {
    surface_.render(engine_.screen(), nullptr);
}

void Frontend::start(const KeptSettings& kept) {
    start(kept, session_io::defaultSessionFile());
}

// The kept settings and session are taken before the first drawing, unheard; only what could
// not come back is said.
void Frontend::start(const KeptSettings& kept, const std::string& sessionFile) {
    engine_.run(choiceCommand(kept.places));
    engine_.run(choiceCommand(kept.rounding));
    engine_.run(choiceCommand(kept.vatRate));
    engine_.run(choiceCommand(kept.logic));
    sessionFile_ = sessionFile;
    rememberKept_ = kept.rememberSession;
    std::vector<std::string> notes;
    // A lock that cannot be taken at all (a folder that cannot be written) is no other window:
    // this one goes on as it would, and says what it could not keep.
    sessionHeld_ = sessionFile_.empty() || sessionLock_.take(sessionFile_ + ".lock") !=
                                               session_io::FileLock::Result::HeldElsewhere;
    if (!sessionHeld_) {
        engine_.viewSession(sessionFile_);
        notes.push_back(kSessionElsewhereHeard);
    } else if (kept.rememberSession && !sessionFile_.empty()) {
        notes = engine_.keepSession(sessionFile_);
    } else if (!sessionFile_.empty()) {
        engine_.listDaysBeside(sessionFile_);
    }
    start();
    tapePaneShown_ = kept.tapePaneShown;
    tapePaneWidth_ = tapePaneWidthKept(kept.tapePaneWidth);
    surface_.showTapePane(tapePaneShown_);
    for (const std::string& note : notes) surface_.announce(note);
    if (!sessionHeld_) {
        notice_ = kSessionElsewhereHeard;
        surface_.showNotice(*notice_);
    }
}

KeptSettings Frontend::kept() const {
    const Screen& screen = engine_.screen();
    return {tapePaneShown_, screen.places,  screen.rounding,
            screen.vatRate, tapePaneWidth_, sessionHeld_ ? sessionKept() : rememberKept_,
            screen.logic};
}

Answer Frontend::messageBox(const std::string& text, Buttons buttons, Icon icon,
                            const std::string& title) {
    ++boxesShown_;
    return surface_.messageBox(text, buttons, icon, title);
}

std::optional<std::string> Frontend::chooseTapeFile() {
    return surface_.chooseTapeFile();
}

// The window draws what the last command changed, against the screen before it.
void Frontend::render() {
    if (engine_.lastChanges() != 0)
        surface_.render(engine_.screen(), &engine_.previousScreen());
}

void Frontend::input() {
    if (notice_) {
        surface_.hideNotice(*notice_);
        notice_.reset();
    }
}

// A key or menu item of the calculator that runs no command of the engine (a copy, the tape
// pane shown): a GrandTotal after it shows the total again.
void Frontend::otherKey() {
    input();
    grandTotalShown_ = false;
}

bool Frontend::click(Control control) {
    if (const auto command = commandOf(control))
        return run(*command);  // false, and nothing done, while the command is not enabled
    input();                   // at any click, even one on a control without a command
    return rachomat::isEnabled(engine_.screen(), control);  // a label or a frame does nothing
}

bool Frontend::run(Command command, const CommandArgument& argument) {
    input();
    if (command == Command::GrandTotal && grandTotalShown_)
        command = Command::ClearGrandTotal;
    grandTotalShown_ = false;
    const int boxes = boxesShown_;
    if (!engine_.run(command, argument))
        return false;
    grandTotalShown_ = command == Command::GrandTotal;
    render();
    if (engine_.lastChanges() & kSettingsPart)
        surface_.keep(kept());
    if (engine_.refused())
        surface_.beep();
    if (boxesShown_ != boxes)
        return true;  // a box was read; the display did not change or is not the news
    if (const auto heard = heardAfter(command, engine_.previousScreen(), engine_.screen()))
        surface_.announce(*heard);
    return true;
}

bool Frontend::key(const KeyStroke& stroke) {
    const bool inTapePane = tapePaneShown_ && surface_.tapePaneHasFocus();
    if (auto action = actionForKey(stroke, inTapePane)) {
        // F2 edits the pane's current cell: the amount on "Kwota", the note anywhere else.
        if (actions()[*action].windowAction == WindowAction::CorrectTapeRow &&
            surface_.currentTapeColumn() != TapeColumn::Amount)
            action = actionOf(WindowAction::NoteTapeRow);
        if (perform(*action))
            return true;
        // A key of the table is the calculator's even where its action did nothing (a command
        // not enabled, a paste refused), but for two: F6 with no pane to move to is no key of
        // ours, and Enter with no row current in the pane is equals, as outside it.
        const WindowAction does = actions()[*action].windowAction;
        if (does != WindowAction::SwitchTapePaneFocus && does != WindowAction::RecallCurrentRow)
            return true;
    }
    if (stroke.ctrl || stroke.alt)
        return false;
    // Exactly a click on the control, which keeps the focus where it was; a disabled control
    // ignores it.
    if (const auto control = controlForKey(stroke.typed, stroke.named)) {
        click(*control);
        return true;
    }
    return false;
}

std::vector<MenuEntry> Frontend::menu(MenuPlace place) const {
    std::vector<MenuEntry> entries =
        menuEntries(place, engine_.screen(), tapePaneShown_, sessionKept(), sessionHeld_);
    // Check and correct takes the current row's keyed amount alone.
    const auto line = surface_.currentTapeLine();
    const bool correctable = line && tapeLineCorrectable(*line);
    for (MenuEntry& entry : entries) {
        const WindowAction does = actions()[entry.action].windowAction;
        if (does == WindowAction::CorrectTapeRow || does == WindowAction::DeleteTapeRow ||
            does == WindowAction::InsertTapeRow)
            entry.enabled = entry.enabled && correctable;
    }
    return entries;
}

bool Frontend::perform(std::size_t index) {
    const auto all = actions();
    if (index >= all.size())
        return false;
    const Action& a = all[index];
    if (a.command)
        return run(*a.command);
    otherKey();
    switch (a.windowAction) {
        case WindowAction::ToggleTapePane:
            toggleTapePane();
            return true;
        case WindowAction::RememberSession:
            if (!sessionHeld_)
                return false;
            toggleSessionKept();
            return true;
        case WindowAction::KeptDays:
            return showKeptDays();
        case WindowAction::CopyNumber:
            copy();
            return true;
        case WindowAction::PasteNumber:
            return paste();
        case WindowAction::CopyTapeRows:
            copyTapeRows(rowsOfLines(surface_.selectedTapeLines()));
            return true;
        case WindowAction::NoteTapeRow:
            if (!engine_.screen().isEnabled(Command::NoteTapeRow))
                return false;
            if (const auto line = surface_.currentTapeLine(); line && tapeLines().rowAt(*line)) {
                surface_.editTapeNote(*line);
                return true;
            }
            return false;
        case WindowAction::CorrectTapeRow: {
            const auto line = surface_.currentTapeLine();
            if (!line || !correctableRow(*line))
                return false;
            surface_.editTapeAmount(*line);
            return true;
        }
        case WindowAction::DeleteTapeRow:
            if (const auto line = surface_.currentTapeLine())
                return deleteTapeLine(*line);
            return false;
        case WindowAction::InsertTapeRow: {
            const auto line = surface_.currentTapeLine();
            if (!line || !correctableRow(*line))
                return false;
            const auto typed = surface_.askInsertedAmount(*line);
            return typed && insertTapeLine(*line, *typed);
        }
        case WindowAction::PrintTape:
            return printTape();
        case WindowAction::SaveTape:
            return saveTapeAs();
        case WindowAction::RecallCurrentRow:
            if (const auto line = surface_.currentTapeLine())
                return recallTapeLine(*line);
            return false;
        case WindowAction::LeaveTapePane:
            leaveTapePane();
            return true;
        case WindowAction::SwitchTapePaneFocus:
            if (!tapePaneShown_)
                return false;
            if (surface_.tapePaneHasFocus())
                leaveTapePane();
            else
                surface_.focusTapePane();
            return true;
        case WindowAction::None:
            break;
    }
    return false;
}

void Frontend::toggleTapePane() {
    otherKey();
    // The focus leaves the pane before it hides.
    if (tapePaneShown_ && surface_.tapePaneHasFocus())
        leaveTapePane();
    tapePaneShown_ = !tapePaneShown_;
    surface_.showTapePane(tapePaneShown_);
    surface_.keep(kept());
}

void Frontend::toggleSessionKept() {
    otherKey();
    if (!sessionHeld_)
        return;
    if (engine_.keepsSession()) {
        engine_.forgetSession();
    } else if (!sessionFile_.empty()) {
        for (const std::string& note : engine_.keepSession(sessionFile_, false))
            surface_.announce(note);
        render();
    }
    surface_.keep(kept());
}

// The dialog comes back after a day removed, on the line where it was, until a day is opened or
// the person closes it.
bool Frontend::showKeptDays() {
    std::size_t current = 0;
    while (true) {
        const std::vector<KeptDay> days = engine_.keptDays();
        const auto choice = surface_.chooseKeptDay(keptDayLines(days, engine_), current);
        if (!choice || choice->line >= days.size())
            return true;
        const KeptDay& day = days[choice->line];
        if (!choice->remove)
            return openKeptDay(day.name);
        current = choice->line;
        if (engine_.canRemove(day))
            removeKeptDay(day.name);
    }
}

bool Frontend::openKeptDay(const DayName& day) {
    if (!run(Command::OpenDay, day) || !engine_.screen().openDay)
        return false;
    if (!tapePaneShown_)
        toggleTapePane();
    return true;
}

bool Frontend::removeKeptDay(const DayName& name) {
    for (const KeptDay& day : engine_.keptDays()) {
        if (day.name != name || !engine_.canRemove(day))
            continue;
        if (messageBox(removeDayQuestion(day), Buttons::YesNo, Icon::None, kProgramTitle) !=
            Answer::Yes)
            return false;
        return run(Command::DeleteDay, name);
    }
    return false;
}

// The window has drawn the pane at the new width already; only a change is kept.
void Frontend::resizeTapePane(int twips) {
    const int width = tapePaneWidthKept(twips);
    if (width == tapePaneWidth_)
        return;
    tapePaneWidth_ = width;
    surface_.keep(kept());
}

void Frontend::controlFocused(Control control) {
    keypadFocus_ = control;
}

void Frontend::tapePaneFocused() {
    if (!surface_.currentTapeLine() && tapeLines().size() > 0)
        surface_.setCurrentTapeLine(tapeLines().size() - 1);
}

void Frontend::leaveTapePane() {
    const bool back =
        keypadFocus_ != kKeypadHome && rachomat::isEnabled(engine_.screen(), keypadFocus_);
    surface_.focusControl(back ? keypadFocus_ : kKeypadHome);
}

std::string Frontend::tapeRowsText(const std::vector<std::size_t>& rows) const {
    const Formats formats = screenFormats(engine_.screen());
    const TapeRows& all = engine_.tapeRows();
    std::string text;
    for (std::size_t row : rows) {
        if (row < all.size())
            text += copiedRow(row + 1, all[row], all.note(row), formats) + "\n";
    }
    return text;
}

const TapeLines& Frontend::tapeLines() const {
    lines_.follow(engine_.tapeRows());
    return lines_;
}

std::string Frontend::tapeCell(std::size_t line, TapeColumn column) const {
    const auto row = tapeLines().rowAt(line);
    if (!row) {
        const auto day = lines_.dayAt(line);
        return day && column == TapeColumn::Amount ? dateLineText(*day) : std::string();
    }
    const TapeRows& all = engine_.tapeRows();
    switch (column) {
        case TapeColumn::Number:
            return std::to_string(*row + 1);
        case TapeColumn::Amount: {
            // A corrected amount has its mark before it, so that the amounts stay aligned.
            const PaperRow shown = all[*row];
            const std::string amount = amountCell(shown, screenFormats(engine_.screen()));
            return shown.was ? std::string(kCorrectedMark) + " " + amount : amount;
        }
        case TapeColumn::Sign:
            return signCell(all[*row]);
        case TapeColumn::Note:
            return all.note(*row);
    }
    return {};
}

std::string Frontend::tapeLineTip(std::size_t line) const {
    if (const auto row = tapeLines().rowAt(line)) {
        const PaperRow shown = engine_.tapeRows()[*row];
        const std::string was = wasText(shown, screenFormats(engine_.screen()));
        const std::string time = timeCell(shown);
        return was.empty() ? time : time.empty() ? was : was + ", " + time;
    }
    const auto day = lines_.dayAt(line);
    return day ? localDateText(*day) : std::string();
}

std::string Frontend::tapeLineHeard(std::size_t line) const {
    if (const auto row = tapeLines().rowAt(line)) {
        const TapeRows& all = engine_.tapeRows();
        return spokenRow(*row + 1, all[*row], all.note(*row), screenFormats(engine_.screen()));
    }
    const auto day = lines_.dayAt(line);
    return day ? "Dzień " + localDateText(*day) : std::string();
}

bool Frontend::recallTapeLine(std::size_t line) {
    const auto row = tapeLines().rowAt(line);
    return row && recallTapeRow(*row);
}

bool Frontend::tapeLineCorrectable(std::size_t line) const {
    const auto row = tapeLines().rowAt(line);
    return row && engine_.screen().isEnabled(Command::CorrectRow) && engine_.correctable(*row);
}

void Frontend::tell(const std::string& why) {
    surface_.beep();
    surface_.showNotice(why);
    notice_ = why;
    surface_.announce(why);
}

std::optional<std::size_t> Frontend::correctableRow(std::size_t line) {
    const auto row = tapeLines().rowAt(line);
    if (!row || !engine_.screen().isEnabled(Command::CorrectRow))
        return std::nullopt;
    if (!engine_.correctable(*row)) {
        tell(engine_.rowKeysKept(*row) ? kResultNotCorrectable : kKeysNotKept);
        return std::nullopt;
    }
    return row;
}

// An amount typed for a row, read as a pasted one is: nothing, told why, for a text that is none.
std::optional<Decimal> Frontend::amountTyped(std::string_view typed) {
    const PastedText read = readPastedNumber(typed);
    if (!read.number) {
        tell(read.refusal == Refusal::NotANumber ? kNotAnAmount : refusalText(read.refusal).text);
        return std::nullopt;
    }
    return Decimal::parse(*read.number);
}

// A correction's command run on a row: true when it made the tape anew.
bool Frontend::runOnRow(Command command, const CommandArgument& argument) {
    const unsigned generation = engine_.tapeRows().generation();
    run(command, argument);
    return engine_.tapeRows().generation() != generation;
}

bool Frontend::correctTapeLine(std::size_t line, std::string_view typed) {
    const auto row = correctableRow(line);
    const auto amount = row ? amountTyped(typed) : std::nullopt;
    return amount && runOnRow(Command::CorrectRow, RowAmount{*row, *amount});
}

bool Frontend::deleteTapeLine(std::size_t line) {
    const auto row = correctableRow(line);
    return row && runOnRow(Command::DeleteRow, *row);
}

bool Frontend::insertTapeLine(std::size_t line, std::string_view typed) {
    const auto row = correctableRow(line);
    const auto amount = row ? amountTyped(typed) : std::nullopt;
    if (!amount)
        return false;
    // "-12,50" is 12,50 taken by the minus key.
    const bool negative = amount->isNegative();
    return runOnRow(Command::InsertRow, RowAmount{*row, negative ? Decimal(0) - *amount : *amount,
                                                  negative ? kSubtraction : kAddition});
}

bool Frontend::noteTapeLine(std::size_t line, const std::string& text) {
    const auto row = tapeLines().rowAt(line);
    return row && noteTapeRow(*row, text);
}

std::vector<std::size_t> Frontend::rowsOfLines(const std::vector<std::size_t>& lines) const {
    std::vector<std::size_t> rows;
    for (std::size_t line : lines) {
        if (const auto row = tapeLines().rowAt(line))
            rows.push_back(*row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::vector<PrintPage> Frontend::printPages(const std::vector<std::size_t>& rows,
                                            const LocalTime& time) const {
    const TapeRows& all = engine_.tapeRows();
    std::vector<std::size_t> chosen = rows;
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    chosen.erase(std::remove_if(chosen.begin(), chosen.end(),
                                [&](std::size_t row) { return row >= all.size(); }),
                 chosen.end());
    const std::vector<NumberedRow> printed = chosen.empty() ? allRows(all) : someRows(all, chosen);
    return rachomat::printPages(printed, time, engine_.screen());
}

bool Frontend::printTape() {
    otherKey();
    const LocalTime now = surface_.now();
    const std::vector<std::size_t> selected = rowsOfLines(surface_.selectedTapeLines());
    TapePrintout printout{printPages({}, now), {}};
    if (!selected.empty())
        printout.selection = printPages(selected, now);
    return surface_.printTape(printout);
}

// The file is replaced whole or not at all (tape_io::writeFileAtomically): a failure leaves
// what was there before.
bool Frontend::saveTape(const std::string& path, TapeFileFormat format) {
    otherKey();
    std::string why;
    const std::string bytes =
        tapeFile(allRows(engine_.tapeRows()), format, screenFormats(engine_.screen()));
    if (tape_io::writeFileAtomically(path, bytes, why))
        return true;
    messageBox("Nie można zapisać pliku " + path + ": " + why, Buttons::Ok, Icon::Critical,
               kProgramTitle);
    return false;
}

bool Frontend::saveTapeAs() {
    otherKey();
    // A kept day shown is saved under its own date.
    LocalTime dated = surface_.now();
    if (const auto& day = engine_.screen().openDay)
        dated = {day->year, day->month, day->day, 0, 0};
    const auto chosen = surface_.chooseTapeExportFile(proposedTapeFileName(dated));
    return chosen && saveTape(chosen->path, chosen->format);
}

void Frontend::copyTapeRows(const std::vector<std::size_t>& rows) {
    otherKey();
    if (rows.empty())
        return;
    std::vector<std::size_t> inOrder = rows;  // as the rows stand, whatever order they were picked
    std::sort(inOrder.begin(), inOrder.end());
    surface_.setClipboardText(tapeRowsText(inOrder));
}

void Frontend::copy() {
    otherKey();
    surface_.setClipboardText(copiedText(engine_.screen(), engine_.decimalSeparator()));
}

bool Frontend::paste() {
    otherKey();
    const PastedText pasted = readPastedNumber(surface_.clipboardText());
    if (pasted.number) {
        run(Command::Paste, *pasted.number);
        return true;
    }
    // Told without a box, which would take the focus: a beep, a notice at the display, and the
    // same words for a screen reader.
    tell(refusalText(pasted.refusal).text);
    return false;
}

}  // namespace rachomat
