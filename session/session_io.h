#pragma once

#include <cstddef>
#include <string>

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

}  // namespace rachomat::session_io
