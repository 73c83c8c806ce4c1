#include <windows.h>
// after windows.h
#include <commdlg.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <cwchar>

#include "system/windows_text.h"
#include "win32/win32_window.h"

// The dialogs the engine asks for: the system's message boxes, with Polish buttons, and its
// dialog for the tape file.
namespace rachomat {
namespace {

// The system's dialog for a file to write, owned by `owner`, with room for any path in `path`;
// the caller sets its filter and flags.
OPENFILENAMEW saveDialog(HWND owner, std::wstring& path) {
    path.assign(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    return dialog;
}

}  // namespace

Answer Win32Window::messageBox(const std::string& text, Buttons buttons, Icon icon,
                               const std::string& title) {
    UINT type = buttons == Buttons::Ok ? MB_OK : MB_YESNO;
    type |= MB_DEFBUTTON1;
    if (icon == Icon::Critical)
        type |= MB_ICONERROR;
    else if (icon == Icon::Information)
        type |= MB_ICONINFORMATION;
    const int pressed = MessageBoxExW(main_, wide(boxText(text)).c_str(), wide(title).c_str(), type,
                                      MAKELANGID(LANG_POLISH, SUBLANG_DEFAULT));
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    return pressed == IDYES ? Answer::Yes : Answer::No;
}

// Where the tape goes: the system's dialog for a file to write, which accepts a name that does
// not exist yet and does not ask about an existing one (lines are appended to it).
std::optional<std::string> Win32Window::chooseTapeFile() {
    std::wstring path;
    OPENFILENAMEW dialog = saveDialog(main_, path);
    dialog.lpstrFilter = L"Wszystkie pliki (*.*)\0*.*\0";
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_EXPLORER;
    if (!GetSaveFileNameW(&dialog))
        return std::nullopt;
    path.resize(wcslen(path.c_str()));
    return narrow(path);
}

// Where the tape is saved for another program: the system's dialog for a file to write, which
// asks before replacing one. The format is the name's extension where it gives one, and
// otherwise the filter chosen, whose extension the dialog adds.
std::optional<TapeFileChoice> Win32Window::chooseTapeExportFile(const std::string& proposedName) {
    std::wstring path;
    OPENFILENAMEW dialog = saveDialog(main_, path);
    // The name proposed, in the person's documents folder.
    const std::wstring name = wide(proposedName);
    std::copy(name.begin(), name.end(), path.begin());
    PWSTR documents = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &documents)))
        folder = documents;
    CoTaskMemFree(documents);
    if (!folder.empty())
        dialog.lpstrInitialDir = folder.c_str();
    dialog.lpstrFilter = L"CSV, arkusz kalkulacyjny (*.csv)\0*.csv\0Tekst (*.txt)\0*.txt\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrDefExt = L"csv";
    dialog.lpstrTitle = L"Zapisz taśmę jako";
    dialog.Flags =
        OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_OVERWRITEPROMPT;
    if (!GetSaveFileNameW(&dialog))
        return std::nullopt;
    path.resize(wcslen(path.c_str()));
    const std::string chosen = narrow(path);
    const TapeFileFormat filtered =
        dialog.nFilterIndex == 2 ? TapeFileFormat::Text : TapeFileFormat::Csv;
    return TapeFileChoice{chosen, tapeFileFormatOfName(chosen).value_or(filtered)};
}

}  // namespace rachomat
