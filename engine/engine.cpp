#include "engine/engine.h"

#include <utility>

#include "functions/function_keys.h"
#include "session/session_io.h"

#ifndef RACHOMAT_VERSION
#define RACHOMAT_VERSION "dev"
#endif

namespace rachomat {
namespace {

// Enabled only in statistics mode.
constexpr Command kStatisticsCommands[] = {Command::AddToList, Command::Mean, Command::Median,
                                           Command::Variance, Command::StandardDeviation};

Operation operationOf(Command command) {
    switch (command) {
        case Command::Add:
            return kAddition;
        case Command::Subtract:
            return kSubtraction;
        case Command::Multiply:
            return kMultiplication;
        default:
            return kDivision;
    }
}

Figure figureOf(Command command) {
    switch (command) {
        case Command::Mean:
            return Figure::Mean;
        case Command::Median:
            return Figure::Median;
        case Command::Variance:
            return Figure::Variance;
        default:
            return Figure::Deviation;
    }
}

}  // namespace

Engine::Engine(Dialogs& dialogs, std::string decimalSeparator)
    : dialogs_(dialogs),
      formats_(std::move(decimalSeparator)),
      entry_(formats_),
      tape_(dialogs, formats_),
      chain_(formats_),
      machine_(formats_),
      statistics_(formats_),
      memory_(formats_),
      grandTotal_(formats_),
      vat_(formats_) {
    status_.setCaption("Rachomat Tryb Normalny");
    status_.set(Panel::Mode, "Normalny");
    entry_.startNewNumber();
    beginKeys(0);
    refresh(~0u);
    screen_.separator = formats_.separator();
    previous_ = screen_;
    lastChanges_ = 0;
}

// Not a command: the screens before and after the last one both take it.
void Engine::setDecimalSeparator(std::string separator) {
    formats_.setSeparator(std::move(separator));
    screen_.separator = formats_.separator();
    previous_.separator = formats_.separator();
}

bool Engine::run(Command command, const CommandArgument& argument) {
    refused_ = false;
    if (!screen_.isEnabled(command))
        return false;
    const TapeMark before = tapeMark();
    const BeforeKey key = beforeKey();
    if (isKeyed(command))
        checkpointBefore(keys_.records().size());
    execute(command, argument);
    if (isKeyed(command))
        keepKey(command, argument, key);
    keepChanges();
    if (const TapeMark now = tapeMark(); !(now == before)) {
        // A new row shows the tape again in place of a day opened.
        if (openDay_ && now.rows != before.rows && command != Command::Undo)
            openDay_.reset();
    }
    // Undo lasts until the tape, the memory or the grand total change again.
    if (undo_ && !undo_->left)
        undo_->left = tapeMark();
    else if (undo_ && !(*undo_->left == tapeMark()))
        undo_.reset();
    // Only the settings' commands change the settings: the screen takes them from those alone.
    // A correction, and one undone or done again, ran the keys again: everything is drawn anew.
    const bool rerun = command == Command::CorrectRow || command == Command::DeleteRow ||
                       command == Command::InsertRow || command == Command::Redo ||
                       command == Command::Undo;
    refresh(rerun ? ~0u : changesSettings(command) ? kSettingsPart : 0u);
    return true;
}

void Engine::execute(Command command, const CommandArgument& argument) {
    refusedNow_ = false;
    // Undo covers the numbers and the texts (the panels and the caption come back from the
    // screen, which still shows them as they were). The data list and the tape file are left
    // out on purpose: copying the list on every click would cost time in its length, and every
    // command that changes the list or the file does so only after its last number check.
    const Entry::State entry = entry_.state();
    const Chain::State chain = chain_.state();
    const AddingMachine::State column = machine_.state();
    const Decimal memory = memory_.value();
    const GrandTotal::State grandTotal = grandTotal_.state();
    const auto panels = status_.panels();
    const std::string caption = status_.caption();
    try {
        dispatch(command, argument);
    } catch (const OutOfRange&) {
        entry_.restore(entry);
        chain_.restore(chain);
        machine_.restore(column);
        memory_.restore(memory);
        grandTotal_.restore(grandTotal);
        status_.restore(panels, caption);
        refuse(Refusal::OutOfRange);
    }
}

void Engine::dispatch(Command command, const CommandArgument& argument) {
    switch (command) {
        case Command::Digit0:
        case Command::Digit1:
        case Command::Digit2:
        case Command::Digit3:
        case Command::Digit4:
        case Command::Digit5:
        case Command::Digit6:
        case Command::Digit7:
        case Command::Digit8:
        case Command::Digit9:
            // A digit command's value is its digit (core/command.h).
            refused_ = !entry_.digit(static_cast<char>('0' + static_cast<int>(command)));
            break;
        case Command::Point:
            entry_.point();
            break;
        case Command::ChangeSign:
            entry_.changeSign();
            break;
        case Command::Backspace:
            entry_.backspace();
            break;
        case Command::ClearEntry:
            entry_.clearEntry();
            break;
        case Command::Paste:
            // No number: the display keeps what it has.
            if (const auto* typed = std::get_if<std::string>(&argument); typed && !typed->empty())
                entry_.paste(*typed);
            break;
        case Command::ClearAll:
            // As on a printing calculator: a first CE takes only the number being typed, so a
            // wrong amount is keyed again without losing the sum; CE with nothing typed (a
            // second CE among them) clears everything.
            if (entry_.isBeingTyped()) {
                entry_.clearEntry();
                break;
            }
            apply(chain_.clear());
            apply(machine_.clear());
            entry_.clear();
            break;
        case Command::Add:
        case Command::Subtract:
        case Command::Multiply:
        case Command::Divide:
        case Command::Equals:
        case Command::Percent:
        case Command::Subtotal:
            if (logic_ == Logic::AddingMachine) {
                addingMachineKey(command);
            } else if (command == Command::Equals) {
                apply(finishing(&Chain::equals));
            } else if (command == Command::Percent) {
                apply(finishing(&Chain::percent));
            } else if (command == Command::Subtotal) {
                // An amount typed for a pending + or - goes in first, as that key takes it.
                const Operation pending = chain_.state().pending;
                if ((pending == kAddition || pending == kSubtraction) && entry_.hasNewNumber()) {
                    Outcome step = chain_.operatorKey(pending, entry_);
                    const bool refused = step.refusal.has_value();
                    apply(std::move(step));
                    if (refused)
                        break;
                }
                apply(chain_.subtotal(entry_));
            } else {
                apply(chain_.operatorKey(operationOf(command), entry_));
            }
            break;
        case Command::SwitchStatisticsMode:
            apply(statistics_.switchMode());
            break;
        case Command::AddToList:
            apply(statistics_.confirm(entry_));
            break;
        case Command::Mean:
        case Command::Median:
        case Command::Variance:
        case Command::StandardDeviation:
            apply(statistics_.show(figureOf(command)));
            break;
        case Command::SwitchTape:
            tape_.toggle();
            break;
        case Command::ChooseTapeFile:
            tape_.browse();
            apply({});  // the caption names a file chosen
            break;
        case Command::MemoryStore:
        case Command::MemoryAdd:
        case Command::MemorySubtract:
            changeMemory(command);
            break;
        case Command::MemoryRecall:
            apply(memory_.recall());
            break;
        case Command::MemoryClear:
            apply(memory_.clear());
            break;
        case Command::GrandTotal:
            apply(grandTotal_.show());
            break;
        case Command::ClearGrandTotal:
            apply(grandTotal_.clear());
            break;
        case Command::AddVat:
        case Command::RemoveVat:
            takeVat(command);
            break;
        case Command::RecallTapeRow:
            if (const auto* row = std::get_if<std::size_t>(&argument))
                recallRow(*row);
            break;
        case Command::ClearTapeRows:
            putAway(false);
            break;
        case Command::NoteTapeRow:
            if (const auto* note = std::get_if<RowNote>(&argument))
                rows_.setNote(note->row, note->text);
            break;
        // A setting changes nothing shown and nothing pending: it holds from the next key.
        case Command::DecimalsFloating:
        case Command::Decimals0:
        case Command::Decimals1:
        case Command::Decimals2:
        case Command::Decimals3:
        case Command::Decimals4:
        case Command::DecimalsAmounts:
            formats_.setPlaces(*decimalPlacesChosenBy(command));
            break;
        case Command::RoundHalfUp:
        case Command::RoundUp:
        case Command::RoundDown:
            formats_.setRounding(*roundingChosenBy(command));
            break;
        case Command::NextDecimals:
            formats_.setPlaces(nextOf(formats_.places()));
            break;
        case Command::NextRounding:
            formats_.setRounding(nextOf(formats_.rounding()));
            break;
        case Command::LogicCalculator:
        case Command::LogicAddingMachine:
            setLogic(*logicChosenBy(command));
            break;
        case Command::NextLogic:
            setLogic(nextOf(logic_));
            break;
        case Command::VatRate23:
        case Command::VatRate8:
        case Command::VatRate5:
            vat_.setRate(*vatRateChosenBy(command));
            break;
        case Command::NewSession:
            putAway(true);
            break;
        case Command::Undo:
            // The last tape put away or day removed, while it lasts; else the last correction.
            if (undo_)
                undo();
            else
                undoCorrection();
            break;
        case Command::Redo:
            redoCorrection();
            break;
        case Command::CorrectRow:
        case Command::DeleteRow:
        case Command::InsertRow:
            correct(command, argument);
            break;
        case Command::OpenDay:
            if (const auto* day = std::get_if<DayName>(&argument))
                openDay(*day);
            break;
        case Command::CloseDay:
            openDay_.reset();
            break;
        case Command::DeleteDay:
            if (const auto* day = std::get_if<DayName>(&argument))
                removeDay(*day);
            break;
        case Command::About:
            apply(about());
            break;
        default:
            // The function keys, by their table.
            if (const FunctionKey* key = functionKeyFor(command))
                apply(applyFunction(*key, entry_, formats_));
            break;
    }
}

std::vector<std::string> Engine::keepSession(const std::string& path, bool restore) {
    session_ = std::make_unique<SessionKeeper>(path);
    days_.setFolder(session_io::folderOf(path), true);
    std::vector<std::string> notes;
    if (!restore) {
        std::string why;
        if (!session_->replace(sessionState(), why)) {
            status_.set(Panel::Operation, kSessionNotKeptNote);
            notes.push_back(std::string(kSessionNotKeptNote) + ": " + why);
        }
        noteSessionKept();
        refresh();
        return notes;
    }
    SessionKeeper::Opened opened = session_->open(days_);
    if (opened.problem) {
        status_.set(Panel::Operation, kSessionSetAsideNote);
        notes.push_back(std::string(kSessionSetAsideNote) +
                        (opened.setAsideAs.empty() ? "" : ", odłożona jako " + opened.setAsideAs));
    }
    SessionState& state = opened.state;
    const std::size_t rowsKept = state.rows.size();
    moveOlderDays(state);
    if (state.rows.size() != rowsKept)
        state.keys.reset();  // they made the rows moved too
    rows_.restore(std::move(state.rows), std::move(state.notes));
    memory_.restore(state.memory);
    grandTotal_.restore({state.grandTotal, state.grandTotalCount});
    // A column of the adding machine goes on where it was; a calculation pending did not last.
    if (const auto& kept = state.column) {
        logic_ = kept->logic;
        machine_.restore({kept->total, kept->items, kept->last, false});
    }
    if (!tape_.restore(state.tapeOn, state.tapeFile)) {
        status_.set(Panel::Operation, kTapeFileGoneNote);
        notes.push_back(std::string(kTapeFileGoneNote) + " " + state.tapeFile +
                        ", zapis do pliku wyłączony");
    } else if (!state.tapeFile.empty()) {
        status_.setCaption(state.tapeFile);  // as when the file was chosen
    }
    // The keys that made the rows, run again to be sure of them, or the rows fixed as they are.
    const bool keysTaken = state.keys && takeKeys(std::move(*state.keys));
    if (!keysTaken)
        beginKeys(rows_.size());
    noteSessionKept();
    // The file holds the keys but the restart after them, or none of these: the next batch
    // writes what it lacks.
    if (keysTaken) {
        kept_.keysBegun = keysBegun_;
        kept_.keys = keys_.records().size() - 1;
    } else {
        kept_.keysBegun = 0;
    }
    // A switch turned off here, its file gone, is a change the file takes now.
    kept_.tapeOn = state.tapeOn;
    keepChanges();
    refresh(~0u);  // everything anew: the logic kept, the caption of the tape's file
    return notes;
}

void Engine::forgetSession() {
    if (session_)
        session_->forget();
    session_.reset();
    days_.setFolder(days_.folder(), false);
}

void Engine::listDaysBeside(const std::string& path) {
    days_.setFolder(session_io::folderOf(path), false);
}

void Engine::viewSession(const std::string& path) {
    listDaysBeside(path);
    SessionState state = SessionKeeper(path).look();
    rows_.restore(std::move(state.rows), std::move(state.notes));
    memory_.restore(state.memory);
    grandTotal_.restore({state.grandTotal, state.grandTotalCount});
    beginKeys(rows_.size());  // another window's: none of them corrected here
    status_.set(Panel::Operation, kSessionElsewhereNote);
    refresh();
}

// The rows before the last day's, when there are more than largestTape_, each day to a file of
// its own: first the session's file names them (so a crash on the way finishes the move at the
// next start), then the days are written, then the session's file anew without them.
void Engine::moveOlderDays(SessionState& state) {
    if (state.rows.size() <= largestTape_ || !session_)
        return;
    // Each row with no time (kept by an earlier version) goes with the day before it.
    struct Run {
        LocalTime date;
        std::size_t rows;
    };
    std::vector<Run> runs;
    for (const PaperRow& row : state.rows) {
        if (row.time && (runs.empty() || !runs.back().date.sameDay(*row.time)))
            runs.push_back({*row.time, 0});
        else if (runs.empty())
            runs.push_back({clock_(), 0});
        ++runs.back().rows;
    }
    if (runs.size() < 2)
        return;
    runs.pop_back();  // the last day stays
    SessionBatch batch;
    std::vector<DayName> names;
    for (const Run& run : runs) {
        names.push_back(days_.freeName(run.date, names));
        batch.handOver(names.back(), 0, run.rows, Decimal(), Decimal(), 0);
        if (!handOverRows(state, names.back(), 0, run.rows, {}))
            return;
    }
    std::string why;
    if (!session_->append(batch, why) && !why.empty()) {
        // Not named in the file: the days stay on the tape.
        for (auto it = state.handedOver.rbegin(); it != state.handedOver.rend(); ++it) {
            state.rows.insert(state.rows.begin(), it->tape.rows.begin(), it->tape.rows.end());
        }
        state.handedOver.clear();
        return;
    }
    bool written = true;
    for (const HandedDay& day : state.handedOver) {
        if (!days_.put(day.name, day.tape, why))
            written = false;
    }
    if (!written)
        status_.set(Panel::Operation, kDayInMemoryNote);
    state.handedOver.clear();
    session_->replace(state, why);
}

// The day a tape is put away as: that of its last row made (of this run or an earlier one), or
// today for a tape with no times.
LocalTime Engine::dayOfTape() const {
    for (std::size_t row = rows_.size(); row-- > 0;) {
        if (const auto time = rows_.time(row))
            return *time;
    }
    return clock_();
}

Engine::TapeMark Engine::tapeMark() const {
    const GrandTotal::State& total = grandTotal_.state();
    return {rows_.generation(), rows_.size(), rows_.notesVersion(),
            memory_.value(),    total.total,  total.count};
}

// The tape emptied ("Wyczyść taśmę"), and with it the memory and the grand total ("Nowa
// sesja"). Its rows are kept as a day of their own, named first in the session's file, so that a
// crash before the day's file is written finishes at the next start; and Undo brings everything
// back until the next change.
void Engine::putAway(bool wholeSession) {
    openDay_.reset();
    // Nothing to put away: nothing to take back either.
    if (rows_.empty() &&
        (!wholeSession || (memory_.value().isZero() && grandTotal_.state().count == 0 &&
                           grandTotal_.state().total.isZero())))
        return;
    Undoable undo{false,          std::nullopt,         rows_, keys_, keysStart_, memory_.value(),
                  grandTotal_.state(), std::nullopt};
    if (!rows_.empty()) {
        const GrandTotal::State& total = grandTotal_.state();
        KeptTape tape{{}, rows_.notes(), memory_.value(), total.total, total.count};
        tape.rows.reserve(rows_.size());
        for (std::size_t i = 0; i < rows_.size(); ++i) tape.rows.push_back(rows_[i]);
        const DayName name = days_.freeName(dayOfTape());
        if (session_) {
            SessionBatch batch;
            batch.handOver(name, 0, rows_.size(), tape.memory, tape.grandTotal,
                           tape.grandTotalCount);
            if (wholeSession) {
                batch.memory(Decimal());
                batch.grandTotal(Decimal(), 0);
            }
            std::string why;
            session_->append(batch, why);  // failing, the whole file is written after the day
        }
        std::string why;
        if (!days_.put(name, tape, why))
            status_.set(Panel::Operation, kDayInMemoryNote);
        undo.day = name;
    }
    rows_.clear();
    if (wholeSession) {
        memory_.restore(Decimal());
        grandTotal_.restore({});
    }
    beginKeys(0);
    undo_ = std::move(undo);
}

// What the last "Wyczyść taśmę" or "Nowa sesja" put away comes back as it was, and its day goes
// (the session's file names it taken back first, so that a crash finishes at the next start); a
// day removed comes back to the list.
void Engine::undo() {
    if (!undo_)
        return;
    Undoable undone = std::move(*undo_);
    undo_.reset();
    if (undone.removedDay) {
        if (undone.day)
            days_.bringBack(*undone.day);
        return;
    }
    openDay_.reset();
    rows_ = std::move(undone.rows);
    rows_.renew();
    keys_ = std::move(undone.keys);
    keysStart_ = std::move(undone.keysStart);
    typedFrom_.reset();
    checkpoints_.clear();
    memory_.restore(undone.memory);
    grandTotal_.restore(undone.grandTotal);
    if (undone.day) {
        // The day's file goes only once the session holds its rows: a session that cannot be
        // written keeps the day where it is.
        std::string why;
        if (!session_ || session_->replace(sessionState(), why, {*undone.day}))
            days_.takeBack(*undone.day);
    }
}

void Engine::openDay(const DayName& name) {
    auto tape = days_.read(name);
    if (!tape) {
        refuse(Refusal::DamagedDay);
        return;
    }
    openDay_.emplace();
    openDay_->name = name;
    openDay_->rows.restore(std::move(tape->rows), std::move(tape->notes));
}

void Engine::removeDay(const DayName& name) {
    if (openDay_ && openDay_->name == name)
        openDay_.reset();
    if (days_.remove(name))
        undo_ = Undoable{true, name, {}, {}, {}, {}, {}, std::nullopt};
}

// Everything the session keeps, as it stands: all rows written out (done when the file is
// written whole: at a start without one, after the rows were cleared, after it was removed).
SessionState Engine::sessionState() const {
    SessionState state;
    state.rows.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) state.rows.push_back(rows_[i]);
    state.notes = rows_.notes();
    state.memory = memory_.value();
    state.grandTotal = grandTotal_.state().total;
    state.grandTotalCount = grandTotal_.state().count;
    state.tapeOn = tape_.isOn();
    state.tapeFile = tape_.fileName();
    state.column = column();
    if (keysToKeep() > 0)
        state.keys = keptKeys();
    return state;
}

Column Engine::column() const {
    const AddingMachine::State& m = machine_.state();
    return {logic_, m.total, m.items, m.last};
}

void Engine::noteSessionKept() {
    kept_.rows = rows_.size();
    kept_.rowsGeneration = rows_.generation();
    if (kept_.notesVersion != rows_.notesVersion()) {
        kept_.notesVersion = rows_.notesVersion();
        kept_.notes = rows_.notes();
    }
    kept_.memory = memory_.value();
    kept_.grandTotal = grandTotal_.state();
    kept_.tapeOn = tape_.isOn();
    kept_.tapeFile = tape_.fileName();
    kept_.column = column();
    // Keys are written with their start, once there is one to keep.
    kept_.keys = keysToKeep();
    if (kept_.keys > 0)
        kept_.keysBegun = keysBegun_;
}

// The new rows and whatever changed of the memory, the grand total and the tape's switch and
// file, as one batch appended to the session's file; rows cleared, or a file gone, write it
// whole. A failure leaves what is kept as it was, so the next command tries again with
// everything since, and the panel says so.
void Engine::keepChanges() {
    if (!session_)
        return;
    const bool whole = rows_.generation() != kept_.rowsGeneration || rows_.size() < kept_.rows;
    SessionBatch batch;
    if (!whole) {
        for (std::size_t i = kept_.rows; i < rows_.size(); ++i) batch.row(rows_[i]);
        // Keys begun anew go with their start.
        std::size_t keysFrom = kept_.keys;
        if (keysBegun_ != kept_.keysBegun && keysToKeep() > 0) {
            batch.keysStart(keptKeys().start);
            keysFrom = 0;
        }
        for (std::size_t i = keysFrom; i < keysToKeep(); ++i) batch.key(keys_.records()[i]);
        if (rows_.notesVersion() != kept_.notesVersion) {
            // The notes written, changed or removed since the last batch.
            for (const auto& [row, text] : rows_.notes()) {
                const auto was = kept_.notes.find(row);
                if (was == kept_.notes.end() || was->second != text)
                    batch.note(row, text);
            }
            for (const auto& [row, text] : kept_.notes) {
                if (!rows_.notes().contains(row))
                    batch.note(row, "");
            }
        }
        if (!(memory_.value() == kept_.memory))
            batch.memory(memory_.value());
        const GrandTotal::State& total = grandTotal_.state();
        if (!(total.total == kept_.grandTotal.total) || total.count != kept_.grandTotal.count)
            batch.grandTotal(total.total, total.count);
        if (tape_.isOn() != kept_.tapeOn || tape_.fileName() != kept_.tapeFile)
            batch.tape(tape_.isOn(), tape_.fileName());
        if (const Column now = column(); !(now == kept_.column))
            batch.column(now);
        if (batch.empty())
            return;
    }
    std::string why;
    bool kept = !whole && session_->append(batch, why);
    if (!kept && (whole || why.empty()))
        kept = session_->replace(sessionState(), why);
    if (!kept) {
        status_.set(Panel::Operation, kSessionNotKeptNote);
        return;
    }
    noteSessionKept();
}

// In the adding machine's logic + and - take an amount into the column: the one typed (in A a
// whole one in grosze), a * / or % result just shown, or with none the last amount again; a
// * or / pending is finished first, as = finishes it. * and / go to the chain as in the
// calculator's logic, and = and % finish them there (their results go to the column, not to
// the grand total, which takes the column's total). = with nothing pending is the total, %
// that per cent of the running total.
void Engine::addingMachineKey(Command command) {
    const bool pending = chain_.state().pending != kNone;
    switch (command) {
        case Command::Multiply:
        case Command::Divide:
            apply(chain_.operatorKey(operationOf(command), entry_));
            return;
        case Command::Equals:
        case Command::Percent:
            if (pending) {
                Outcome o =
                    command == Command::Equals ? chain_.equals(entry_) : chain_.percent(entry_);
                if (!o.refusal)
                    machine_.resultShown();
                apply(std::move(o));
            } else if (command == Command::Percent) {
                apply(machine_.percent(entry_.value()));
            } else {
                const bool counted = machine_.state().items > 0;
                Outcome o = machine_.total();
                if (counted)
                    grandTotal_.add(o.display->value);
                apply(std::move(o));
            }
            return;
        case Command::Subtotal:
            apply(machine_.subtotal());
            return;
        default:
            break;
    }
    // + or -.
    std::optional<Decimal> given;
    if (pending) {
        Outcome finished = chain_.equals(entry_);
        if (finished.refusal) {
            apply(std::move(finished));
            return;
        }
        given = finished.display->value;
        apply(std::move(finished));
    } else if (entry_.hasNewNumber()) {
        given = entry_.addend();
    }
    apply(machine_.amount(operationOf(command), given, entry_.value()));
}

// A change of logic ends a column of the adding machine without a total, and a calculation
// pending in the calculator's: neither goes on in the other logic.
void Engine::setLogic(Logic logic) {
    if (logic == logic_)
        return;
    apply(machine_.end());
    apply(chain_.clear());
    logic_ = logic;
}

std::uint32_t Engine::items() const {
    return logic_ == Logic::AddingMachine ? machine_.state().items : chain_.state().items;
}

// = or % by the chain: when it finishes an operation, its result as shown goes into the grand
// total. Added before anything is applied, so a total beyond the range changes nothing.
Outcome Engine::finishing(Outcome (Chain::*key)(const Entry&)) {
    const bool finishes = chain_.state().pending != kNone;
    Outcome o = (chain_.*key)(entry_);
    if (finishes && !o.refusal)
        grandTotal_.add(o.display->value);
    return o;
}

// M+, M-, +VAT and -VAT with an operation pending and a number entered first finish it exactly
// as = does (its tape line, its display, the grand total); nothing otherwise. The caller applies
// the outcome (or its refusal) once its own numbers are checked.
std::optional<Outcome> Engine::finishPending() {
    if (chain_.state().pending == kNone || !entry_.hasNewNumber())
        return std::nullopt;
    return finishing(&Chain::equals);
}

// MS stores the number shown. M+ and M- first finish a pending operation as = does, then take
// its result; otherwise the number shown, which in A a typed whole number is in grosze (shown as
// taken). The memory is checked before anything is applied, so a memory beyond the range
// changes nothing.
void Engine::changeMemory(Command command) {
    const bool store = command == Command::MemoryStore;
    std::optional<Outcome> finished = store ? std::nullopt : finishPending();
    if (finished && finished->refusal) {
        apply(std::move(*finished));
        return;
    }
    const bool grosze = !finished && !store && entry_.readInGrosze();
    const Decimal x = finished ? finished->display->value
                      : grosze ? entry_.addend()
                               : entry_.value();
    Outcome changed = store                           ? memory_.store(x)
                      : command == Command::MemoryAdd ? memory_.add(x)
                                                      : memory_.subtract(x);
    if (grosze)
        changed.show(x, formats_.signedText(x, true));
    if (finished)
        apply(std::move(*finished));
    apply(std::move(changed));
}

// +VAT and -VAT first finish a pending operation as = does, then take its result; otherwise the
// number shown, which in A a typed whole number is in grosze. Their numbers are checked before
// anything is applied, so a result beyond the range changes nothing.
void Engine::takeVat(Command command) {
    std::optional<Outcome> finished = finishPending();
    if (finished && finished->refusal) {
        apply(std::move(*finished));
        return;
    }
    const Decimal x = finished ? finished->display->value : entry_.addend();
    Outcome taken = command == Command::AddVat ? vat_.add(x) : vat_.remove(x);
    if (finished)
        apply(std::move(*finished));
    apply(std::move(taken));
}

// A row of the tape on screen put on the display as MR puts the memory: its exact number, as a
// result. A row without a number, or none at all, does nothing.
void Engine::recallRow(std::size_t row) {
    const TapeRows& shown = tapeRows();
    if (row >= shown.size())
        return;
    const auto value = shown[row].amount;
    if (!value)
        return;
    Outcome o;
    o.show(*value, formats_.signedText(*value, true));
    o.startNewNumber = true;
    o.newNumber = true;
    apply(std::move(o));
}

// What a part did, applied in the order a person meets it: the box, the tape's lines (which
// may ask for a file), then the screen.
void Engine::apply(Outcome&& o) {
    if (o.refusal) {
        refuse(*o.refusal);
        return;
    }
    if (o.box) {
        refusedNow_ = true;
        refusal_ = {o.box.text, o.box.icon};
        if (!rerunning_)
            dialogs_.messageBox(o.box.text, Buttons::Ok, o.box.icon, o.box.title);
    }
    if (o.taken)
        readStep(std::move(*o.taken));
    if (o.step)
        readStep(std::move(*o.step));
    if (tape_.takeNewFile())
        status_.setCaption(tape_.fileName());
    if (o.display)
        entry_.show(o.display->value, std::move(o.display->text));
    for (std::size_t i = 0; i < kPanelCount; ++i) {
        if (o.panels & panelPart(i))
            status_.set(static_cast<Panel>(i), std::move(o.panelTexts[i]));
    }
    if (o.caption != nullptr)
        status_.setCaption(o.caption);
    if (o.startNewNumber)
        entry_.startNewNumber();
    if (o.newNumber) {
        if (*o.newNumber)
            entry_.markNewNumber();
        else
            entry_.markNumberUsed();
    }
}

// The tape file writes the step's lines; the tape on screen keeps the step itself, with the
// places its numbers were shown in and the time it was made.
void Engine::readStep(Step&& step) {
    step.places = formats_.places();
    if (rerunning_) {
        // Run again: made when its key was first pressed, and on the tape file already.
        step.time = localTimeByPacked(keyTime_).value_or(LocalTime{});
    } else {
        step.time = clock_();
        tape_.read(step);
    }
    rows_.read(std::move(step));
}

// A refused command changes nothing: the number stays on the display, and the next digit
// starts a new one.
void Engine::refuse(Refusal why) {
    refusedNow_ = true;
    refusal_ = refusalText(why);
    if (!rerunning_)
        dialogs_.messageBox(refusal_.text, Buttons::Ok, refusal_.icon, kProgramTitle);
    entry_.startNewNumber();
}

Outcome Engine::about() const {
    Outcome o;
    o.box = Box{"Rachomat " RACHOMAT_VERSION
                "\nKalkulator biurowy: działania łańcuchowe, procenty, funkcje "
                "naukowe i statystyka, z zapisem obliczeń do pliku.",
                Icon::Information, "o programie"};
    return o;
}

namespace {

// Copies the parts named by `parts` from one screen to another.
void copyParts(Screen& to, const Screen& from, unsigned parts) {
    if (parts & kDisplayPart)
        to.display = from.display;
    for (std::size_t i = 0; i < kPanelCount; ++i) {
        if (parts & panelPart(i))
            to.panels[i] = from.panels[i];
    }
    if (parts & kCaptionPart)
        to.caption = from.caption;
    if (parts & kMemoryPart)
        to.memory = from.memory;
    if (parts & kTapeRowsPart) {
        to.tapeRows = from.tapeRows;
        to.tapeNotes = from.tapeNotes;
        to.tapeGeneration = from.tapeGeneration;
        to.openDay = from.openDay;
    }
    if (parts & kSettingsPart) {
        to.places = from.places;
        to.rounding = from.rounding;
        to.vatRate = from.vatRate;
        to.logic = from.logic;
    }
    if (parts & kItemsPart)
        to.items = from.items;
    if (parts & kGrandTotalPart) {
        to.grandTotal = from.grandTotal;
        to.grandTotalCount = from.grandTotalCount;
    }
    if (parts & kSwitchesPart) {
        to.tapeOn = from.tapeOn;
        to.statisticsMode = from.statisticsMode;
        to.undoable = from.undoable;
        to.enabled = from.enabled;
    }
}

}  // namespace

// Takes from the parts what the command changed. The screen before it stays as the previous
// one: the parts that changed now, and those that changed last time and so lag behind, are
// brought up to the screen as it was. Nothing else is copied on a click.
void Engine::refresh(unsigned alsoParts) {
    unsigned changed = status_.takeChanges() | alsoParts;
    if (entry_.version() != shownVersion_) {
        shownVersion_ = entry_.version();
        changed |= kDisplayPart;
    }
    if (tape_.isOn() != screen_.tapeOn || statistics_.isOn() != screen_.statisticsMode)
        changed |= kSwitchesPart;
    const TapeRows& shown = tapeRows();
    const std::optional<DayName> day =
        openDay_ ? std::optional<DayName>(openDay_->name) : std::nullopt;
    if (shown.size() != screen_.tapeRows || shown.notesVersion() != screen_.tapeNotes ||
        shown.generation() != screen_.tapeGeneration || day != screen_.openDay)
        changed |= kTapeRowsPart;
    if (day != screen_.openDay ||
        (undo_.has_value() || !corrections_.empty()) != screen_.undoable ||
        redone_.empty() == screen_.isEnabled(Command::Redo))
        changed |= kSwitchesPart;
    std::optional<std::string> memory;  // the register's text, made once when it changed
    // The register's text follows the places, as the grand total's does.
    if (memory_.version() != shownMemoryVersion_ || (alsoParts & kSettingsPart)) {
        shownMemoryVersion_ = memory_.version();
        memory = memory_.text();
        if (*memory != screen_.memory)
            changed |= kMemoryPart;
    }
    const std::uint32_t itemCount = items();
    if (itemCount != screen_.items)
        changed |= kItemsPart;
    if (grandTotal_.version() != shownGrandTotalVersion_) {
        shownGrandTotalVersion_ = grandTotal_.version();
        changed |= kGrandTotalPart;
    }
    copyParts(previous_, screen_, changed | lastChanges_);
    lastChanges_ = changed;

    if (changed & kDisplayPart)
        screen_.display = entry_.text();
    for (std::size_t i = 0; i < kPanelCount; ++i) {
        if (changed & panelPart(i))
            screen_.panels[i] = status_.panels()[i];
    }
    if (changed & kCaptionPart)
        screen_.caption = status_.caption();
    if (changed & kMemoryPart)
        screen_.memory = memory ? std::move(*memory) : memory_.text();
    if (changed & kTapeRowsPart) {
        screen_.tapeRows = shown.size();
        screen_.tapeNotes = shown.notesVersion();
        screen_.tapeGeneration = shown.generation();
        screen_.openDay = day;
    }
    if (changed & kSettingsPart) {
        screen_.places = formats_.places();
        screen_.rounding = formats_.rounding();
        screen_.vatRate = vat_.rate();
        screen_.logic = logic_;
    }
    if (changed & kItemsPart)
        screen_.items = itemCount;
    if (changed & kGrandTotalPart) {
        screen_.grandTotal = grandTotal_.state().total;
        screen_.grandTotalCount = grandTotal_.state().count;
    }
    if (changed & kSwitchesPart) {
        screen_.tapeOn = tape_.isOn();
        screen_.statisticsMode = statistics_.isOn();
        screen_.enabled.fill(true);
        screen_.enabled[static_cast<std::size_t>(Command::ChooseTapeFile)] = screen_.tapeOn;
        for (Command c : kStatisticsCommands)
            screen_.enabled[static_cast<std::size_t>(c)] = screen_.statisticsMode;
        // A day opened is read-only; Undo while there is something to take back.
        screen_.undoable = undo_.has_value() || !corrections_.empty();
        screen_.enabled[static_cast<std::size_t>(Command::Undo)] = screen_.undoable;
        screen_.enabled[static_cast<std::size_t>(Command::Redo)] = !redone_.empty();
        for (Command c : {Command::CorrectRow, Command::DeleteRow, Command::InsertRow})
            screen_.enabled[static_cast<std::size_t>(c)] = !day;
        screen_.enabled[static_cast<std::size_t>(Command::CloseDay)] = day.has_value();
        screen_.enabled[static_cast<std::size_t>(Command::NoteTapeRow)] = !day;
        screen_.enabled[static_cast<std::size_t>(Command::ClearTapeRows)] = !day;
    }
}

}  // namespace rachomat
