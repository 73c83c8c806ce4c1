#include <string>

#include "core/form1.h"
#include "tape/tape_io.h"

namespace rachomat {

Form1::~Form1() {
    zamknijpliczek();
}

void Form1::Check1_Click() {
    okno.setEnabled(Control::Command1, okno.checkValue(Control::Check1) != 0);
    if (okno.checkValue(Control::Check1) != 1)
        zamknijpliczek();
}

void Form1::Command1_Click() {
    browse();
}

bool Form1::browse() {
    const auto chosen = okno.openFileDialog();
    // Leaving the dialog without a choice keeps the file chosen before, open as it was.
    if (!chosen)
        return stan.numerpliku >= 0;
    if (!otworz(*chosen))
        return false;
    okno.setCaption(tapeFileName);
    return true;
}

// Opens for appending (created when missing, never truncated). The new file is opened before
// the old one is closed, so choosing the same file again keeps appending to it. When the open
// fails, the box names the file and the reason, and the file chosen before stays as it was.
bool Form1::otworz(const std::string& path) {
    std::string why;
    const int fd = tape_io::openForAppend(path, why);
    if (fd < 0) {
        okno.messageBox("Nie można otworzyć pliku " + path + ": " + why, Buttons::Ok,
                        Icon::Critical, kProgramTitle);
        return false;
    }
    zamknijpliczek();
    stan.numerpliku = fd;
    tapeFileName = path;
    return true;
}

void Form1::zamknijpliczek() {
    if (stan.numerpliku < 0)
        return;
    tape_io::close(stan.numerpliku);
    stan.numerpliku = -1;
}

void Form1::zapis(const std::string& x) {
    if (!tapeFileName.empty()) {
        // Closed by unchecking "Zapis do pliku", or removed or replaced since it was opened
        // (it would swallow the line unseen): open the chosen name again and write there.
        if (stan.numerpliku < 0 || tapeFileMoved()) {
            const std::string path = tapeFileName;
            if (!otworz(path)) {
                tapeFileName.clear();  // the next line asks for a file again
                return;
            }
        }
        writeLine(x);
        return;
    }
    const Answer answer =
        okno.messageBox("Żaden plik nie został otwarty\rczy chcesz teraz otworzyć?", Buttons::YesNo,
                        Icon::None, "o qtwa !!!");
    // Once the user said where the tape goes, the line that asked goes there first.
    if (answer == Answer::Yes && browse())
        writeLine(x);
}

bool Form1::tapeFileMoved() const {
    return tape_io::movedSinceOpened(stan.numerpliku, tapeFileName);
}

// One write of the whole line: it reaches the operating system before the key's handler
// returns, and a write cut short (disk full) is taken back so no line is ever left in part.
void Form1::writeLine(const std::string& x) {
    std::string why;
    if (!tape_io::writeWhole(stan.numerpliku, tape_io::toWindows1250(x) + "\r\n", why)) {
        okno.messageBox("Wiersz nie został zapisany do pliku " + tapeFileName + ": " + why,
                        Buttons::Ok, Icon::Critical, kProgramTitle);
    }
}

}  // namespace rachomat
