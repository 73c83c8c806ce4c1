/*
 * Keeps each put-away day as its own whole session file in a folder, or in in-memory maps when the
 * folder cannot be written, and lists, names, reads, removes and restores those days. DayShelf
 * combines what `session_io::filesIn` finds on disk with `memory_`, and records removed days in
 * `removedFiles_` and `removedMemory_` so that `bringBack()` can restore them and `freeName()`
 * will not hand out their names again during this run.
 */
#include "session/day_files.h"

#include <algorithm>
#include <charconv>

#include "session/session_io.h"
#include "tape/tape_io.h"

namespace rachomat {
namespace {

constexpr std::string_view kPrefix = "day-";
constexpr std::string_view kSuffix = ".txt";
// Added after the whole file name, so a removed file no longer ends in `kSuffix` and
// `dayByFileName()` rejects it.
constexpr std::string_view kRemovedSuffix = ".deleted";

std::string joined(const std::string& folder, const std::string& name) {
#ifdef _WIN32
    return folder + "\\" + name;
#else
    return folder + "/" + name;
#endif
}

// The two false flags are `damaged` and `inMemory`, in the order KeptDay declares them.
KeptDay summaryOf(const DayName& name, const KeptTape& tape) {
    return {name, tape.rows.size(), tape.grandTotal, tape.grandTotalCount, false, false};
}

}  // namespace

std::string dayFileName(const DayName& name) {
    // Number 1 is passed so the text is the date alone; any later number is added here with a dot,
    // e.g. number 2 gives "day-" + date + ".2.txt".
    std::string text = dayNameText({name.year, name.month, name.day, 1});
    if (name.number > 1)
        text += "." + std::to_string(name.number);
    return std::string(kPrefix) + text + std::string(kSuffix);
}

std::optional<DayName> dayByFileName(std::string_view fileName) {
    if (!fileName.starts_with(kPrefix) || !fileName.ends_with(kSuffix))
        return std::nullopt;
    // Whatever lies between the prefix and the suffix; its first 10 characters are taken as the
    // date.
    std::string_view middle =
        fileName.substr(kPrefix.size(), fileName.size() - kPrefix.size() - kSuffix.size());
    std::string text(middle.substr(0, 10));
    if (middle.size() > 10) {
        // ".2": the second of the date; "2" is written "2" and nothing else.
        if (middle[10] != '.')
            return std::nullopt;
        // The dot becomes "#" before parsing, so the text is in the form `dayNameByText()` reads;
        // a number under 2 is refused so that each day has only one file name.
        text += "#" + std::string(middle.substr(11));
        const auto name = dayNameByText(text);
        if (!name || name->number < 2)
            return std::nullopt;
        return name;
    }
    return dayNameByText(text);
}

DayRead readDayFile(const std::string& path, KeptTape& tape) {
    std::string bytes;
    std::string why;
    const auto status = session_io::readWhole(path, kLargestSession, bytes, why);
    if (status == session_io::ReadStatus::Missing)
        return DayRead::Missing;
    // TooLarge and Failed count as Damaged too, so only a file that is truly absent reads as
    // Missing.
    if (status != session_io::ReadStatus::Read)
        return DayRead::Damaged;
    SessionReading reading = readSession(bytes);
    // A day's file is written whole, once: anything cut off or left over is damage.
    if (reading.problem || reading.batches == 0 || reading.wholeBytes != bytes.size() ||
        !reading.state.handedOver.empty() || !reading.state.takenBack.empty())
        return DayRead::Damaged;
    SessionState& state = reading.state;
    tape = {std::move(state.rows), std::move(state.notes), state.memory, state.grandTotal,
            state.grandTotalCount};
    return DayRead::Read;
}

bool writeDayFile(const std::string& path, const KeptTape& tape, std::string& why) {
    SessionState state;
    state.rows = tape.rows;
    state.notes = tape.notes;
    state.memory = tape.memory;
    state.grandTotal = tape.grandTotal;
    state.grandTotalCount = tape.grandTotalCount;
    // `replaceWhole` leaves either the old file or the new one on disk, never part of one.
    return session_io::replaceWhole(path, sessionText(state), why);
}

void DayShelf::setFolder(std::string folder, bool writable) {
    folder_ = std::move(folder);
    // With no folder, nothing is ever written, whatever the caller asked.
    writable_ = writable && !folder_.empty();
}

std::string DayShelf::pathOf(const DayName& name) const {
    return joined(folder_, dayFileName(name));
}

std::vector<KeptDay> DayShelf::list() const {
    std::vector<KeptDay> days;
    if (!folder_.empty()) {
        for (const std::string& file : session_io::filesIn(folder_, std::string(kPrefix))) {
            const auto name = dayByFileName(file);
            // A day also in memory is skipped here and listed once below, from memory.
            if (!name || memory_.contains(*name))
                continue;
            KeptTape tape;
            if (readDayFile(joined(folder_, file), tape) == DayRead::Read)
                days.push_back(summaryOf(*name, tape));
            else
                days.push_back({*name, 0, Decimal(), 0, true, false});
        }
    }
    for (const auto& [name, tape] : memory_) {
        days.push_back(summaryOf(name, tape));
        days.back().inMemory = true;
    }
    std::sort(days.begin(), days.end(),
              [](const KeptDay& a, const KeptDay& b) { return b.name < a.name; });
    return days;
}

bool DayShelf::has(const DayName& name) const {
    if (memory_.contains(name))
        return true;
    if (folder_.empty())
        return false;
    // Anything under the name counts: a damaged file is never written over.
    return tape_io::exists(pathOf(name));
}

DayName DayShelf::freeName(const LocalTime& date, const std::vector<DayName>& taken) const {
    DayName name{date.year, date.month, date.day, 1};
    std::vector<DayName> used = taken;
    if (!folder_.empty()) {
        // "day-" plus the 10-character date, so only files of this date are listed; their names
        // are parsed but their contents are not read, so damaged files still take up a number.
        const std::string prefix = dayFileName(name).substr(0, kPrefix.size() + 10);
        for (const std::string& file : session_io::filesIn(folder_, prefix)) {
            if (const auto day = dayByFileName(file))
                used.push_back(*day);
        }
    }
    for (const auto& [day, tape] : memory_) used.push_back(day);
    // Removed days keep their names while they may come back.
    for (const auto& [day, file] : removedFiles_) used.push_back(day);
    for (const auto& [day, tape] : removedMemory_) used.push_back(day);
    while (std::find(used.begin(), used.end(), name) != used.end()) ++name.number;
    return name;
}

bool DayShelf::put(const DayName& name, const KeptTape& tape, std::string& why) {
    // When writing fails, the tape is kept in memory and false returns with `why` set; when the
    // folder is not writable, memory is the expected place and true returns.
    if (writable_ && writeDayFile(pathOf(name), tape, why))
        return true;
    memory_[name] = tape;
    return !writable_;
}

std::optional<KeptTape> DayShelf::read(const DayName& name) const {
    if (const auto kept = memory_.find(name); kept != memory_.end())
        return kept->second;
    if (folder_.empty())
        return std::nullopt;
    KeptTape tape;
    if (readDayFile(pathOf(name), tape) != DayRead::Read)
        return std::nullopt;
    return tape;
}

bool DayShelf::remove(const DayName& name) {
    if (const auto kept = memory_.find(name); kept != memory_.end()) {
        removedMemory_[name] = std::move(kept->second);
        memory_.erase(kept);
        return true;
    }
    if (!writable_)
        return false;
    // Aside under a name of its own: an earlier one removed is never written over.
    const std::string path = pathOf(name);
    // n = 1 gives "<path>.deleted", n = 2 gives "<path>.2.deleted", and so on up to 999 tries.
    for (int n = 1; n < 1000; ++n) {
        const std::string aside =
            path + (n == 1 ? "" : "." + std::to_string(n)) + std::string(kRemovedSuffix);
        if (session_io::renameNew(path, aside)) {
            removedFiles_[name] = aside;
            return true;
        }
        // `renameNew` also fails when the source is gone; if nothing under the name is left, the
        // loop stops rather than trying more names.
        if (!has(name))
            return false;  // gone meanwhile
    }
    return false;
}

bool DayShelf::bringBack(const DayName& name) {
    if (const auto removed = removedMemory_.find(name); removed != removedMemory_.end()) {
        memory_[name] = std::move(removed->second);
        removedMemory_.erase(removed);
        return true;
    }
    const auto removed = removedFiles_.find(name);
    // `renameNew` will not write over a day file made under the same name after the removal; in
    // that case the day stays removed.
    if (removed == removedFiles_.end() || !session_io::renameNew(removed->second, pathOf(name)))
        return false;
    removedFiles_.erase(removed);
    return true;
}

void DayShelf::takeBack(const DayName& name) {
    // A day held in memory has no file to delete, and a folder that is not writable is never
    // touched.
    if (memory_.erase(name) > 0 || !writable_)
        return;
    session_io::remove(pathOf(name));
}

}  // namespace rachomat
