#include <fcntl.h>
#include <iconv.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "tape/tape_io.h"

namespace rachomat::tape_io {
namespace {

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

// The bytes written with as many writes as it takes: how many went out (all of them, or fewer
// with errno saying why).
std::size_t writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return done;
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}

}  // namespace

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

// Opened without blocking, so that a named pipe with no reader is refused at once (ENXIO)
// instead of freezing the window; blocking is turned back on so every line goes out whole.
int openForAppend(const std::string& path, std::string& why) {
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
    if (fd < 0)
        why = reason();
    return fd;
}

void close(int fd) {
    ::close(fd);
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool movedSinceOpened(int fd, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))
        return false;
    return opened.st_nlink == 0 || ::stat(path.c_str(), &named) != 0 ||
           named.st_ino != opened.st_ino || named.st_dev != opened.st_dev;
}

// One write of the whole line: a write cut short (disk full) is taken back.
bool writeWhole(int fd, const std::string& bytes, std::string& why) {
    struct stat before {};
    const bool sized = ::fstat(fd, &before) == 0;
    const BrokenPipeHeld held;
    const std::size_t done = writeAll(fd, bytes);
    if (done < bytes.size()) {
        why = reason();
        if (done > 0 && sized && S_ISREG(before.st_mode)) {
            [[maybe_unused]] const int ignored = ::ftruncate(fd, before.st_size);
        }
        return false;
    }
    // On the disk before the key returns, so that a power cut loses no line the screen showed
    // as written; a failed sync is a failed write, and the line is taken back. Pipes and
    // devices have nothing to sync.
    if (sized && S_ISREG(before.st_mode)) {
        int synced = ::fdatasync(fd);
        while (synced != 0 && errno == EINTR) synced = ::fdatasync(fd);
        if (synced != 0) {
            why = reason();
            [[maybe_unused]] const int ignored = ::ftruncate(fd, before.st_size);
            return false;
        }
    }
    return true;
}

namespace {

// The folder a path is in, for syncing the rename into it.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// The new file is made beside the target, so the rename stays within one file system and is
// atomic: a reader sees the old file or the new one whole, also after a power cut, since the
// bytes are synced before the rename and the rename is synced with its folder.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& why) {
    static std::atomic<unsigned> made{0};
    std::string temporary;
    int fd = -1;
    do {
        temporary = path + ".~" + std::to_string(::getpid()) + "-" + std::to_string(made++);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0) {
        why = reason();
        return false;
    }
    // A file replaced keeps who may read it.
    struct stat before {};
    if (::stat(path.c_str(), &before) == 0 && S_ISREG(before.st_mode))
        ::fchmod(fd, before.st_mode & 07777);
    bool written = writeAll(fd, bytes) == bytes.size();
    if (written) {
        int synced = ::fsync(fd);
        while (synced != 0 && errno == EINTR) synced = ::fsync(fd);
        written = synced == 0;
    }
    const int error = errno;
    if (::close(fd) != 0 && written)
        written = false;
    else
        errno = error;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        why = reason();
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename on the disk too; a file system that cannot sync a folder has it there anyway
    // once the folder is written, and the file itself is whole either way.
    const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

}  // namespace rachomat::tape_io
