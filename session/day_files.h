#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/day_name.h"
#include "core/decimal.h"
#include "session/session_text.h"

// The days kept beside the session: each tape put away ("Nowa sesja", "Wyczyść taśmę", or the
// older days of a tape grown large) in a file of its own in the session's folder, named for its
// day: "day-2026-12-14.txt", and "day-2026-12-14.2.txt" for the second of that date. A day's
// file is a session file (session_text.h) of one batch holding its rows, notes, memory and grand
// total, written once, whole, and never changed. A day is removed by moving its file aside as
// "day-2026-12-14.txt.deleted", which a person may rename back. A file that does not read whole
// (damaged, cut, or of a newer version) is listed as damaged, and never opened, written over or
// deleted. Where the folder cannot be written, a day stays in memory for this run.
namespace rachomat {

std::string dayFileName(const DayName& name);
std::optional<DayName> dayByFileName(std::string_view fileName);

// A line of the list of kept days.
struct KeptDay {
    DayName name;
    std::size_t rows = 0;
    Decimal grandTotal;
    std::uint32_t grandTotalCount = 0;
    bool damaged = false;   // listed, never opened
    bool inMemory = false;  // not on the disk: gone when this run ends

    bool operator==(const KeptDay&) const = default;
};

enum class DayRead { Read, Missing, Damaged };
DayRead readDayFile(const std::string& path, KeptTape& tape);
bool writeDayFile(const std::string& path, const KeptTape& tape, std::string& why);

class DayShelf {
  public:
    // The folder days are listed from, and whether this run writes its days there (else they
    // stay in memory). No folder: memory only.
    void setFolder(std::string folder, bool writable);
    bool writable() const { return writable_; }
    const std::string& folder() const { return folder_; }

    // Every day kept, newest first.
    std::vector<KeptDay> list() const;
    bool has(const DayName& name) const;
    // The first name of that date no day has (none on the disk, none in memory), past those in
    // `taken` as well.
    DayName freeName(const LocalTime& date, const std::vector<DayName>& taken = {}) const;

    // The day kept: in its file, or in memory when the file could not be written (false, `why`
    // set, unless the folder is not this run's to write).
    bool put(const DayName& name, const KeptTape& tape, std::string& why);
    // A day's tape, or nothing when it is damaged or gone.
    std::optional<KeptTape> read(const DayName& name) const;
    // Removed: its file moved aside (or out of memory), and brought back while this run lasts.
    bool remove(const DayName& name);
    bool bringBack(const DayName& name);
    // A day that went back into the tape: its file deleted (the tape holds it now).
    void takeBack(const DayName& name);

    std::string pathOf(const DayName& name) const;

  private:
    std::string folder_;
    bool writable_ = false;
    std::map<DayName, KeptTape> memory_;
    std::map<DayName, std::string> removedFiles_;  // by day, where its file went
    std::map<DayName, KeptTape> removedMemory_;
};

}  // namespace rachomat
