/*
 * Writes a kept day's name as script text and reads it back, and writes it as a person reads it.
 * The date part goes through the local-time text functions, so dayNameByText accepts only a date
 * that localTimeByText accepts once " 00:00" is appended. A number is written only from a date's
 * second tape on.
 */
#include "core/day_name.h"

#include <charconv>

#include "core/local_time.h"

namespace rachomat {

std::string dayNameText(const DayName& name) {
    const std::string date = isoDateText({name.year, name.month, name.day, 0, 0});
    return name.number <= 1 ? date : date + "#" + std::to_string(name.number);
}

// A text without '#' reads as that date's first tape; "2026-12-14#2" splits at the hash into the
// date and the number 2.
std::optional<DayName> dayNameByText(std::string_view text) {
    const std::size_t hash = text.find('#');
    const auto date = localTimeByText(std::string(text.substr(0, hash)) + " 00:00");
    if (!date)
        return std::nullopt;
    DayName name{date->year, date->month, date->day, 1};
    if (hash == std::string_view::npos)
        return name;
    const std::string_view number = text.substr(hash + 1);
    // The number must be digits only, with no sign or leading zero, read to its end, and from 2 to
    // 9999, so "#02", "#2x" and "#1" all give nothing.
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), name.number);
    // The first of a date is written without a number: "#1" is no name.
    if (number.empty() || number[0] < '1' || number[0] > '9' || error != std::errc() ||
        end != number.data() + number.size() || name.number < 2 || name.number > 9999)
        return std::nullopt;
    return name;
}

std::string dayNameShown(const DayName& name) {
    const std::string date = localDateText({name.year, name.month, name.day, 0, 0});
    return name.number <= 1 ? date : date + " (" + std::to_string(name.number) + ")";
}

}  // namespace rachomat
