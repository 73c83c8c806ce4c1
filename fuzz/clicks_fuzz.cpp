// Fuzzes click sequences through Form1 and the recording window. Each input byte is a click
// on a control, or (from 0xF0 up) a change of how boxes and the file dialog are answered.
// After every click: no "inf", "nan" or empty display anywhere, the state record is
// consistent, and the tape file holds only whole CR LF lines in Windows-1250.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/form1.h"
#include "window/recording_window.h"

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
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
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
    if (bytes.empty()) return;
    if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0) fail("part line");
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        const std::string line = bytes.substr(start, end - start);
        if (line.empty()) fail("empty tape line");
        if (line.find_first_of("\r\n") != std::string::npos) fail("broken line end");
        if (hasNonFinite(line)) fail("inf or nan on the tape");
        for (unsigned char c : line) {
            // Bytes that Windows-1250 leaves undefined.
            if (c == 0x81 || c == 0x83 || c == 0x88 || c == 0x90 || c == 0x98) fail("not 1250");
        }
        start = end + 2;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string tape = (folder() / "tasma.txt").string();
    std::filesystem::remove(tape);
    RecordingWindow window;
    Form1 form(window, ".");
    form.Form_Load();
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        switch (b) {
            case 0xF0: window.yesNoAnswer = Answer::Yes; continue;
            case 0xF1: window.yesNoAnswer = Answer::No; continue;
            case 0xF2: window.fileAnswer = tape; continue;
            case 0xF3: window.fileAnswer.reset(); continue;
            case 0xF4: window.fileAnswer = folder().string(); continue;  // cannot be opened
            case 0xF5: form.setDecimalSeparator(form.decimalSeparator() == "." ? "," : "."); continue;
            case 0xF6:
                // Tens of thousands of digits at most: each digit copies the display text.
                if (window.display.size() > 40000) continue;
                for (int k = 0; k < 400; ++k) window.press(form, Control::przycisk9);
                break;
            default: window.press(form, static_cast<Control>(b % kControlCount)); break;
        }
        if (window.display.empty() || hasNonFinite(window.display)) fail("display");
        for (const auto& panel : window.panels) {
            if (hasNonFinite(panel)) fail("panel");
        }
        const State& s = form.state();
        if (s.nowaliczba != kTrue && s.nowaliczba != kFalse) fail("nowaliczba");
        if (s.ilosc < 0 || static_cast<std::size_t>(s.ilosc) != s.tablica.size()) fail("ilosc");
        if (s.dzialanie < kNone || s.dzialanie > kMultiplication) fail("dzialanie");
        checkTape(tape);
    }
    return 0;
}
