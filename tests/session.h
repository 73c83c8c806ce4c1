#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frontend/controls.h"
#include "tests/decimal_print.h"
#include "engine/engine.h"
#include "tests/key_names.h"
#include "frontend/actions.h"
#include "frontend/frontend.h"
#include "frontend/layout.h"
#include "frontend/recording_window.h"
#include "tape/tape.h"
#include "tape/tape_rows.h"

namespace rachomat::test {

// The controls of a key sequence written as keyNames() reads it.
inline std::vector<Control> keysOf(const std::string& sequence) {
    std::vector<Control> keys;
    for (const std::string& name : keyNames(sequence)) {
        if (const auto control = controlByName(name)) {
            keys.push_back(*control);
        } else {
            ADD_FAILURE() << "unknown key in test table: " << name;
        }
    }
    return keys;
}

// The command of a word of a key sequence that presses a key of the table, not a control: the
// memory's keys, the subtotal ("ST", Ctrl+Enter), GT (Ctrl+G) and VAT (Ctrl+B, Ctrl+N).
inline std::optional<Command> memoryCommandOf(const std::string& word) {
    if (word == "ST")
        return Command::Subtotal;
    if (word == "MS")
        return Command::MemoryStore;
    if (word == "M+")
        return Command::MemoryAdd;
    if (word == "M-")
        return Command::MemorySubtract;
    if (word == "MR")
        return Command::MemoryRecall;
    if (word == "MC")
        return Command::MemoryClear;
    if (word == "GT")
        return Command::GrandTotal;
    if (word == "+VAT")
        return Command::AddVat;
    if (word == "-VAT")
        return Command::RemoveVat;
    return std::nullopt;
}

// A key of the front end's table as a window hands it on.
inline KeyStroke strokeOf(const Shortcut& key) {
    KeyStroke stroke;
    stroke.letter = key.letter;
    stroke.named = key.named;
    stroke.ctrl = key.ctrl;
    stroke.shift = key.shift;
    return stroke;
}

// The tape file's lines of every step of this run, as the tape writes them while it is on.
inline std::vector<std::string> fileLinesOf(const TapeRows& rows) {
    std::vector<std::string> lines;
    const Formats formats(".");
    for (const Step& step : rows.steps()) {
        for (std::size_t i = 0; i < tapeRowCount(step); ++i)
            lines.push_back(tapeRow(step, i, formats).text);
    }
    return lines;
}

// The rows of the tape on screen as a test writes them: "12.5 +", "23.69 * n=3", "MC"; a row
// kept as text by an earlier version, its text.
inline std::string shownRow(const PaperRow& row, const Formats& formats = Formats(".")) {
    if (row.sign.empty())
        return row.text;
    return (row.amount ? formats.plainText(*row.amount) + " " : "") + signCell(row);
}
inline std::vector<std::string> shownRowsOf(const TapeRows& rows,
                                            const Formats& formats = Formats(".")) {
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < rows.size(); ++i) shown.push_back(shownRow(rows[i], formats));
    return shown;
}

// The time a session's rows are made at, unless a test sets another.
inline constexpr LocalTime kSessionTime{2026, 12, 14, 9, 5};

// A calculator behind a recording window, started and ready for clicks.
struct Session {
    explicit Session(std::string separator = ".") : front(window, std::move(separator)) {
        window.fixedTime = kSessionTime;
        front.start();
    }
    // A run that keeps its session in `sessionFile`, as a window's does in the system's place.
    Session(const KeptSettings& kept, const std::string& sessionFile) : front(window, ".") {
        window.fixedTime = kSessionTime;
        front.start(kept, sessionFile);
    }

    // Clicks the controls of a sequence; "Del" in it is the Delete key, MS, M+, M-, MR and MC
    // strike the memory's keys (Ctrl+M, P, Q, R, L), ST the subtotal's (Ctrl+Enter), GT, +VAT and
    // -VAT theirs (Ctrl+G, B, N).
    Session& press(const std::string& sequence) {
        for (const std::string& name : keyNames(sequence)) {
            if (name == kDeleteKey)
                front.clearEntry();
            else if (const auto command = memoryCommandOf(name))
                EXPECT_TRUE(front.key(strokeOf(actions()[actionOf(*command)].key))) << name;
            else if (const auto control = controlByName(name))
                front.click(*control);
            else
                ADD_FAILURE() << "unknown key in test table: " << name;
        }
        return *this;
    }

    // A setting as the replay tool writes it ("decimals 2", "logic adding"), run as its command:
    // false for any other item.
    bool choose(const std::string& item) {
        const auto space = item.find(' ');
        const std::string word = item.substr(0, space);
        const std::string value = space == std::string::npos ? "" : item.substr(space + 1);
        std::optional<Command> command;
        if (word == "decimals") {
            if (const auto places = decimalPlacesByWord(value))
                command = choiceCommand(*places);
        } else if (word == "logic") {
            if (const auto logic = logicByWord(value))
                command = choiceCommand(*logic);
        } else if (word == "vat-rate") {
            if (const auto rate = vatRateByWord(value))
                command = choiceCommand(*rate);
        }
        return command && front.run(*command);
    }

    // Ctrl+V with `text` on the clipboard: false when it held no number.
    bool paste(const std::string& text) {
        window.clipboard = text;
        return front.paste();
    }

    std::string panel(int n) const { return window.panels[static_cast<std::size_t>(n - 1)]; }

    std::vector<std::string> boxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : window.boxes) texts.push_back(box.text);
        return texts;
    }

    Engine& engine() { return front.engine(); }
    const Screen& screen() const { return front.screen(); }

    RecordingWindow window;
    Frontend front;
};

}  // namespace rachomat::test
