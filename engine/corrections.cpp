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
    keys_.clear(fixedRows);
    keysStart_ = parts();
    typedFrom_.reset();
    corrections_.clear();
    redone_.clear();
}

// The keys that type a number go into one record while no other command comes between; a
// number begun anew begins a record of its own, so that its keys alone can be put right.
void Engine::keepKey(Command command, const CommandArgument& argument, const Entry::State& before,
                     std::size_t rowsBefore) {
    std::vector<KeyedRecord>& records = keys_.records();
    if (const auto key = keyCharOf(command)) {
        const bool begins = startsNumber(*key) && before.startsNew;
        if (begins || records.empty() || records.back().kind != KeyedRecord::Kind::Keys) {
            KeyedRecord keys;
            keys.kind = KeyedRecord::Kind::Keys;
            keys.time = clock_().packed();
            keys.firstRow = rows_.size();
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
    settleKey(records, records.size() - 1, before, rowsBefore);
}

// A paste or a recalled row begins a number; a key that makes rows takes the number typed (its
// first row is that amount, where the step is one that takes it) and ends it; any other key
// that puts another number on the display ends it too.
void Engine::settleKey(std::vector<KeyedRecord>& records, std::size_t index,
                       const Entry::State& before, std::size_t rowsBefore) {
    KeyedRecord& r = records[index];
    r.firstRow = rowsBefore;
    r.rows = steps_->size() - rowsBefore;
    r.amountFrom.reset();
    const Entry::State& now = entry_.state();
    if (refusedNow_) {
        typedFrom_.reset();
        return;
    }
    if (r.kind == KeyedRecord::Kind::Command &&
        (r.command == Command::Paste || r.command == Command::RecallTapeRow)) {
        if (now.version != before.version)
            typedFrom_ = index;
        return;
    }
    if (r.rows > 0) {
        const Step* step = steps_->stepStartingAt(rowsBefore);
        if (typedFrom_ && step && takesKeyedAmount(step->kind)) {
            r.amountFrom = typedFrom_;
            r.rowAmount = (*steps_)[rowsBefore].amount.value_or(Decimal());
        }
        typedFrom_.reset();
    } else if (now.version != before.version || (now.startsNew && !before.startsNew)) {
        typedFrom_.reset();
    }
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

std::optional<TapeRows> Engine::rerun(std::vector<KeyedRecord>& records, Refused& refused) {
    restoreParts(keysStart_);
    TapeRows rows;
    std::vector<PaperRow> fixed;
    fixed.reserve(keys_.fixedRows());
    for (std::size_t i = 0; i < keys_.fixedRows(); ++i) fixed.push_back(rows_[i]);
    rows.restore(std::move(fixed), {});
    rerunning_ = true;
    steps_ = &rows;
    typedFrom_.reset();
    bool failed = false;
    for (std::size_t i = 0; i < records.size() && !failed; ++i) {
        KeyedRecord& r = records[i];
        const Entry::State before = entry_.state();
        const std::size_t rowsBefore = rows.size();
        keyTime_ = r.time;
        refusedNow_ = false;
        switch (r.kind) {
            case KeyedRecord::Kind::Keys:
                r.firstRow = rowsBefore;
                r.rows = 0;
                r.amountFrom.reset();
                for (const char key : r.text) {
                    if (startsNumber(key) && entry_.startsNew())
                        typedFrom_ = i;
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
        if (r.command == Command::Paste) {
            execute(r.command, r.text);
        } else if (r.command == Command::RecallTapeRow) {
            const std::size_t row = r.recalledRecord
                                        ? records[*r.recalledRecord].firstRow + r.recalledRow
                                        : r.recalledRow;
            execute(r.command, row);
        } else {
            execute(r.command, kNoArgument);
        }
        if (refusedNow_ && !r.refused) {
            refused = {refusal_, rowsBefore};
            failed = true;
        }
        settleKey(records, i, before, rowsBefore);
    }
    rerunning_ = false;
    steps_ = &rows_;
    if (failed)
        return std::nullopt;
    for (const KeyedRecord& r : records) {
        if (r.was && r.amountFrom)
            rows.markWas(r.firstRow, *r.was);
    }
    return rows;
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
    if (edit(*change)) {
        corrections_.push_back(std::move(*change));
        redone_.clear();
    }
}

// The notes go with their rows: each named by the record that made it and its place among that
// record's rows while the records change, then by its row again. Those of the rows taken out go
// with the edit, for Undo.
bool Engine::edit(KeyedEdit& change) {
    const Parts before = parts();
    KeyedHistory edited = keys_;
    edited.apply(change);
    Refused refused;
    std::optional<TapeRows> rows = rerun(edited.records(), refused);
    if (!rows) {
        restoreParts(before);
        dialogs_.messageBox(correctionRefusedText(refused.why, refused.atRow + 1), Buttons::Ok,
                            refusalText(refused.why).icon, kProgramTitle);
        return false;
    }
    // The display shows the number the keys left, as a new text.
    Entry::State shown = entry_.state();
    shown.version = std::max(shown.version, before.entry.version) + 1;
    entry_.restore(shown);

    std::map<std::size_t, std::string> notes;
    const std::size_t removedEnd = change.from + change.removed.size();
    const std::size_t insertedEnd = change.from + change.inserted.size();
    const std::ptrdiff_t shift = static_cast<std::ptrdiff_t>(change.inserted.size()) -
                                 static_cast<std::ptrdiff_t>(change.removed.size());
    const auto note = [&](std::size_t record, std::size_t offset, const std::string& text) {
        const KeyedRecord& now = edited.records()[record];
        if (offset < now.rows)
            notes[now.firstRow + offset] = text;
    };
    change.removedNotes.clear();
    for (const auto& [row, text] : rows_.notes()) {
        const auto by = keys_.recordOfRow(row);
        if (!by) {
            if (row < keys_.fixedRows())
                notes[row] = text;
            continue;
        }
        const std::size_t offset = row - keys_.records()[*by].firstRow;
        if (*by >= change.from && *by < removedEnd) {
            if (change.lastKept && *by == removedEnd - 1)
                note(insertedEnd - 1, offset, text);
            else
                change.removedNotes.push_back({*by - change.from, offset, text});
        } else if (*by >= removedEnd) {
            note(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(*by) + shift), offset, text);
        } else {
            note(*by, offset, text);
        }
    }
    for (const KeyedEdit::Note& n : change.insertedNotes) {
        if (n.record < change.inserted.size())
            note(change.from + n.record, n.row, n.text);
    }
    rows->replaceNotes(std::move(notes));
    rows_ = std::move(*rows);
    keys_ = std::move(edited);
    return true;
}

void Engine::undoCorrection() {
    if (corrections_.empty())
        return;
    KeyedEdit back = corrections_.back().inverse();
    if (!edit(back))
        return;
    // Done again, it gives back the notes written since on the rows it put in.
    KeyedEdit again = std::move(corrections_.back());
    corrections_.pop_back();
    again.insertedNotes = std::move(back.removedNotes);
    redone_.push_back(std::move(again));
}

void Engine::redoCorrection() {
    if (redone_.empty())
        return;
    if (!edit(redone_.back()))
        return;
    corrections_.push_back(std::move(redone_.back()));
    redone_.pop_back();
}

}  // namespace rachomat
