#pragma once

#include <optional>
#include <string>

#include "core/formats.h"

// The number on the display: the text as shown, the exact number behind it, and whether the
// next digit starts a new number. Digits, the point, the sign key, Backspace and a paste edit
// it; the other keys show their results through it.
namespace rachomat {

class Entry {
  public:
    struct State {
        std::string text = "0";
        std::optional<Decimal> exact;  // nothing: the number is the reading of the text
        bool startsNew = false;        // the next digit replaces the text
        // A number has been typed or computed since the last operator key, equals or percent:
        // an operator key then finishes the pending operation with it.
        bool newNumber = false;
        // Typed with the digit keys without the point (the sign key keeps it so): in A an
        // amount in grosze where it is added or subtracted.
        bool typedWhole = false;
        unsigned version = 0;  // changes with every new text
    };

    explicit Entry(const Formats& formats) : formats_(formats) {}

    // False, and nothing changes, for a digit past the 15 significant digits a number can show.
    bool digit(char d);
    void point();
    void changeSign();
    void clear();       // " 0", and the next digit starts anew
    void clearEntry();  // "0": only the number being entered is gone
    // Takes back the last typed character while a number is being typed.
    void backspace();
    // A number from the clipboard, in its plain form with "." as the point (the front end has
    // read it): with places fixed and no more places than they keep, shown as a result is;
    // otherwise as if it had been typed.
    void paste(std::string typed);

    // A computed number: its text and its exact value. Nothing else changes.
    void show(const Decimal& exact, std::string text);
    void startNewNumber() { state_.startsNew = true; }
    void markNewNumber() { state_.newNumber = true; }
    void markNumberUsed() { state_.newNumber = false; }

    const std::string& text() const { return state_.text; }
    unsigned version() const { return state_.version; }
    // The number shown: exact for a computed one, read from the text for a typed one. Throws
    // OutOfRange for a typed number beyond the calculator's range.
    Decimal value() const;
    bool startsNew() const { return state_.startsNew; }
    // A number is being typed: the next digit extends it.
    bool isBeingTyped() const { return !state_.startsNew; }
    bool hasNewNumber() const { return state_.newNumber; }
    // In A, a whole number typed with the digit keys is read in grosze (1234 is 12.34) where
    // + and - take it, as either operand, and where M+ and M- take it.
    bool readInGrosze() const { return state_.typedWhole && formats_.amounts(); }
    // The number shown as + - M+ and M- take it: in grosze where readInGrosze(), else value().
    Decimal addend() const;

    const State& state() const { return state_; }
    void restore(const State& s) {
        state_ = s;
        typedValue_.reset();
    }

  private:
    void type(std::string text);

    const Formats& formats_;
    State state_;
    // The typed text's number, read once: + and - in A ask for it twice.
    mutable std::optional<Decimal> typedValue_;
};

}  // namespace rachomat
