#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A local date and time to the minute: when a row of the tape was made, and when a printout is
// dated.
namespace rachomat {

struct LocalTime {
    int year = 2000;
    int month = 1;  // 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;

    bool operator==(const LocalTime&) const = default;
    bool sameDay(const LocalTime& other) const {
        return year == other.year && month == other.month && day == other.day;
    }
    // 202612131405: one whole number that orders as the times do, as a session keeps it.
    std::int64_t packed() const {
        return (((std::int64_t{year} * 100 + month) * 100 + day) * 100 + hour) * 100 + minute;
    }
};

// Now, in the system's local time.
LocalTime localTimeNow();

// "2026-12-13 09:15" read, or nothing for any other text (or a date that does not exist).
std::optional<LocalTime> localTimeByText(std::string_view text);
// 202612131405 read, or nothing for a number that is no such time.
std::optional<LocalTime> localTimeByPacked(std::int64_t packed);

// "13.12.2026 09:15", as a person reads it; "13.12.2026" and "09:15" alone.
std::string localTimeText(const LocalTime& time);
std::string localDateText(const LocalTime& time);
std::string localClockText(const LocalTime& time);
// "2026-12-13 09:15" and "2026-12-13", as a script writes them.
std::string isoTimeText(const LocalTime& time);
std::string isoDateText(const LocalTime& time);

}  // namespace rachomat
