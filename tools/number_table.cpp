// The texts the function keys, the statistics figures and the four operations give for a fixed
// table of arguments: 100 000 per function key, 4 figures for each of 2 000 data lists, and
// 40 000 calculations with amounts and awkward numbers. Run without arguments it
// prints the table; with --check FILE it computes the table again and compares it line by line
// with FILE, made by another build (the Linux build's table checked by the Windows build).
// Arguments come from a fixed-seed generator (std::mt19937_64 gives the same numbers
// everywhere) as texts typed on the display (pasted, as the keys would type them), so the
// readings are part of what is compared.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "core/number_text.h"
#include "engine/engine.h"
#include "frontend/controls.h"
#include "frontend/layout.h"
#include "frontend/recording_window.h"

namespace rachomat {
namespace {

constexpr int kPerKey = 100000;
constexpr int kLists = 2000;
constexpr int kListLength = 40;
constexpr int kCalculations = 40000;

class Arguments {
  public:
    explicit Arguments(std::uint64_t seed) : bits(seed) {}

    // Uniform in [0, 1) from the top 53 bits (std::uniform_real_distribution is not the same
    // on every standard library).
    double unit() { return static_cast<double>(bits() >> 11) * 0x1p-53; }
    std::int64_t integer(std::int64_t low, std::int64_t high) {
        return low + static_cast<std::int64_t>(bits() % static_cast<std::uint64_t>(high - low + 1));
    }
    // A positive number of 15 significant digits between 10^low and 10^high, as typed.
    std::string spread(int low, int high) {
        std::string digits = std::to_string(integer(100000000000000, 999999999999999));
        return digits.insert(1, ".") + "E" + std::to_string(integer(low, high));
    }
    std::string sign() { return bits() & 1 ? "-" : ""; }

  private:
    std::mt19937_64 bits;
};

// Degrees as people type them: whole and half degrees around several turns, any angle in the
// first quadrant and beyond, and large angles.
std::string text(double x) {
    return plainForm(Decimal::fromDouble(x), ".");
}

std::string angle(Arguments& a, int i) {
    switch (i % 5) {
        case 0:
            return std::to_string(a.integer(-1440, 1440));
        case 1:
            return text(static_cast<double>(a.integer(-2880, 2880)) / 2);
        case 2:
            return text(90 * a.unit());
        case 3:
            return a.sign() + text(1000 * a.unit());
        default:
            return a.sign() + a.spread(-20, 20);
    }
}

std::string positive(Arguments& a, int i) {
    switch (i % 3) {
        case 0:
            return a.spread(-300, 300);
        case 1:
            return text(0.5 + 1.5 * a.unit());  // near 1, where logarithms lose the most
        default:
            return std::to_string(a.integer(1, 1000000));
    }
}

std::string any(Arguments& a, int i) {
    return a.sign() + (i % 2 ? a.spread(-110, 110) : text(1000 * a.unit()));
}

// An amount in grosze, up to a million zloty.
std::string amount(Arguments& a) {
    const std::int64_t grosze = a.integer(0, 100000000);
    std::string digits = std::to_string(grosze / 100) + "." + std::to_string(100 + grosze % 100);
    return digits.erase(digits.size() - 3, 1);
}

std::string operand(Arguments& a, int i) {
    switch (i % 4) {
        case 0:
        case 1:
            return amount(a);
        case 2:
            return a.spread(-20, 20);
        default:
            return any(a, i);
    }
}

struct Key {
    Control control;
    std::string (*argument)(Arguments&, int);
};

const Key kKeys[] = {
    {Control::przycisksqrt, any},      {Control::przyciskx3, any},
    {Control::przycisksqr, positive},  {Control::przycisksinus, angle},
    {Control::przyciskcosinus, angle}, {Control::przycisktg, angle},
    {Control::przyciskctg, angle},     {Control::przycisklog, positive},
    {Control::ln, positive},
};

std::string boxTexts(const RecordingWindow& w, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < w.boxes.size(); ++i) out += " [" + w.boxes[i].text + "]";
    return out;
}

// The engine alone behind the recording window's dialogs: the table reads its screen.
template <typename Line>
void table(Line&& line) {
    RecordingWindow window;
    Engine engine(window, ".");
    // The table names each key by its control, as scripts and tests do.
    const auto press = [&engine](Control control) { engine.run(*commandOf(control)); };
    const Screen& screen = engine.screen();
    const auto result = [&screen] { return screen.panel(Panel::Result); };
    std::uint64_t seed = 1;
    for (const Key& key : kKeys) {
        Arguments a(seed++);
        const char* name = controlName(key.control);
        for (int i = 0; i < kPerKey; ++i) {
            const std::string typed = key.argument(a, i);
            const std::size_t boxes = window.boxes.size();
            engine.run(Command::Paste, typed);
            press(key.control);
            line(std::string(name) + " " + typed + " -> " + screen.display + " |" + result() + "|" +
                 boxTexts(window, boxes));
        }
    }
    // Left to right with the operator keys, finished by = or %.
    const Control operators[] = {Control::dodaj, Control::minus, Control::mnoz, Control::dziel};
    Arguments c(seed++);
    for (int i = 0; i < kCalculations; ++i) {
        press(Control::przyciskce);
        std::string keys;
        const int count = 2 + static_cast<int>(c.integer(0, 3));
        const std::size_t boxes = window.boxes.size();
        for (int k = 0; k < count; ++k) {
            if (k > 0) {
                const Control op = operators[c.integer(0, 3)];
                press(op);
                keys += std::string(" ") + controlName(op);
            }
            const std::string typed = operand(c, i + k);
            engine.run(Command::Paste, typed);
            keys += " " + typed;
        }
        const Control last = i % 10 == 9 ? Control::procent : Control::rownasie;
        press(last);
        line(std::string(controlName(last)) + keys + " -> " + screen.display + " |" + result() +
             "|" + boxTexts(window, boxes));
    }
    press(Control::Check2);
    Arguments a(seed);
    for (int list = 0; list < kLists; ++list) {
        const int count = 2 + static_cast<int>(a.integer(0, kListLength));
        std::string values;
        for (int i = 0; i < count; ++i) {
            const std::string typed = list % 2 ? any(a, i) : a.sign() + a.spread(-5, 5);
            values += " " + typed;
            engine.run(Command::Paste, typed);
            press(Control::zatwierdz);
        }
        for (Control figure :
             {Control::srednia, Control::wariancja, Control::odchylenie, Control::mediana}) {
            const std::size_t boxes = window.boxes.size();
            press(figure);
            line(std::string(controlName(figure)) + values + " -> " + screen.display + " |" +
                 result() + "|" + boxTexts(window, boxes));
        }
        press(Control::Check2);  // a switch of mode empties the list
        press(Control::Check2);
    }
}

}  // namespace
}  // namespace rachomat

int main(int argc, char* argv[]) {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    if (argc == 1) {
        std::string out;
        rachomat::table([&](const std::string& line) {
            out += line;
            out += '\n';
        });
        std::fwrite(out.data(), 1, out.size(), stdout);
        return 0;
    }
    if (argc != 3 || std::string(argv[1]) != "--check") {
        std::cerr << "usage: rachomat-number-table [--check FILE]\n";
        return 2;
    }
    std::ifstream expected(argv[2], std::ios::binary);
    if (!expected) {
        std::cerr << "cannot read " << argv[2] << "\n";
        return 2;
    }
    long lines = 0;
    long differences = 0;
    rachomat::table([&](const std::string& line) {
        std::string theirs;
        if (!std::getline(expected, theirs))
            theirs = "(end of file)";
        ++lines;
        if (theirs != line && ++differences <= 20)
            std::cout << "line " << lines << "\n  here:  " << line << "\n  there: " << theirs
                      << "\n";
    });
    std::string extra;
    if (std::getline(expected, extra)) {
        ++differences;
        std::cout << "the other table is longer\n";
    }
    std::cout << lines << " lines compared, " << differences << " differ\n";
    return differences == 0 ? 0 : 1;
}
