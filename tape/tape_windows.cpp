#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <string>

#include "system/windows_text.h"
#include "tape/tape_io.h"

namespace rachomat::tape_io {
namespace {

HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

}  // namespace

std::string toWindows1250(const std::string& utf8) {
    return narrow(wide(utf8), 1250, "?");
}

// Other programs may read the tape, write to it, rename or remove it while it is open. Opening
// never waits: a named pipe whose server has no free instance is refused at once.
int openForAppend(const std::string& path, std::string& why) {
    const HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        why = systemMessage(GetLastError());
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(h), _O_APPEND | _O_BINARY);
    if (fd < 0) {
        why = systemMessage(ERROR_TOO_MANY_OPEN_FILES);
        CloseHandle(h);
    }
    return fd;
}

void close(int fd) {
    _close(fd);  // closes the handle too
}

bool exists(const std::string& path) {
    return GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool movedSinceOpened(int fd, const std::string& path) {
    const HANDLE h = handleOf(fd);
    BY_HANDLE_FILE_INFORMATION opened{};
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &opened))
        return false;
    FILE_STANDARD_INFO standard{};
    if (GetFileInformationByHandleEx(h, FileStandardInfo, &standard, sizeof standard) &&
        standard.DeletePending)
        return true;
    const HANDLE byName = CreateFileW(wide(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (byName == INVALID_HANDLE_VALUE)
        return true;
    BY_HANDLE_FILE_INFORMATION named{};
    const bool known = GetFileInformationByHandle(byName, &named);
    CloseHandle(byName);
    return !known || named.dwVolumeSerialNumber != opened.dwVolumeSerialNumber ||
           named.nFileIndexHigh != opened.nFileIndexHigh ||
           named.nFileIndexLow != opened.nFileIndexLow;
}

// Every write goes to the current end of the file (the offset all ones), also when another
// program has appended meanwhile. A write cut short (disk full) is taken back.
bool writeWhole(int fd, const std::string& bytes, std::string& why) {
    const HANDLE h = handleOf(fd);
    const bool disk = GetFileType(h) == FILE_TYPE_DISK;
    LARGE_INTEGER before{};
    const bool sized = disk && GetFileSizeEx(h, &before);
    std::size_t done = 0;
    while (done < bytes.size()) {
        OVERLAPPED atEnd{};
        atEnd.Offset = 0xFFFFFFFF;
        atEnd.OffsetHigh = 0xFFFFFFFF;
        DWORD n = 0;
        const bool written =
            WriteFile(h, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &n,
                      disk ? &atEnd : nullptr);
        if (!written || n == 0) {
            why = systemMessage(written ? ERROR_WRITE_FAULT : GetLastError());
            if (done > 0 && sized) {
                FILE_END_OF_FILE_INFO end{};
                end.EndOfFile = before;
                SetFileInformationByHandle(h, FileEndOfFileInfo, &end, sizeof end);
            }
            return false;
        }
        done += n;
    }
    // On the disk before the key returns, so that a power cut loses no line the screen showed
    // as written; a failed flush is a failed write, and the line is taken back.
    if (disk && !FlushFileBuffers(h)) {
        why = systemMessage(GetLastError());
        if (sized) {
            FILE_END_OF_FILE_INFO end{};
            end.EndOfFile = before;
            SetFileInformationByHandle(h, FileEndOfFileInfo, &end, sizeof end);
        }
        return false;
    }
    return true;
}

// The new file is made beside the target, so that the move replacing it stays within one volume
// and is atomic; it is flushed before the move, and the move is written through.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& why) {
    static unsigned made = 0;
    std::wstring temporary;
    HANDLE h = INVALID_HANDLE_VALUE;
    do {
        temporary = wide(path + ".~" + std::to_string(GetCurrentProcessId()) + "-" +
                         std::to_string(made++));
        h = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    } while (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS);
    if (h == INVALID_HANDLE_VALUE) {
        why = systemMessage(GetLastError());
        return false;
    }
    DWORD error = ERROR_SUCCESS;
    std::size_t done = 0;
    while (error == ERROR_SUCCESS && done < bytes.size()) {
        DWORD n = 0;
        if (!WriteFile(h, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &n,
                       nullptr))
            error = GetLastError();
        else if (n == 0)
            error = ERROR_WRITE_FAULT;
        done += n;
    }
    if (error == ERROR_SUCCESS && !FlushFileBuffers(h))
        error = GetLastError();
    CloseHandle(h);
    if (error == ERROR_SUCCESS && !MoveFileExW(temporary.c_str(), wide(path).c_str(),
                                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = GetLastError();
    if (error != ERROR_SUCCESS) {
        why = systemMessage(error);
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace rachomat::tape_io
