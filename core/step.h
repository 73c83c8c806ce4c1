#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/decimal.h"
#include "core/local_time.h"
#include "core/operation.h"
#include "core/places.h"

// One step of a calculation as its readers get it (the tape file, the tape on screen): what kind
// of step it was and its numbers, never a line of text. tape/ alone writes the lines.
namespace rachomat {

struct Step {
    enum class Kind {
        ChainedStep,     // an operator key finished the pending operation: " 2 + 3 suma koncowa= 5"
        Calculation,     // = finished it: " 2 +  3 =  5"
        Percent,         // " 250 *  23 % =  57.5"
        Function,        // "sqr  9 =  3"
        Figure,          // "DANE:", the data list, then "średnia =  2"
        MemoryAdd,       // "M+  220 =  520": the number added, the memory then
        MemorySubtract,  // "M-  20 =  500"
        MemoryStore,     // "MS  100"
        MemoryRecall,    // "MR  500"
        MemoryClear,     // "MC"
        GrandTotal,      // "GT  6.5  n=2": the grand total and how many results it holds
        GrandTotalClear,  // "GTC"
        AddVat,           // "NETTO  100 VAT 23%  23 BRUTTO  123"
        RemoveVat,        // "BRUTTO  123 VAT 23%  23 NETTO  100"
        // The adding machine's column, and the running total of either logic.
        AmountAdded,   // " 10.00 +": an amount added to the column, or " 5.00 -" subtracted
        Subtotal,      // " 150 ◇": the running total, the calculation going on
        Total,         // " 60.00 *  n=3": the column's total and how many amounts it holds
        LogicChanged,  // "zmiana logiki": the column ended without a total
        // Rows of the tape on screen alone, with no line in the tape file: the amount an
        // operator key took (the first of a calculation, or the one a pending operation is
        // finished with), and a value added to the statistics' data list.
        Taken,
        ListEntry,
    };

    Kind kind = Kind::Calculation;
    // The decimal places in force when it was made: its lines show its numbers in them. (Kept
    // beside the kind, in room the alignment of the numbers leaves: a session keeps every step.)
    DecimalPlaces places = DecimalPlaces::Floating;
    LocalTime time;  // when it was made
    Decimal start;   // the value the operation started from, or the amount VAT was taken on
    Operation operation = kNone;
    // Small whole numbers, in room the alignment leaves: the VAT rate in per cent, and how many
    // results a grand total, or amounts a total, holds.
    std::uint16_t rate = 0;
    std::uint32_t count = 0;
    Decimal operand;            // the second number, the percentage, a function's argument, VAT
    std::string shown;          // a chained step's number exactly as the display showed it
    Decimal result;             // the total, result, percentage, function value or figure
    std::string label;          // a function key's caption, or the words before a figure
    std::vector<Decimal> data;  // the data list a figure was computed from

    static Step chained(const Decimal& start, Operation op, std::string shown,
                        const Decimal& operand, const Decimal& total) {
        Step s = of(Kind::ChainedStep, start, op, operand, total);
        s.shown = std::move(shown);
        return s;
    }
    static Step calculation(const Decimal& start, Operation op, const Decimal& operand,
                            const Decimal& result) {
        return of(Kind::Calculation, start, op, operand, result);
    }
    static Step percent(const Decimal& start, Operation op, const Decimal& percent,
                        const Decimal& result) {
        return of(Kind::Percent, start, op, percent, result);
    }
    static Step function(const char* caption, const Decimal& argument, const Decimal& result) {
        Step s = of(Kind::Function, Decimal(), kNone, argument, result);
        s.label = caption;
        return s;
    }
    static Step figure(const char* label, const Decimal& figure, std::vector<Decimal> data) {
        Step s = of(Kind::Figure, Decimal(), kNone, Decimal(), figure);
        s.label = label;
        s.data = std::move(data);
        return s;
    }

    static Step memory(Kind kind, const Decimal& number, const Decimal& memory) {
        return of(kind, Decimal(), kNone, number, memory);
    }

    static Step grandTotal(const Decimal& total, std::uint32_t count) {
        Step s = of(Kind::GrandTotal, Decimal(), kNone, Decimal(), total);
        s.count = count;
        return s;
    }
    static Step grandTotalClear() {
        return of(Kind::GrandTotalClear, Decimal(), kNone, Decimal(), Decimal());
    }
    // +VAT or -VAT on `amount` at `percent`: the VAT and the gross or net.
    static Step vat(Kind kind, const Decimal& amount, int percent, const Decimal& vat,
                    const Decimal& result) {
        Step s = of(kind, amount, kNone, vat, result);
        s.rate = static_cast<std::uint16_t>(percent);
        return s;
    }

    // An amount added (kAddition) or subtracted (kSubtraction), and the column's total then.
    static Step amount(Operation op, const Decimal& amount, const Decimal& total) {
        return of(Kind::AmountAdded, Decimal(), op, amount, total);
    }
    static Step subtotal(const Decimal& total) {
        return of(Kind::Subtotal, Decimal(), kNone, Decimal(), total);
    }
    static Step total(const Decimal& total, std::uint32_t items) {
        Step s = of(Kind::Total, Decimal(), kNone, Decimal(), total);
        s.count = items;
        return s;
    }
    // The amount an operator key took, with the operation of that key.
    static Step taken(Operation op, const Decimal& amount) {
        return of(Kind::Taken, Decimal(), op, amount, Decimal());
    }
    static Step listEntry(const Decimal& value) {
        return of(Kind::ListEntry, Decimal(), kNone, value, Decimal());
    }
    static Step logicChanged() {
        return of(Kind::LogicChanged, Decimal(), kNone, Decimal(), Decimal());
    }

  private:
    static Step of(Kind kind, const Decimal& start, Operation op, const Decimal& operand,
                   const Decimal& result) {
        Step s;
        s.kind = kind;
        s.start = start;
        s.operation = op;
        s.operand = operand;
        s.result = result;
        return s;
    }
};

}  // namespace rachomat
