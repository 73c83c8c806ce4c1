/*
 * Carries out the session's file work on POSIX systems. Paths come in as strings, and failures
 * come back as false, an empty string or a status, with errno's text in `why` where the caller
 * passes one. Replacing a file and taking the lock both make the missing folders first, so callers
 * may name paths whose folders do not exist yet. Each rename done here is followed by an fsync of
 * the containing folder, so the new directory entry reaches the disk. The lock is an exclusive
 * flock held on a descriptor kept in handle_ until release() closes it.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "session/session_io.h"
#include "tape/tape_io.h"

namespace rachomat::session_io {
namespace {

// Text of the current errno; it must be called before any other library call can change errno.
std::string reason() {
    return std::strerror(errno);
}

// Each missing folder of the path made, as `mkdir -p` does.
bool makeFolders(const std::string& folder, std::string& why) {
    // The search starts at index 1, so the leading '/' of an absolute path never yields an empty
    // part; e.g. "/a/b" tries "/a", then, with npos, the whole "/a/b". EEXIST is accepted at every
    // level.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            why = reason();
            return false;
        }
        // The last pass makes the full path itself; npos ends the loop only after that pass.
        if (slash == std::string::npos)
            return true;
    }
}

// Flushes a folder's entries so that a rename into it survives a crash. A folder that will not
// open just gives false.
bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

// Folder part of a path: "." when there is no slash, and "/" for a file in the root; e.g. "/s.txt"
// gives "/" and "a/b/c" gives "a/b".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Empty when neither variable holds an absolute path, which leaves callers with no default file.
std::string defaultSessionFile() {
    // An XDG_STATE_HOME that is not absolute is to be ignored.
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/')
        return std::string(state) + "/rachomat/session.txt";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.local/state/rachomat/session.txt";
    return {};
}

ReadStatus readWhole(const std::string& path, std::size_t largest, std::string& bytes,
                     std::string& why) {
    // O_NONBLOCK keeps the open from waiting on a FIFO or a device before the regular-file check
    // below rejects it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = reason();
        return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = S_ISREG(st.st_mode) ? reason() : "not a regular file";
        ::close(fd);
        return ReadStatus::Failed;
    }
    // The size from fstat is checked first, so an oversized file is never read; the loop below
    // still guards against growth.
    if (static_cast<unsigned long long>(st.st_size) > largest) {
        ::close(fd);
        return ReadStatus::TooLarge;
    }
    // The buffer is sized to the file as it is now; `done` counts the bytes actually read.
    bytes.assign(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    // Read to its end, or to one byte past the limit for a file that grew meanwhile.
    while (true) {
        // When the buffer is full it grows by 4096, but never past largest + 1, so one extra byte
        // shows that the limit was crossed; e.g. with largest 10000 and done 10000 it grows to
        // 10001.
        if (done == bytes.size())
            bytes.resize(done + 4096 <= largest + 1 ? done + 4096 : largest + 1);
        // No room even after growing means largest + 1 bytes are in hand, so reading stops.
        if (done == bytes.size())
            break;
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        // A read interrupted by a signal is retried rather than reported.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = reason();
            ::close(fd);
            return ReadStatus::Failed;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Drops the unused space: the spare room from growing, or the room of a file that shrank after
    // fstat.
    bytes.resize(done);
    // More than `largest` bytes means the file grew past the limit during the read.
    return done > largest ? ReadStatus::TooLarge : ReadStatus::Read;
}

bool replaceWhole(const std::string& path, const std::string& bytes, std::string& why) {
    // The folders are made first; if that fails the write is never tried, and `why` then holds
    // mkdir's reason.
    return makeFolders(folderOf(path), why) && tape_io::writeFileAtomically(path, bytes, why);
}

bool cutTo(const std::string& path, std::size_t size, std::string& why) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    // Short-circuiting leaves errno from whichever step failed (open, ftruncate or fsync) for
    // reason(). The fsync puts the new length on disk before true is returned.
    const bool cut = fd >= 0 && ::ftruncate(fd, static_cast<off_t>(size)) == 0 && ::fsync(fd) == 0;
    if (!cut)
        why = reason();
    if (fd >= 0)
        ::close(fd);
    return cut;
}

// Tries path.bad, then path.2.bad up to path.999.bad, skipping any name lstat finds, a dangling
// symlink included. It returns the name used, or an empty string when every name is taken or the
// rename fails.
std::string setAside(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = n == 1 ? path + ".bad" : path + "." + std::to_string(n) + ".bad";
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0)
            continue;
        if (::rename(path.c_str(), aside.c_str()) != 0)
            return {};
        // The move is reported even when the folder sync fails.
        syncFolder(folderOf(path));
        return aside;
    }
    return {};
}

bool remove(const std::string& path) {
    // A file that is already gone counts as removed.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

// Gives bare names, without the folder, in readdir's order; a folder that will not open gives an
// empty list. An entry of unknown type is resolved with stat, which follows symlinks.
std::vector<std::string> filesIn(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Only the leading prefix.size() characters are compared, so a name shorter than the
        // prefix never matches.
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        // d_type is not told by every file system; stat then.
        if (entry->d_type == DT_REG) {
            names.push_back(name);
        } else if (entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            if (::stat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
                names.push_back(name);
        }
    }
    ::closedir(dir);
    return names;
}

bool renameNew(const std::string& from, const std::string& to) {
    // A hard link fails where `to` is there, so nothing is ever renamed over; a file system
    // without hard links falls back to a look and a rename (one writer holds the folder).
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        // After the link both names point at the file; removing `from` leaves only `to`, and the
        // folder sync stores both entry changes.
        syncFolder(folderOf(to));
        return true;
    }
    // EEXIST is the one refusal that means `to` is taken; every other link error goes on to the
    // fallback.
    if (errno == EEXIST)
        return false;
    struct stat st {};
    // lstat finding `to`, even as a dangling link, refuses the move.
    if (::lstat(to.c_str(), &st) == 0 || ::rename(from.c_str(), to.c_str()) != 0)
        return false;
    syncFolder(folderOf(to));
    return true;
}

// Any lock held before is dropped first, so one FileLock holds at most one file. The lock file is
// created with mode 0600 if it is missing, and it stays open for as long as the lock lasts.
FileLock::Result FileLock::take(const std::string& path) {
    release();
    std::string why;
    if (!makeFolders(folderOf(path), why))
        return Result::Failed;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return Result::Failed;
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting; EINTR
    // is retried.
    int locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR) locked = ::flock(fd, LOCK_EX | LOCK_NB);
    if (locked != 0) {
        // errno is read before close() can change it.
        const bool elsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return elsewhere ? Result::HeldElsewhere : Result::Failed;
    }
    handle_ = fd;
    return Result::Held;
}

void FileLock::release() {
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));  // closing the only descriptor releases the lock
    handle_ = -1;
}

}  // namespace rachomat::session_io
