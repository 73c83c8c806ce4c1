#include <fcntl.h>
#include <iconv.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/form1.h"

namespace rachomat {
namespace {

// Tape files hold one encoding whatever the system: Windows-1250, as the files always have.
// Every text the calculator writes is representable there; anything else becomes "?".
std::string toWindows1250(const std::string& utf8) {
    // Opened once: a statistics block of a full list is 32769 lines. Handlers run on one thread.
    static const iconv_t cd = iconv_open("CP1250//TRANSLIT", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return utf8;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // start from the initial state
    std::string out(utf8.size() * 2 + 8, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &to, &outLeft) != static_cast<std::size_t>(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break;
        // A byte that is not UTF-8: write "?" for it and go on.
        *to++ = '?';
        --outLeft;
        ++in;
        --inLeft;
    }
    out.resize(out.size() - outLeft);
    return out;
}

std::string reason() {
    return std::strerror(errno);
}

// A pipe whose reader went away raises SIGPIPE on write, which would end the program. While
// one of these lives the signal is blocked on this thread, so the write fails with EPIPE and
// is reported like any failed write; a signal it raised is taken off before unblocking.
class BrokenPipeHeld {
  public:
    BrokenPipeHeld() {
        sigemptyset(&pipeOnly);
        sigaddset(&pipeOnly, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        alreadyPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipeOnly, &before);
    }
    ~BrokenPipeHeld() {
        if (!alreadyPending) {
            const int error = errno;
            const timespec now{0, 0};
            while (sigtimedwait(&pipeOnly, nullptr, &now) == SIGPIPE) {
            }
            errno = error;
        }
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }
    BrokenPipeHeld(const BrokenPipeHeld&) = delete;
    BrokenPipeHeld& operator=(const BrokenPipeHeld&) = delete;

  private:
    sigset_t pipeOnly{};
    sigset_t before{};
    bool alreadyPending = false;
};

}  // namespace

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
    // Opened without blocking, so that a named pipe with no reader is refused at once (ENXIO)
    // instead of freezing the window; blocking is turned back on so every line goes out whole.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd >= 0) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            fd = -1;
        }
    }
    if (fd < 0) {
        okno.messageBox("Nie można otworzyć pliku " + path + ": " + reason(), Buttons::Ok,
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
    ::close(stan.numerpliku);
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
    struct stat opened {};
    struct stat named {};
    if (::fstat(stan.numerpliku, &opened) != 0 || !S_ISREG(opened.st_mode))
        return false;
    return opened.st_nlink == 0 || ::stat(tapeFileName.c_str(), &named) != 0 ||
           named.st_ino != opened.st_ino || named.st_dev != opened.st_dev;
}

// One write of the whole line: it reaches the operating system before the key's handler
// returns, and a write cut short (disk full) is taken back so no line is ever left in part.
void Form1::writeLine(const std::string& x) {
    const std::string line = toWindows1250(x) + "\r\n";
    struct stat before {};
    const bool sized = ::fstat(stan.numerpliku, &before) == 0;
    std::string why;
    {
        const BrokenPipeHeld held;
        std::size_t done = 0;
        while (done < line.size()) {
            const ssize_t n = ::write(stan.numerpliku, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                if (n == 0)
                    errno = EIO;
                why = reason();
                if (done > 0 && sized && S_ISREG(before.st_mode)) {
                    [[maybe_unused]] const int ignored =
                        ::ftruncate(stan.numerpliku, before.st_size);
                }
                break;
            }
            done += static_cast<std::size_t>(n);
        }
    }
    if (!why.empty()) {
        okno.messageBox("Wiersz nie został zapisany do pliku " + tapeFileName + ": " + why,
                        Buttons::Ok, Icon::Critical, kProgramTitle);
    }
}

}  // namespace rachomat
