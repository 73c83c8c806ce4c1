#pragma once

#include <string>

// What the tape needs of the operating system, one implementation per system: tape_posix.cpp
// and tape_windows.cpp. A file is named by its path in UTF-8 and, once open, by a C runtime
// descriptor (-1 for none). Failures give the system's own reason as text.
namespace rachomat::tape_io {

// Opens for appending, created when missing and never truncated; never waits for a reader of
// a named pipe. Returns the descriptor, or -1 with `why` set.
int openForAppend(const std::string& path, std::string& why);

void close(int fd);

// True when something is there under the name (a file, a pipe, a device).
bool exists(const std::string& path);

// True when the open file was removed or replaced since it was opened, so that a line written
// to it would not be seen under its name.
bool movedSinceOpened(int fd, const std::string& path);

// Writes the bytes in full and, to a file on a disk, waits until they are on the disk; on a
// failure part-way, takes back what went into a regular file. Returns false with `why` set when
// the bytes are not all written.
bool writeWhole(int fd, const std::string& bytes, std::string& why);

// Replaces the file at `path` (or makes it) with `bytes`, never leaving a part of them there: the
// bytes go to a new file beside it, which is synced to the disk and then renamed over the path.
// On a failure the new file is removed and whatever was at the path before stays as it was.
// Returns false with `why` set.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& why);

// Tape files hold one encoding whatever the system: Windows-1250. Every text the calculator
// writes is representable there; anything else becomes "?".
std::string toWindows1250(const std::string& utf8);

}  // namespace rachomat::tape_io
