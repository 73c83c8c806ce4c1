/*
 * Gives the same session file operations on Windows through wide-character Win32 calls, turning
 * paths into wide text with wide() and system error codes into text with systemMessage(). Folders
 * are made before each replace and each lock. Files are opened for reading, cutting and locking
 * with every share mode, so other handles may keep them open. Moves use MOVEFILE_WRITE_THROUGH
 * without MOVEFILE_REPLACE_EXISTING, so an existing target is never overwritten. The lock is a
 * LockFileEx range over the whole file, held on a handle stored in handle_ and released by closing
 * that handle.
 */
#include <windows.h>

#include <string>

#include "session/session_io.h"
#include "system/windows_text.h"
#include "tape/tape_io.h"

namespace rachomat::session_io {
namespace {

// Each missing folder of the path made, as `mkdir -p` does (a drive or a share is there).
bool makeFolders(const std::string& folder, std::string& why) {
    const std::wstring path = wide(folder);
    // The search starts at index 3, past a drive prefix such as "C:\", so the first part tried is
    // a first-level folder; e.g. "C:\a\b" tries "C:\a", then "C:\a\b".
    for (std::size_t sep = path.find_first_of(L"\\/", 3);;
         sep = path.find_first_of(L"\\/", sep + 1)) {
        const std::wstring part = path.substr(0, sep);
        // A failure on an earlier part is passed over and the loop goes on; only the full path's
        // own failure, other than ERROR_ALREADY_EXISTS, gives false.
        if (!CreateDirectoryW(part.c_str(), nullptr)) {
            const DWORD error = GetLastError();
            // A share's or a drive's root refuses to be made; what matters is the last folder.
            if (error != ERROR_ALREADY_EXISTS && sep == std::wstring::npos) {
                why = systemMessage(error);
                return false;
            }
        }
        if (sep == std::wstring::npos)
            return true;
    }
}

}  // namespace

// Either separator counts, and the folder is everything before the last one; e.g. "C:\a\s.txt"
// gives "C:\a", and a bare name gives ".".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Empty when LOCALAPPDATA is unset or empty; no other folder is tried.
std::string defaultSessionFile() {
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    if (local == nullptr || *local == L'\0')
        return {};
    return narrow(local) + "\\Rachomat\\session.txt";
}

ReadStatus readWhole(const std::string& path, std::size_t largest, std::string& bytes,
                     std::string& why) {
    // OPEN_EXISTING makes a missing file fail instead of creating it. Sharing every mode lets the
    // read go on while other handles write, rename or delete the file.
    const HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        why = systemMessage(error);
        // A missing folder on the path counts as a missing file too.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadStatus::Missing
                                                                              : ReadStatus::Failed;
    }
    LARGE_INTEGER size{};
    // GetFileType turns away pipes and character devices; a failed size query gives the same
    // message.
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &size)) {
        why = "not a regular file";
        CloseHandle(h);
        return ReadStatus::Failed;
    }
    // An oversized file is refused before any byte is read.
    if (static_cast<unsigned long long>(size.QuadPart) > largest) {
        CloseHandle(h);
        return ReadStatus::TooLarge;
    }
    bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    // ReadFile may return fewer bytes than asked, so the loop goes on until the buffer is full or
    // n is 0 at the file's end. Only as many bytes as the size taken above are read.
    while (done < bytes.size()) {
        DWORD n = 0;
        if (!ReadFile(h, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &n,
                      nullptr)) {
            why = systemMessage(GetLastError());
            CloseHandle(h);
            return ReadStatus::Failed;
        }
        if (n == 0)
            break;
        done += n;
    }
    CloseHandle(h);
    // Trims the buffer to what was read, for a file that shrank after its size was taken.
    bytes.resize(done);
    return ReadStatus::Read;
}

bool replaceWhole(const std::string& path, const std::string& bytes, std::string& why) {
    return makeFolders(folderOf(path), why) && tape_io::writeFileAtomically(path, bytes, why);
}

bool cutTo(const std::string& path, std::size_t size, std::string& why) {
    const HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        why = systemMessage(GetLastError());
        return false;
    }
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    // Sets the end of the file to `size` through the handle, then flushes so that the new length
    // is on disk; GetLastError then holds the error of whichever call failed.
    const bool cut =
        SetFileInformationByHandle(h, FileEndOfFileInfo, &end, sizeof end) && FlushFileBuffers(h);
    if (!cut)
        why = systemMessage(GetLastError());
    CloseHandle(h);
    return cut;
}

// Uses the same names as on POSIX: path.bad, then path.2.bad up to path.999.bad, taking the first
// name whose attributes cannot be read. It gives an empty string when no name is free or the move
// fails.
std::string setAside(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = n == 1 ? path + ".bad" : path + "." + std::to_string(n) + ".bad";
        // Any name that answers GetFileAttributesW is skipped, whether it is a file or a folder.
        if (GetFileAttributesW(wide(aside).c_str()) != INVALID_FILE_ATTRIBUTES)
            continue;
        // Never over a file of that name: no bad file set aside before is lost.
        if (!MoveFileExW(wide(path).c_str(), wide(aside).c_str(), MOVEFILE_WRITE_THROUGH))
            return {};
        // MOVEFILE_WRITE_THROUGH returns only after the move is on disk, which takes the place of
        // the folder sync done on POSIX.
        return aside;
    }
    return {};
}

bool remove(const std::string& path) {
    // A file or folder that is already missing counts as removed; GetLastError still holds
    // DeleteFileW's error when it is read here.
    return DeleteFileW(wide(path).c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND ||
           GetLastError() == ERROR_PATH_NOT_FOUND;
}

// The pattern folder\prefix* lets the system filter by prefix. Folders and devices are dropped,
// and a folder that cannot be searched or holds no match gives an empty list. FindExInfoBasic
// leaves out short names, and FIND_FIRST_EX_LARGE_FETCH asks for more entries per call.
std::vector<std::string> filesIn(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    const HANDLE h =
        FindFirstFileExW(wide(folder + "\\" + prefix + "*").c_str(), FindExInfoBasic, &found,
                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do {
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0)
            names.push_back(narrow(found.cFileName));
    } while (FindNextFileW(h, &found));
    FindClose(h);
    return names;
}

// Unlike POSIX's link and unlink, this single move both refuses an existing `to` and writes
// through to the disk.
bool renameNew(const std::string& from, const std::string& to) {
    // Without MOVEFILE_REPLACE_EXISTING the move fails where `to` is there.
    return MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_WRITE_THROUGH);
}

// OPEN_ALWAYS creates the lock file when it is missing; any lock held before is released first.
FileLock::Result FileLock::take(const std::string& path) {
    release();
    std::string why;
    if (!makeFolders(folderOf(path), why))
        return Result::Failed;
    const HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return Result::Failed;
    OVERLAPPED whole{};
    // Offset 0 with MAXDWORD in both length halves covers the whole file;
    // LOCKFILE_FAIL_IMMEDIATELY returns at once when another handle holds the range.
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                    &whole)) {
        const DWORD error = GetLastError();
        CloseHandle(h);
        // A lock violation, or I/O pending on this synchronous handle, means another holder; any
        // other error is a plain failure.
        return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? Result::HeldElsewhere
                                                                          : Result::Failed;
    }
    // The handle value goes into the integer field the POSIX code fills with a descriptor; -1
    // there means no lock is held.
    handle_ = reinterpret_cast<long long>(h);
    return Result::Held;
}

void FileLock::release() {
    if (handle_ != -1)
        CloseHandle(reinterpret_cast<HANDLE>(handle_));  // the lock goes with the handle
    handle_ = -1;
}

}  // namespace rachomat::session_io
