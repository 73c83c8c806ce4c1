// Fuzzes click sequences through the front end, the engine and the recording window. Each input
// byte is a click on a control, or (from 0xF0 up) a change of how boxes and the file dialog are
// answered, one of the keyboard's Backspace, Ctrl+C and Ctrl+V, a step of the decimal places or
// the rounding, or (0xEF and the byte after it) a row of the table of keys and menus: the
// memory, the grand total, VAT, each choice of the settings and of the VAT rate, and the
// window's own actions; 0xEC and two bytes after it a correction, a deletion or an insertion.
// After every step: no "inf", "nan" or empty display anywhere, the window shows what the engine
// holds, every number behind it is finite, and the lines the step added to the tape file are
// whole CR LF lines in Windows-1250.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/formats.h"
#include "core/number_text.h"
#include "core/pasted_number.h"
#include "engine/inspection.h"
#include "frontend/controls.h"
#include "frontend/frontend.h"
#include "frontend/presentation.h"
#include "frontend/recording_window.h"

namespace {

using namespace rachomat;

void fail(const char* what) {
    (void)what;
    std::abort();
}

const std::filesystem::path& folder() {
    static const std::filesystem::path path = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "rachomat-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return std::filesystem::path(pattern);
    }();
    return path;
}

bool hasNonFinite(const std::string& text) {
    return text.find("inf") != std::string::npos || text.find("nan") != std::string::npos;
}

// Checks the bytes added to the tape file since the last check, which ended at `checked` on a
// line's end: a long run reads each line once, not the whole file after every click. The file
// never shrinks (a failed write is taken back to where it was).
void checkTape(const std::string& path, std::uintmax_t& checked) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return;  // not written yet
    if (size < checked)
        fail("tape shrank");
    if (size == checked)
        return;
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(checked));
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    checked += bytes.size();
    if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0)
        fail("part line");
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        const std::string line = bytes.substr(start, end - start);
        if (line.empty())
            fail("empty tape line");
        if (line.find_first_of("\r\n") != std::string::npos)
            fail("broken line end");
        if (hasNonFinite(line))
            fail("inf or nan on the tape");
        for (unsigned char c : line) {
            // Bytes that Windows-1250 leaves undefined.
            if (c == 0x81 || c == 0x83 || c == 0x88 || c == 0x90 || c == 0x98)
                fail("not 1250");
        }
        start = end + 2;
    }
}

// Every command of the engine is in the alphabet: a control's, or a row of the table of keys and
// menus (Paste, RecallTapeRow and NoteTapeRow through the window's actions that run them, OpenDay
// and DeleteDay through the list of kept days, the corrections through 0xEC).
bool everyCommandReached() {
    std::array<bool, kCommandCount> reached{};
    for (const Control c : allControls()) {
        if (const auto command = commandOf(c))
            reached[static_cast<std::size_t>(*command)] = true;
    }
    for (const Action& a : actions()) {
        if (a.command)
            reached[static_cast<std::size_t>(*a.command)] = true;
    }
    reached[static_cast<std::size_t>(Command::Paste)] = true;
    reached[static_cast<std::size_t>(Command::RecallTapeRow)] = true;
    reached[static_cast<std::size_t>(Command::NoteTapeRow)] = true;
    reached[static_cast<std::size_t>(Command::OpenDay)] = true;
    reached[static_cast<std::size_t>(Command::DeleteDay)] = true;
    for (const Command c : {Command::CorrectRow, Command::DeleteRow, Command::InsertRow})
        reached[static_cast<std::size_t>(c)] = true;
    return std::all_of(reached.begin(), reached.end(), [](bool r) { return r; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool complete = everyCommandReached();
    if (!complete)
        fail("a command out of the alphabet");
    const std::string tape = (folder() / "tasma.txt").string();
    std::filesystem::remove(tape);
    std::uintmax_t tapeChecked = 0;  // the tape file's bytes checked so far
    RecordingWindow window;
    Frontend front(window, ".");
    front.start();
    Engine& engine = front.engine();
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        switch (b) {
            case 0xF0:
                window.yesNoAnswer = Answer::Yes;
                continue;
            case 0xF1:
                window.yesNoAnswer = Answer::No;
                continue;
            case 0xF2:
                window.fileAnswer = tape;
                continue;
            case 0xF3:
                window.fileAnswer.reset();
                continue;
            case 0xF4:  // a folder: cannot be opened
                window.fileAnswer = folder().string();
                continue;
            case 0xF5:
                engine.setDecimalSeparator(engine.decimalSeparator() == "." ? "," : ".");
                continue;
            case 0xF6:
                // Past what the display shows: typing stops at 15 significant digits.
                for (int k = 0; k < 20; ++k) front.click(Control::przycisk9);
                break;
            case 0xFC:
                front.clearEntry();
                if (window.display != "0")
                    fail("Delete");
                break;
            case 0xF7:
                front.backspace();
                break;
            case 0xF8:
                front.copy();
                if (window.clipboard.empty() || window.clipboard.front() == ' ')
                    fail("copied text");
                break;
            case 0xF9: {
                // Whatever the clipboard holds: what was copied last, or one of the texts below.
                const auto typed = readPastedNumber(window.clipboard).number;
                if (front.paste() != typed.has_value())
                    fail("paste accepted or refused wrongly");
                if (typed && !(entryOf(engine).value() == lenientReading(*typed, ".")))
                    fail("pasted");
                break;
            }
            case 0xFA:
                window.clipboard = "-1,25E+300";
                continue;
            case 0xFB:
                window.clipboard = "12 zł";
                continue;
            case 0xFD:  // the decimal places and the rounding, as their stepping keys change them
                front.run(Command::NextDecimals);
                break;
            case 0xFE:
                front.run(Command::NextRounding);
                break;
            case 0xEE: {
                // A note: the next byte chooses the row, the one after it how many of the
                // following bytes are its text, whatever they are.
                if (i + 2 >= size)
                    break;
                const std::size_t rows = front.tapeRows().size();
                const std::size_t row = data[++i] % (rows + 1);  // one past the last: no row
                ++i;
                const std::size_t length = std::min<std::size_t>(data[i], size - i - 1);
                const std::string text(reinterpret_cast<const char*>(data + i + 1), length);
                i += length;
                front.noteTapeRow(row, text);
                const std::string& note = front.tapeRows().note(row);
                if (note != cleanNote(note) || note.size() > 4 * kNoteLength ||
                    note.find_first_of("\t\r\n") != std::string::npos)
                    fail("note");
                break;
            }
            case 0xED: {
                // A kept day opened or removed: the next byte chooses which, and how.
                if (i + 1 >= size)
                    break;
                const std::vector<KeptDay> days = front.keptDays();
                const std::uint8_t choice = data[++i];
                if (days.empty())
                    break;
                const KeptDay& day = days[(choice >> 1) % days.size()];
                if (choice & 1) {
                    front.removeKeptDay(day.name);
                } else if (front.openKeptDay(day.name) != !day.damaged ||
                           (!day.damaged && front.tapeRows().size() != day.rows)) {
                    fail("kept day opened");
                }
                break;
            }
            case 0xEC: {
                // Check and correct: the next byte chooses the row, the one after it what is
                // done there (a correction, a deletion or an insertion, + or -) and the amount,
                // from -32 to 31.75 by quarters, 0 among them.
                if (i + 2 >= size)
                    break;
                const std::size_t rows = front.tapeRows().size();
                const std::size_t row = data[++i] % (rows + 1);  // one past the last: no row
                const std::uint8_t what = data[++i];
                const Decimal amount = Decimal(static_cast<int>(what) - 128) / 4;
                const Operation sign = (what & 4) != 0 ? kSubtraction : kAddition;
                const bool negative = amount.isNegative();
                switch (what % 3) {
                    case 0:
                        front.run(Command::CorrectRow, RowAmount{row, amount});
                        break;
                    case 1:
                        front.run(Command::DeleteRow, row);
                        break;
                    default:
                        front.run(Command::InsertRow,
                                  RowAmount{row, negative ? Decimal(0) - amount : amount, sign});
                        break;
                }
                break;
            }
            case 0xEF:  // the byte after it chooses a row of the table of keys and menus
                if (i + 1 < size)
                    front.perform(data[++i] % actions().size());
                break;
            default:
                front.click(static_cast<Control>(b % kControlCount));
                break;
        }
        const Screen& screen = engine.screen();
        if (window.display != screen.display || window.panels != screen.panels ||
            window.shown.grandTotalCount != screen.grandTotalCount ||
            !(window.shown.grandTotal == screen.grandTotal) ||
            window.shown.vatRate != screen.vatRate)
            fail("render");
        if (window.display.empty() || hasNonFinite(window.display))
            fail("display");
        for (const auto& panel : window.panels) {
            if (hasNonFinite(panel))
                fail("panel");
        }
        if (const auto& exact = entryOf(engine).state().exact; exact && !inRange(*exact))
            fail("number");
        const Chain::State& chain = chainOf(engine).state();
        if (!inRange(chain.total) || !inRange(chain.firstOperand))
            fail("chain");
        if (chain.pending < kNone || chain.pending > kMultiplication)
            fail("pending");
        if (statisticsOf(engine).values().size() > static_cast<std::size_t>(kMaxValues)) {
            fail("list");
        }
        if (!inRange(screen.grandTotal) ||
            screen.grandTotal != grandTotalOf(engine).state().total ||
            screen.grandTotalCount != grandTotalOf(engine).state().count)
            fail("grand total");
        if ((screen.grandTotalCount == 0) != grandTotalText(screen).empty())
            fail("grand total's text");
        checkTape(tape, tapeChecked);
        // Every row has its line in the pane, the newest last, and its cells and words.
        const TapeLines& lines = front.tapeLines();
        const std::size_t rows = front.tapeRows().size();
        if (lines.size() < rows || (rows > 0 && lines.rowAt(lines.size() - 1) != rows - 1) ||
            (rows > 0 && lines.lineOf(rows - 1) != lines.size() - 1))
            fail("lines of the pane");
        if (rows > 0 && (front.tapeCell(lines.size() - 1, TapeColumn::Amount).empty() &&
                         front.tapeCell(lines.size() - 1, TapeColumn::Sign).empty()))
            fail("an empty row");
        if (rows > 0 && !front.tapeLineHeard(lines.size() - 1).starts_with("Pozycja "))
            fail("a row heard");
    }
    return 0;
}
