/*
 * Turns the system clock, a "YYYY-MM-DD HH:MM" text or a packed whole number into a LocalTime, and
 * writes a LocalTime back as text. Both readers end in exists(), which checks every field against
 * the Gregorian calendar and years 1 to 9999. So "2026-02-30 10:00", or a packed number with
 * minute 75, gives nothing. All the writers share formatted(), which fills a fixed buffer through
 * snprintf.
 */
#include "core/local_time.h"

#include <cstdio>
#include <ctime>

namespace rachomat {
namespace {

bool exists(int year, int month, int day, int hour, int minute) {
    // A year divisible by 4 is a leap year unless it is divisible by 100, but one divisible by 400
    // is again: 2000 is a leap year and 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month range is checked before days[month - 1] is read, and && stops at the first false
    // test, so month 0 or 13 never indexes outside the table.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= days[month - 1] && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

// Unused trailing arguments default to 0, so every call passes five ints and each format reads
// only as many as it names; snprintf cuts a longer text to the 40-byte buffer rather than write
// past it.
std::string formatted(const char* format, int a, int b, int c, int d = 0, int e = 0) {
    char text[40];
    std::snprintf(text, sizeof text, format, a, b, c, d, e);
    return text;
}

}  // namespace

LocalTime localTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    // Both calls fill the local tm given, not a shared static one.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm_year counts from 1900 and tm_mon from 0, hence the corrections.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

std::optional<LocalTime> localTimeByText(std::string_view text) {
    // Exactly "YYYY-MM-DD HH:MM".
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':')
        return std::nullopt;
    // Any character other than a digit in a field gives nothing, so a sign or a blank inside a
    // field is refused.
    const auto number = [&](std::size_t from, std::size_t digits) -> std::optional<int> {
        int n = 0;
        for (std::size_t i = from; i < from + digits; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            n = n * 10 + (text[i] - '0');
        }
        return n;
    };
    const auto year = number(0, 4), month = number(5, 2), day = number(8, 2), hour = number(11, 2),
               minute = number(14, 2);
    if (!year || !month || !day || !hour || !minute || !exists(*year, *month, *day, *hour, *minute))
        return std::nullopt;
    return LocalTime{*year, *month, *day, *hour, *minute};
}

std::optional<LocalTime> localTimeByPacked(std::int64_t packed) {
    // A negative number is refused before the splits, where % would give negative parts.
    if (packed < 0)
        return std::nullopt;
    // 202612131405 splits into minute 05, hour 14, day 13, month 12 and year 2026; a number below
    // 10^8 has year 0, which exists() refuses.
    const auto minute = static_cast<int>(packed % 100);
    const auto hour = static_cast<int>(packed / 100 % 100);
    const auto day = static_cast<int>(packed / 10000 % 100);
    const auto month = static_cast<int>(packed / 1000000 % 100);
    const std::int64_t year = packed / 100000000;
    // The year is checked against 9999 while still 64-bit, before it is narrowed to int.
    if (year > 9999 || !exists(static_cast<int>(year), month, day, hour, minute))
        return std::nullopt;
    return LocalTime{static_cast<int>(year), month, day, hour, minute};
}

std::string localTimeText(const LocalTime& time) {
    return localDateText(time) + " " + localClockText(time);
}

std::string localDateText(const LocalTime& time) {
    return formatted("%02d.%02d.%04d", time.day, time.month, time.year);
}

std::string localClockText(const LocalTime& time) {
    return formatted("%02d:%02d", time.hour, time.minute, 0);
}

std::string isoTimeText(const LocalTime& time) {
    return isoDateText(time) + " " + localClockText(time);
}

std::string isoDateText(const LocalTime& time) {
    return formatted("%04d-%02d-%02d", time.year, time.month, time.day);
}

}  // namespace rachomat
