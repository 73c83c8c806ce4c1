// Check and correct: the keys of the tape kept as they are pressed, and run again from the state
// the tape began in when a keyed amount is put right, taken out, or keyed before another.
#include <algorithm>
#include <utility>

#include "engine/engine.h"

namespace rachomat {
namespace {

// The steps whose first row is the amount their key took from the display.
bool takesKeyedAmount(Step::Kind kind) {
    switch (kind) {
        case Step::Kind::Taken:
        case Step::Kind::Calculation:
        case Step::Kind::Percent:
        case Step::Kind::Function:
        case Step::Kind::ListEntry:
        case Step::Kind::MemoryAdd:
        case Step::Kind::MemorySubtract:
        case Step::Kind::MemoryStore:
        case Step::Kind::AddVat:
        case Step::Kind::RemoveVat:
        case Step::Kind::AmountAdded:
            return true;
        default:
            return false;
    }
}

bool startsNumber(char key) {
    return key != kSignKey && key != kBackspaceKey;
}

}  // namespace

bool Engine::correctable(std::size_t row) const {
    return !openDay_ && keys_.keyedRecordOfRow(row).has_value();
}

bool Engine::rowKeysKept(std::size_t row) const {
    return openDay_ || row >= keys_.fixedRows();
}

Engine::Parts Engine::parts() const {
    return {entry_.state(),      chain_.state(),  machine_.state(),    logic_,
            statistics_.state(), memory_.value(), grandTotal_.state(), formats_.places(),
            formats_.rounding(), vat_.rate(),     status_.panels(),    status_.caption()};
}

void Engine::restoreParts(const Parts& p) {
    entry_.restore(p.entry);
    chain_.restore(p.chain);
    machine_.restore(p.column);
    logic_ = p.logic;
    statistics_.restore(p.statistics);
    memory_.restore(p.memory);
    grandTotal_.restore(p.grandTotal);
    formats_.setPlaces(p.places);
    formats_.setRounding(p.rounding);
    vat_.setRate(p.vatRate);
    status_.restore(p.panels, p.caption);
}

void Engine::beginKeys(std::size_t fixedRows) {
    ++keysBegun_;
    keys_.clear(fixedRows);
    keysStart_ = parts();
    typedFrom_.reset();
    checkpoints_.clear();
    corrections_.clear();
    redone_.clear();
}

// The keys that type a number go into one record while no other command comes between; a
// number begun anew begins a record of its own, so that its keys alone can be put right.
Engine::BeforeKey Engine::beforeKey() const {
    return {entry_.version(), entry_.startsNew(), rows_.size(), rows_.steps().size()};
}

void Engine::keepKey(Command command, const CommandArgument& argument, const BeforeKey& before) {
    std::vector<KeyedRecord>& records = keys_.records();
    if (const auto key = keyCharOf(command)) {
        const bool begins = startsNumber(*key) && before.startsNew;
        if (begins || records.empty() || records.back().kind != KeyedRecord::Kind::Keys) {
            KeyedRecord keys;
            keys.kind = KeyedRecord::Kind::Keys;
            keys.time = clock_().packed();
            keys.firstRow = before.rows;
            records.push_back(std::move(keys));
        }
        records.back().text += *key;
        if (begins)
            typedFrom_ = records.size() - 1;
        return;
    }
    KeyedRecord record;
    record.command = command;
    record.refused = refusedNow_;
    record.time = clock_().packed();
    if (const auto* text = std::get_if<std::string>(&argument); command == Command::Paste && text)
        record.text = *text;
    if (const auto* row = std::get_if<std::size_t>(&argument);
        command == Command::RecallTapeRow && row) {
        record.recalledRow = *row;
        if (const auto by = keys_.recordOfRow(*row)) {
            record.recalledRecord = by;
            record.recalledRow = *row - records[*by].firstRow;
        }
    }
    records.push_back(std::move(record));
    settleKey(records, records.size() - 1, before);
    // Run again, its rows are made at the time they were.
    if (KeyedRecord& made = records.back(); made.rows > 0) {
        if (const auto time = rows_.time(made.firstRow))
            made.time = time->packed();
    }
}

// A paste or a recalled row begins a number; a key that makes rows takes the number typed (its
// first row is that amount, where the step is one that takes it) and ends it; any other key
// that puts another number on the display ends it too.
void Engine::settleKey(std::vector<KeyedRecord>& records, std::size_t index,
                       const BeforeKey& before) {
    KeyedRecord& r = records[index];
    r.firstRow = before.rows;
    r.rows = rows_.size() - before.rows;
    r.amountFrom.reset();
    const Entry::State& now = entry_.state();
    if (refusedNow_) {
        typedFrom_.reset();
        return;
    }
    if (r.kind == KeyedRecord::Kind::Command &&
        (r.command == Command::Paste || r.command == Command::RecallTapeRow)) {
        // In place of a number being typed it is still that number's keys: a correction types
        // the right amount in place of them all.
        if (now.version != before.version && !typedFrom_)
            typedFrom_ = index;
        return;
    }
    // A key whose first row is the amount took it; a row of another kind (MC, GT) leaves the
    // number typed as it is, unless it showed another.
    const Step* step = nullptr;
    const std::deque<Step>& steps = rows_.steps();
    for (std::size_t i = before.steps; r.rows > 0 && i < steps.size() && !step; ++i) {
        if (paperRowCount(steps[i]) > 0)
            step = &steps[i];
    }
    if (typedFrom_ && step && takesKeyedAmount(step->kind)) {
        r.amountFrom = typedFrom_;
        // The first row's amount: VAT's is the amount it was taken on.
        const bool vat = step->kind == Step::Kind::AddVat || step->kind == Step::Kind::RemoveVat;
        r.rowAmount = vat ? step->start : step->operand;
        typedFrom_.reset();
    } else if (now.version != before.version || (now.startsNew && !before.startsNew)) {
        typedFrom_.reset();
    }
}

KeptKeys Engine::keptKeys() const {
    const Parts& p = keysStart_;
    KeptKeys kept;
    KeysStart& k = kept.start;
    k.fixedRows = keys_.fixedRows();
    k.settings = {p.places, p.rounding, p.vatRate, p.logic};
    k.memory = p.memory;
    k.grandTotal = p.grandTotal.total;
    k.grandTotalCount = p.grandTotal.count;
    k.entryText = p.entry.text;
    k.entryExact = p.entry.exact;
    k.startsNew = p.entry.startsNew;
    k.newNumber = p.entry.newNumber;
    k.typedWhole = p.entry.typedWhole;
    k.chainTotal = p.chain.total;
    k.chainFirst = p.chain.firstOperand;
    k.pending = static_cast<int>(p.chain.pending);
    k.chainItems = p.chain.items;
    k.columnTotal = p.column.total;
    k.columnItems = p.column.items;
    k.columnLast = p.column.last;
    k.statisticsOn = p.statistics.on;
    k.values = p.statistics.values;
    for (std::size_t i = 0; i < kPanelCount; ++i) k.texts[i] = p.panels[i];
    k.texts[kPanelCount] = p.caption;
    const std::vector<KeyedRecord>& records = keys_.records();
    kept.records.assign(records.begin(),
                        records.begin() + static_cast<std::ptrdiff_t>(keysToKeep()));
    return kept;
}

// A number still being typed may take more keys into its record, and a start with no key after
// it changes nothing a correction needs (the next start is its own): each is kept once another
// record follows it.
std::size_t Engine::keysToKeep() const {
    const std::vector<KeyedRecord>& records = keys_.records();
    const bool last = !records.empty() && (records.back().kind == KeyedRecord::Kind::Keys ||
                                           records.back().kind == KeyedRecord::Kind::Restart);
    return records.size() - (last ? 1 : 0);
}

bool Engine::takeKeys(KeptKeys&& kept) {
    const KeysStart& k = kept.start;
    if (k.fixedRows > rows_.size())
        return false;
    const Parts now = parts();
    Parts start = now;
    start.entry = {k.entryText, k.entryExact, k.startsNew,
                   k.newNumber, k.typedWhole, now.entry.version + 1};
    start.chain = {k.chainTotal, k.chainFirst, static_cast<Operation>(k.pending), k.chainItems};
    start.column = {k.columnTotal, k.columnItems, k.columnLast, false};
    start.logic = k.settings.logic;
    start.statistics = {k.statisticsOn, k.values};
    start.memory = k.memory;
    start.grandTotal = {k.grandTotal, k.grandTotalCount};
    start.places = k.settings.places;
    start.rounding = k.settings.rounding;
    start.vatRate = k.settings.vatRate;
    for (std::size_t i = 0; i < kPanelCount; ++i) start.panels[i] = k.texts[i];
    start.caption = k.texts[kPanelCount];

    std::vector<PaperRow> kept_rows;
    kept_rows.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) kept_rows.push_back(rows_[i]);
    std::map<std::size_t, std::string> notes = rows_.notes();
    beginKeys(k.fixedRows);
    keysStart_ = std::move(start);
    keys_.records() = std::move(kept.records);
    rows_.restore(
        std::vector<PaperRow>(kept_rows.begin(),
                              kept_rows.begin() + static_cast<std::ptrdiff_t>(k.fixedRows)),
        {});
    Refused refused;
    bool same = rerun(0, refused) && rows_.size() == kept_rows.size();
    for (std::size_t i = k.fixedRows; same && i < kept_rows.size(); ++i) {
        PaperRow made = rows_[i];
        made.was.reset();
        same = made == kept_rows[i];
    }
    restoreParts(now);
    if (!same) {
        rows_.restore(std::move(kept_rows), std::move(notes));
        return false;
    }
    rows_.replaceNotes(std::move(notes));
    // The program started again here: what it shows now is where the keys go on from.
    KeyedRecord restart;
    restart.kind = KeyedRecord::Kind::Restart;
    restart.settings = {formats_.places(), formats_.rounding(), vat_.rate(), logic_};
    restart.time = clock_().packed();
    restart.firstRow = rows_.size();
    keys_.records().push_back(std::move(restart));
    return true;
}

// As a start of the program leaves the calculator, the session kept: nothing pending, no data
// list, the settings given; the memory, the grand total and the column as they are.
void Engine::restartAs(const StartSettings& settings) {
    Entry::State entry;
    entry.startsNew = true;
    entry.version = entry_.state().version + 1;
    entry_.restore(entry);
    chain_.restore({});
    statistics_.restore({});
    AddingMachine::State column = machine_.state();
    column.resultToTake = false;
    machine_.restore(column);
    formats_.setPlaces(settings.places);
    formats_.setRounding(settings.rounding);
    vat_.setRate(settings.vatRate);
    logic_ = settings.logic;
    std::array<std::string, kPanelCount> panels;
    panels[static_cast<std::size_t>(Panel::Mode)] = "Normalny";
    status_.restore(panels, "Rachomat Tryb Normalny");
}

void Engine::checkpointBefore(std::size_t record) {
    if (record % kCheckpointKeys != 0 || record == 0)
        return;
    if (!checkpoints_.empty() && checkpoints_.back().record >= record)
        return;
    checkpoints_.push_back({record, rows_.steps().size(), parts(), typedFrom_});
}

// From the last state kept at or before `fromRecord` (the start of the keys, or a checkpoint),
// the rows after it taken off and made again by the records from there on.
bool Engine::rerun(std::size_t fromRecord, Refused& refused) {
    std::vector<KeyedRecord>& records = keys_.records();
    auto kept =
        std::upper_bound(checkpoints_.begin(), checkpoints_.end(), fromRecord,
                         [](std::size_t record, const Checkpoint& c) { return record < c.record; });
    std::size_t first = 0;
    if (kept == checkpoints_.begin()) {
        restoreParts(keysStart_);
        typedFrom_.reset();
        rows_.cut(0);
    } else {
        const Checkpoint& from = *std::prev(kept);
        restoreParts(from.parts);
        typedFrom_ = from.typedFrom;
        rows_.cut(from.steps);
        first = from.record;
    }
    checkpoints_.erase(kept, checkpoints_.end());
    rerunning_ = true;
    bool failed = false;
    for (std::size_t i = first; i < records.size() && !failed; ++i) {
        checkpointBefore(i);
        KeyedRecord& r = records[i];
        const BeforeKey before = beforeKey();
        const std::size_t rowsBefore = before.rows;
        keyTime_ = r.time;
        refusedNow_ = false;
        switch (r.kind) {
            case KeyedRecord::Kind::Keys:
                r.firstRow = rowsBefore;
                r.rows = 0;
                r.amountFrom.reset();
                // An amount keyed by a correction is a number of its own, whatever the display
                // showed before it.
                if (r.newNumber)
                    entry_.startNewNumber();
                for (const char key : r.text) {
                    if (startsNumber(key) && entry_.startsNew())
                        typedFrom_ = i;
                    // A digit or the point only types: no number is computed, none to undo.
                    if (startsNumber(key))
                        dispatch(commandOfKey(key), kNoArgument);
                    else
                        execute(commandOfKey(key), kNoArgument);
                }
                continue;
            case KeyedRecord::Kind::Restart:
                restartAs(r.settings);
                typedFrom_.reset();
                r.firstRow = rowsBefore;
                r.rows = 0;
                continue;
            case KeyedRecord::Kind::Command:
                break;
        }
        CommandArgument argument;
        if (r.command == Command::Paste) {
            argument = r.text;
        } else if (r.command == Command::RecallTapeRow) {
            // A row of a key before this one (a session's file that names another recalls
            // nothing).
            argument = !r.recalledRecord       ? r.recalledRow
                       : *r.recalledRecord < i ? records[*r.recalledRecord].firstRow + r.recalledRow
                                               : KeyedRecord::kNoRow;
        }
        if (r.refused) {
            execute(r.command, argument);  // refused again, as it was, or done now
        } else {
            // A key that was not refused and is now fails the whole run: nothing of what it
            // left is kept, so it needs no undoing.
            try {
                dispatch(r.command, argument);
            } catch (const OutOfRange&) {
                refuse(Refusal::OutOfRange);
            }
        }
        if (refusedNow_ && !r.refused) {
            refused = {refusal_, rowsBefore};
            failed = true;
        }
        settleKey(records, i, before);
    }
    rerunning_ = false;
    if (failed)
        return false;
    for (std::size_t i = first; i < records.size(); ++i) {
        if (records[i].was && records[i].amountFrom)
            rows_.markWas(records[i].firstRow, *records[i].was);
    }
    return true;
}

void Engine::correct(Command command, const CommandArgument& argument) {
    std::optional<KeyedEdit> change;
    if (const auto* amount = std::get_if<RowAmount>(&argument)) {
        if (command == Command::CorrectRow)
            change = keys_.correction(amount->row, amount->amount);
        else if (command == Command::InsertRow)
            change = keys_.insertion(amount->row, amount->amount, amount->sign);
    } else if (const auto* row = std::get_if<std::size_t>(&argument);
               row && command == Command::DeleteRow) {
        change = keys_.deletion(*row);
    }
    if (!change || openDay_)
        return;
    // What the tape file is told: the row's amount, and the rows from it as they were.
    const std::size_t row = std::holds_alternative<RowAmount>(argument)
                                ? std::get<RowAmount>(argument).row
                                : std::get<std::size_t>(argument);
    TapeCorrection told;
    told.kind = command == Command::CorrectRow  ? TapeCorrection::Kind::Corrected
                : command == Command::DeleteRow ? TapeCorrection::Kind::Deleted
                                                : TapeCorrection::Kind::Inserted;
    told.row = row + 1;
    told.before = rows_[row].amount.value_or(Decimal());
    if (const auto* amount = std::get_if<RowAmount>(&argument)) {
        told.after = amount->amount;
        told.sign = amount->sign;
    }
    const std::vector<PaperRow> before = rowsFrom(row);
    if (edit(*change)) {
        corrections_.push_back(std::move(*change));
        redone_.clear();
        tellTape(std::move(told), row, before);
    }
}

std::vector<PaperRow> Engine::rowsFrom(std::size_t row) const {
    std::vector<PaperRow> rows;
    if (!tape_.isOn())
        return rows;  // nobody to tell
    for (std::size_t i = row; i < rows_.size(); ++i) rows.push_back(rows_[i]);
    return rows;
}

void Engine::tellTape(TapeCorrection&& told, std::size_t fromRow,
                      const std::vector<PaperRow>& before) {
    if (!tape_.isOn())
        return;
    const auto same = [](const PaperRow& a, const PaperRow& b) {
        return a.amount == b.amount && a.sign == b.sign && a.count == b.count;
    };
    // The rows after the edit stand as many rows later as it added: a row is told when it is
    // new or not as it was.
    const std::size_t now = rows_.size() - std::min(rows_.size(), fromRow);
    const std::ptrdiff_t added =
        static_cast<std::ptrdiff_t>(now) - static_cast<std::ptrdiff_t>(before.size());
    for (std::size_t i = fromRow; i < rows_.size(); ++i) {
        const PaperRow row = rows_[i];
        const std::ptrdiff_t was = static_cast<std::ptrdiff_t>(i - fromRow) - added;
        const bool told_before = (added <= 0 || i - fromRow >= static_cast<std::size_t>(added)) &&
                                 was >= 0 && static_cast<std::size_t>(was) < before.size() &&
                                 same(before[static_cast<std::size_t>(was)], row);
        if (!told_before)
            told.changed.emplace_back(i + 1, row);
    }
    tape_.read(told);
}

// The notes go with their rows: each named by the record that made it and its place among that
// record's rows while the records change, then by its row again. Those of the rows taken out go
// with the edit, for Undo. A refused edit is undone and the keys run again as they were.
bool Engine::edit(KeyedEdit& change) {
    const Parts before = parts();
    std::map<std::size_t, std::string> notesBefore = rows_.notes();
    const std::size_t removedEnd = change.from + change.removed.size();
    const std::size_t insertedEnd = change.from + change.inserted.size();
    const std::ptrdiff_t shift = static_cast<std::ptrdiff_t>(change.inserted.size()) -
                                 static_cast<std::ptrdiff_t>(change.removed.size());
    struct PlacedNote {
        std::size_t record;
        std::size_t offset;
        std::string text;
    };
    std::map<std::size_t, std::string> notes;  // of the fixed rows and the rows before the edit
    std::vector<PlacedNote> placed;            // of the rows after it, by their records anew
    change.removedNotes.clear();
    for (const auto& [row, text] : rows_.notes()) {
        const auto by = keys_.recordOfRow(row);
        if (!by) {
            if (row < keys_.fixedRows())
                notes[row] = text;
            continue;
        }
        const std::size_t offset = row - keys_.records()[*by].firstRow;
        if (*by < change.from)
            notes[row] = text;
        else if (*by >= removedEnd)
            placed.push_back(
                {static_cast<std::size_t>(static_cast<std::ptrdiff_t>(*by) + shift), offset, text});
        else if (change.lastKept && *by == removedEnd - 1)
            placed.push_back({insertedEnd - 1, offset, text});
        else
            change.removedNotes.push_back({*by - change.from, offset, text});
    }
    for (const KeyedEdit::Note& n : change.insertedNotes) {
        if (n.record < change.inserted.size())
            placed.push_back({change.from + n.record, n.row, n.text});
    }

    keys_.apply(change);
    Refused refused;
    if (!rerun(change.from, refused)) {
        KeyedEdit back = change.inverse();
        keys_.apply(back);
        Refused again;
        rerun(change.from, again);  // as they were, which ran before
        restoreParts(before);
        rows_.replaceNotes(std::move(notesBefore));
        dialogs_.messageBox(correctionRefusedText(refused.why.text, refused.atRow + 1), Buttons::Ok,
                            refused.why.icon, kProgramTitle);
        return false;
    }
    // The caption names the tape's file, which no key chooses: it stays. The display shows the
    // number the keys left, as a new text.
    status_.setCaption(before.caption);
    Entry::State shown = entry_.state();
    shown.version = std::max(shown.version, before.entry.version) + 1;
    entry_.restore(shown);
    for (const PlacedNote& n : placed) {
        const KeyedRecord& now = keys_.records()[n.record];
        if (n.offset < now.rows)
            notes[now.firstRow + n.offset] = n.text;
    }
    rows_.replaceNotes(std::move(notes));
    return true;
}

// The first row an edit may change: that of the first record it takes out or puts in.
std::size_t Engine::editedRow(const KeyedEdit& change) const {
    const std::vector<KeyedRecord>& records = keys_.records();
    return change.from < records.size() ? records[change.from].firstRow : rows_.size();
}

void Engine::undoCorrection() {
    if (corrections_.empty())
        return;
    KeyedEdit back = corrections_.back().inverse();
    const std::size_t row = editedRow(back);
    const std::vector<PaperRow> before = rowsFrom(row);
    if (!edit(back))
        return;
    tellTape({TapeCorrection::Kind::Undone, row + 1, {}, {}, kAddition, {}}, row, before);
    // Done again, it gives back the notes written since on the rows it put in.
    KeyedEdit again = std::move(corrections_.back());
    corrections_.pop_back();
    again.insertedNotes = std::move(back.removedNotes);
    redone_.push_back(std::move(again));
}

void Engine::redoCorrection() {
    if (redone_.empty())
        return;
    const std::size_t row = editedRow(redone_.back());
    const std::vector<PaperRow> before = rowsFrom(row);
    if (!edit(redone_.back()))
        return;
    tellTape({TapeCorrection::Kind::Redone, row + 1, {}, {}, kAddition, {}}, row, before);
    corrections_.push_back(std::move(redone_.back()));
    redone_.pop_back();
}

}  // namespace rachomat
