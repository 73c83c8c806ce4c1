#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

// A kept day: the date its tape was put away on, and which of that date's tapes it is (1 for the
// first; a second "Nowa sesja" the same day keeps a second one). Days order by date, then by
// number.
namespace rachomat {

struct DayName {
    int year = 2000;
    int month = 1;
    int day = 1;
    unsigned number = 1;

    auto operator<=>(const DayName&) const = default;
};

// "2026-12-14", or "2026-12-14#2" for the second tape of that day, as a script writes it; and
// back (nothing for any other text, or a date that does not exist).
std::string dayNameText(const DayName& name);
std::optional<DayName> dayNameByText(std::string_view text);

// "14.12.2026", or "14.12.2026 (2)", as a person reads it.
std::string dayNameShown(const DayName& name);

}  // namespace rachomat
