#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/command.h"
#include "core/day_name.h"
#include "core/decimal.h"
#include "core/logic.h"
#include "core/places.h"
#include "core/vat_rate.h"

// Everything the window shows, as the engine holds it: a window renders it and reads nothing
// back. Texts are UTF-8.
namespace rachomat {

// The four status panels, left to right.
enum class Panel { Memory, Result, Operation, Mode };
inline constexpr std::size_t kPanelCount = 4;

// The parts of the screen, one bit each, for saying which of them a command changed.
enum ScreenPart : unsigned {
    kDisplayPart = 1u << 0,
    kPanelParts = 0xFu << 1,  // one bit a panel, memory first
    kCaptionPart = 1u << 5,
    kSwitchesPart = 1u << 6,     // the two switches and so the enabled commands
    kMemoryPart = 1u << 7,       // the memory register
    kTapeRowsPart = 1u << 8,     // the tape on screen
    kSettingsPart = 1u << 9,     // the decimal places, the rounding, the VAT rate and the logic
    kGrandTotalPart = 1u << 10,  // the grand total and its count
    kItemsPart = 1u << 11,       // the count of amounts added or subtracted
};

inline constexpr unsigned panelPart(std::size_t index) {
    return 1u << (1 + index);
}

struct Screen {
    // The number as shown; the exact number behind it is the engine's entry.
    std::string display;
    std::array<std::string, kPanelCount> panels;
    std::string caption;
    bool tapeOn = false;          // "Zapis do pliku"
    bool statisticsMode = false;  // "Tryb Statystyczny"
    std::array<bool, kCommandCount> enabled{};
    std::string memory;           // the memory register's plain form; empty while it holds 0
    std::size_t tapeRows = 0;     // rows of the tape on screen (Engine::tapeRows() holds them)
    unsigned tapeNotes = 0;       // changes whenever a note beside a row does
    unsigned tapeGeneration = 0;  // changes whenever the rows are all new (TapeRows::generation)
    // The kept day shown in place of the tape on screen, read-only ("Poprzednie taśmy…").
    std::optional<DayName> openDay;
    bool undoable = false;  // Undo has something to take back
    // The settings of results, for the checks of their menu items and an indicator.
    DecimalPlaces places = DecimalPlaces::Floating;
    Rounding rounding = Rounding::HalfUp;
    VatRate vatRate = VatRate::Percent23;
    Logic logic = Logic::Calculator;
    // The amounts added or subtracted in the column (adding machine) or the chain of + and -
    // (calculator), each operand counted, the first included; 0 after a total or a clear.
    std::uint32_t items = 0;
    // The grand total and how many results went into it since it was last cleared (0: none,
    // and no indicator). Kept as its number: it changes at every =, and its text is made only
    // where it is read (frontend/presentation.h), in the places above and this separator.
    Decimal grandTotal;
    std::uint32_t grandTotalCount = 0;
    // The system's decimal separator, which the panels and the memory are written with.
    std::string separator;

    const std::string& panel(Panel p) const { return panels[static_cast<std::size_t>(p)]; }
    bool isEnabled(Command c) const { return enabled[static_cast<std::size_t>(c)]; }

    bool operator==(const Screen&) const = default;
};

}  // namespace rachomat
