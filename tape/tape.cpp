#include "tape/tape.h"

#include <string>
#include <string_view>

#include "core/operation.h"
#include "tape/tape_io.h"

namespace rachomat {

Tape::~Tape() {
    close();
}

void Tape::toggle() {
    on_ = !on_;
    if (!on_)
        close();
}

void Tape::browse() {
    chooseAndOpen();
}

bool Tape::restore(bool on, const std::string& file) {
    close();
    fileName_ = file;
    const bool gone = on && !file.empty() && !tape_io::exists(file);
    on_ = on && !gone;
    return !gone;
}

namespace {

// The tape keeps the forms its readers know: a number the display shows with a zero before a
// bare point after its sign position (" 0.5", "-0.25") goes as the signed form writes it
// (" .5", "-.25").
std::string tapeForm(const std::string& shown) {
    if (shown.size() > 2 && (shown[0] == ' ' || shown[0] == '-') && shown[1] == '0' &&
        shown[2] == '.')
        return shown.substr(0, 1) + shown.substr(2);
    return shown;
}

}  // namespace

std::size_t tapeRowCount(const Step& step) {
    switch (step.kind) {
        case Step::Kind::Figure:
            return step.data.size() + 2;
        case Step::Kind::Taken:
        case Step::Kind::ListEntry:
            return 0;  // the tape on screen's alone
        default:
            return 1;
    }
}

// The numbers go in the places of the step, whatever the setting is by the time a row is
// shown.
TapeRow tapeRow(const Step& step, std::size_t row, const Formats& formats) {
    const auto number = [&formats, &step](const Decimal& x) {
        return formats.signedText(x, false, step.places);
    };
    switch (step.kind) {
        case Step::Kind::ChainedStep:
            // " 2 + 3 suma koncowa= 5": the number as the display showed it; with places fixed
            // the number taken, in them, as every other number of the line.
            return {number(step.start) + operationSign(step.operation) +
                        (step.places == DecimalPlaces::Floating ? tapeForm(step.shown)
                                                                : number(step.operand)) +
                        " suma koncowa=" + number(step.result),
                    step.result};
        case Step::Kind::Calculation:
            return {number(step.start) + operationSign(step.operation) + number(step.operand) +
                        " = " + number(step.result),
                    step.result};
        case Step::Kind::Percent:
            // The value reached, the pending operation (" * " with none).
            return {number(step.start) + operationSign(step.operation) + number(step.operand) +
                        " % = " + number(step.result),
                    step.result};
        case Step::Kind::Function:
            return {step.label + (" " + number(step.operand)) + " = " + number(step.result),
                    step.result};
        case Step::Kind::Figure:
            // "DANE:", each value on a line of its own, then the label with the figure.
            if (row == 0)
                return {"DANE:", std::nullopt};
            if (row <= step.data.size())
                return {number(step.data[row - 1]), step.data[row - 1]};
            return {step.label + number(step.result), step.result};
        case Step::Kind::MemoryAdd:
            return {"M+ " + number(step.operand) + " = " + number(step.result), step.result};
        case Step::Kind::MemorySubtract:
            return {"M- " + number(step.operand) + " = " + number(step.result), step.result};
        case Step::Kind::MemoryStore:
            return {"MS " + number(step.operand), step.operand};
        case Step::Kind::MemoryRecall:
            return {"MR " + number(step.result), step.result};
        case Step::Kind::MemoryClear:
            return {"MC", std::nullopt};
        case Step::Kind::GrandTotal:
            return {"GT " + number(step.result) + "  n=" + std::to_string(step.count), step.result};
        case Step::Kind::GrandTotalClear:
            return {"GTC", std::nullopt};
        case Step::Kind::AmountAdded:
            // The sign after the amount, as an adding machine prints it.
            return {number(step.operand) + (step.operation == kSubtraction ? " -" : " +"),
                    step.operand};
        case Step::Kind::Subtotal:
            return {number(step.result) + " " + kSubtotalMark, step.result};
        case Step::Kind::Total:
            return {number(step.result) + " *  n=" + std::to_string(step.count), step.result};
        case Step::Kind::LogicChanged:
            return {"zmiana logiki", std::nullopt};
        case Step::Kind::Taken:
        case Step::Kind::ListEntry:
            break;
        case Step::Kind::AddVat:
        case Step::Kind::RemoveVat: {
            // The amount taken, the VAT at its rate, the result: net to gross or gross to net.
            const bool add = step.kind == Step::Kind::AddVat;
            return {(add ? "NETTO " : "BRUTTO ") + number(step.start) + " VAT " +
                        std::to_string(step.rate) + "% " + number(step.operand) +
                        (add ? " BRUTTO " : " NETTO ") + number(step.result),
                    step.result};
        }
    }
    return {};
}

void Tape::read(const Step& step) {
    if (!on_)
        return;
    for (std::size_t row = 0; row < tapeRowCount(step); ++row)
        record(tapeRow(step, row, formats_).text);
}

void Tape::read(const TapeCorrection& correction) {
    if (!on_)
        return;
    for (const std::string& line : correctionLines(correction, formats_)) record(line);
}

std::vector<std::string> correctionLines(const TapeCorrection& c, const Formats& formats) {
    const auto number = [&formats](const Decimal& x) {
        return std::string(trimmed(formats.signedText(x, true)));
    };
    const std::string row = "KOREKTA poz. " + std::to_string(c.row) + ": ";
    std::vector<std::string> lines;
    switch (c.kind) {
        case TapeCorrection::Kind::Corrected:
            lines.push_back(row + number(c.before) + " -> " + number(c.after));
            break;
        case TapeCorrection::Kind::Deleted:
            lines.push_back(row + "usuni\u0119to " + number(c.before));
            break;
        case TapeCorrection::Kind::Inserted:
            lines.push_back(row + "wstawiono " + (c.sign == kSubtraction ? "- " : "+ ") +
                            number(c.after));
            break;
        case TapeCorrection::Kind::Undone:
            lines.push_back("KOREKTA cofni\u0119ta");
            break;
        case TapeCorrection::Kind::Redone:
            lines.push_back("KOREKTA ponowiona");
            break;
    }
    for (const auto& [number, changed] : c.changed) {
        // The file's own marks: its code page has no minus sign.
        std::string mark = signCell(changed);
        for (std::size_t at; (at = mark.find(kMinusSign)) != std::string::npos;)
            mark.replace(at, std::string_view(kMinusSign).size(), "-");
        std::string line = "poz. " + std::to_string(number) + ":";
        if (changed.amount)
            line += " " + formats.signedText(*changed.amount, true);
        lines.push_back(line + " " + mark);
    }
    return lines;
}

bool Tape::chooseAndOpen() {
    const auto chosen = dialogs_.chooseTapeFile();
    // Leaving the dialog without a choice keeps the file chosen before, open as it was.
    if (!chosen)
        return fd_ >= 0;
    if (!open(*chosen))
        return false;
    newFile_ = true;
    return true;
}

// Opens for appending (created when missing, never truncated). The new file is opened before
// the old one is closed, so choosing the same file again keeps appending to it. When the open
// fails, the box names the file and the reason, and the file chosen before stays as it was.
bool Tape::open(const std::string& path) {
    std::string why;
    const int fd = tape_io::openForAppend(path, why);
    if (fd < 0) {
        dialogs_.messageBox("Nie można otworzyć pliku " + path + ": " + why, Buttons::Ok,
                            Icon::Critical, kProgramTitle);
        return false;
    }
    close();
    fd_ = fd;
    fileName_ = path;
    return true;
}

void Tape::close() {
    if (fd_ < 0)
        return;
    tape_io::close(fd_);
    fd_ = -1;
}

void Tape::record(const std::string& line) {
    if (!fileName_.empty()) {
        // Closed by unchecking "Zapis do pliku", or removed or replaced since it was opened
        // (it would swallow the line unseen): open the chosen name again and write there.
        if (fd_ < 0 || tape_io::movedSinceOpened(fd_, fileName_)) {
            const std::string path = fileName_;
            if (!open(path)) {
                fileName_.clear();  // the next line asks for a file again
                return;
            }
        }
        writeLine(line);
        return;
    }
    const Answer answer =
        dialogs_.messageBox("Żaden plik nie został otwarty\rczy chcesz teraz otworzyć?",
                            Buttons::YesNo, Icon::None, "o qtwa !!!");
    // Once the user said where the tape goes, the line that asked goes there first.
    if (answer == Answer::Yes && chooseAndOpen())
        writeLine(line);
}

namespace {

// The line in the file's code page: the subtotal's mark, which Windows-1250 lacks, as "<>".
std::string fileForm(const std::string& line) {
    const std::string_view mark = kSubtotalMark;
    const auto at = line.find(mark);
    if (at == std::string::npos)
        return tape_io::toWindows1250(line);
    return tape_io::toWindows1250(line.substr(0, at) + kSubtotalFileMark +
                                  line.substr(at + mark.size()));
}

}  // namespace

// One write of the whole line: it reaches the operating system before the key's handler
// returns, and a write cut short (disk full) is taken back so no line is ever left in part.
void Tape::writeLine(const std::string& line) {
    std::string why;
    if (!tape_io::writeWhole(fd_, fileForm(line) + "\r\n", why)) {
        dialogs_.messageBox("Wiersz nie został zapisany do pliku " + fileName_ + ": " + why,
                            Buttons::Ok, Icon::Critical, kProgramTitle);
    }
}

}  // namespace rachomat
