// Fuzzes click sequences through the front end, the engine and the recording window. Each input
// byte is a click on a control, or (from 0xF0 up) a change of how boxes and the file dialog are
// answered, one of the keyboard's Backspace, Ctrl+C and Ctrl+V, or a step of the decimal places
// or the rounding. After every step: no "inf", "nan" or empty display anywhere, the window shows
// what the engine holds, every number behind it is finite, and the tape file holds only whole
// CR LF lines in Windows-1250.
#include <fcntl.h>
#include <unistd.h>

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
#include "frontend/frontend.h"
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

void checkTape(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty())
        return;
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string tape = (folder() / "tasma.txt").string();
    std::filesystem::remove(tape);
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
            default:
                front.click(static_cast<Control>(b % kControlCount));
                break;
        }
        const Screen& screen = engine.screen();
        if (window.display != screen.display || window.panels != screen.panels)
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
        checkTape(tape);
    }
    return 0;
}
