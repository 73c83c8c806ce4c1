#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What the session needs of the operating system, one implementation per system:
// session_io_posix.cpp and session_io_windows.cpp. Paths are UTF-8; failures give the system's
// own reason as text. Appending goes through the tape's primitives (tape/tape_io.h).
namespace rachomat::session_io {

// The session's file in the system's place for a program's state: $XDG_STATE_HOME/rachomat,
// else ~/.local/state/rachomat; on Windows %LOCALAPPDATA%\Rachomat. Empty when the system
// names no such place.
std::string defaultSessionFile();

enum class ReadStatus { Read, Missing, TooLarge, Failed };

// The whole file, when it is at most `largest` bytes.
ReadStatus readWhole(const std::string& path, std::size_t largest, std::string& bytes,
                     std::string& why);

// The file's bytes replaced by `bytes` at once: written to a new file beside it, on the disk,
// then renamed over it, so that a crash leaves the old file or the new one, never a part. The
// folder is made when missing.
bool replaceWhole(const std::string& path, const std::string& bytes, std::string& why);

// The file cut to its first `size` bytes, on the disk before it returns.
bool cutTo(const std::string& path, std::size_t size, std::string& why);

// The file renamed to `path` + ".bad" (or ".2.bad", ".3.bad" ... when that is taken, so that
// no file set aside before is lost); the name it got, or empty when it could not be moved.
std::string setAside(const std::string& path);

bool remove(const std::string& path);

// The folder a path is in ("." for a bare name).
std::string folderOf(const std::string& path);

// The names (not paths) of the regular files in a folder that start with `prefix`, in no order;
// none when the folder cannot be read.
std::vector<std::string> filesIn(const std::string& folder, const std::string& prefix);

// The file renamed, never over another: false when `to` is there or the rename failed.
bool renameNew(const std::string& from, const std::string& to);

// A lock on the file at `path` (made when missing, with its folder) that this process holds
// alone until release() or its end, when the system releases it however the process ended:
// flock on Linux, LockFileEx on Windows. The file itself stays; it holds nothing.
class FileLock {
  public:
    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    enum class Result { Held, HeldElsewhere, Failed };
    Result take(const std::string& path);
    void release();

  private:
    long long handle_ = -1;
};

}  // namespace rachomat::session_io
