#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <commdlg.h>
#include <knownfolders.h>
#include <oleacc.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "system/windows_text.h"
#include "win32/win32_window.h"

// The dialogs the engine asks for: the system's message boxes, with Polish buttons, and its
// dialog for the tape file; and the front end's own "Poprzednie taśmy" and "Wstaw pozycję".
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

// A modal dialog's template without controls (they are made as it starts, in the window's face
// and at its DPI, which a template's units do not follow), with its title.
std::vector<WORD> dialogTemplate(const std::wstring& title) {
    DLGTEMPLATE header{};
    header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    std::vector<WORD> words(sizeof header / sizeof(WORD));
    std::memcpy(words.data(), &header, sizeof header);
    words.push_back(0);  // no menu
    words.push_back(0);  // the system's class of dialogs
    words.insert(words.end(), title.begin(), title.end());
    words.push_back(0);
    return words;
}

}  // namespace

// "Poprzednie taśmy" while it is up: the lines it shows, and the choice it ends with.
struct Win32Window::KeptDaysDialog {
    Win32Window& window;
    const std::vector<KeptDayLine>& lines;
    std::size_t current;
    std::optional<KeptDayChoice> choice;

    // The line selected in the list, or -1.
    static int selected(HWND dialog) {
        return static_cast<int>(SendMessageW(GetDlgItem(dialog, kKeptDaysListId), LVM_GETNEXTITEM,
                                             static_cast<WPARAM>(-1), LVNI_SELECTED));
    }

    // "Otwórz" and "Usuń" usable for what the line selected allows.
    void showChoices(HWND dialog) const {
        const int line = selected(dialog);
        const auto at = static_cast<std::size_t>(line);
        const KeptDayLine* shown = line >= 0 && at < lines.size() ? &lines[at] : nullptr;
        EnableWindow(GetDlgItem(dialog, IDOK), shown != nullptr && shown->canOpen);
        EnableWindow(GetDlgItem(dialog, kRemoveDayId), shown != nullptr && shown->canRemove);
    }

    // A line to open or to remove: the dialog ends with it, where its day allows that.
    void choose(HWND dialog, int line, bool remove) {
        if (line < 0 || static_cast<std::size_t>(line) >= lines.size())
            return;
        const KeptDayLine& day = lines[static_cast<std::size_t>(line)];
        if (remove ? !day.canRemove : !day.canOpen)
            return;
        choice = KeptDayChoice{static_cast<std::size_t>(line), remove};
        EndDialog(dialog, IDOK);
    }
};

// "Wstaw pozycję" while it is up: the text typed, once "OK" took it.
struct Win32Window::InsertDialog {
    Win32Window& window;
    std::optional<std::string> typed;
};

Answer Win32Window::messageBox(const std::string& text, Buttons buttons, Icon icon,
                               const std::string& title) {
    UINT type = buttons == Buttons::Ok ? MB_OK : MB_YESNO;
    type |= MB_DEFBUTTON1;
    if (icon == Icon::Critical)
        type |= MB_ICONERROR;
    else if (icon == Icon::Information)
        type |= MB_ICONINFORMATION;
    const HWND focus = GetFocus();
    const int pressed = MessageBoxExW(main_, wide(boxText(text)).c_str(), wide(title).c_str(), type,
                                      MAKELANGID(LANG_POLISH, SUBLANG_DEFAULT));
    restoreFocus(focus);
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

// The days in a table of their columns, the sentence a screen reader names a line by first, as
// the tape pane's (a column never shown); the line given selected and current, and the buttons
// usable for it. Without a day, its text in the list's place and "Zamknij" alone.
std::optional<KeptDayChoice> Win32Window::chooseKeptDay(const std::vector<KeptDayLine>& lines,
                                                        std::size_t current) {
    KeptDaysDialog state{*this, lines, current, std::nullopt};
    const std::vector<WORD> words = dialogTemplate(wide(kKeptDaysTitle));
    DialogBoxIndirectParamW(instance_, reinterpret_cast<const DLGTEMPLATE*>(words.data()), main_,
                            keptDaysProcedure, reinterpret_cast<LPARAM>(&state));
    return state.choice;
}

// Enter and a double click open the line selected, as "Otwórz" does, Delete removes it as "Usuń"
// does; Esc, "Zamknij" and the close box leave the dialog with nothing chosen.
INT_PTR CALLBACK Win32Window::keptDaysProcedure(HWND dialog, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, l);
        auto& state = *reinterpret_cast<KeptDaysDialog*>(l);
        state.window.buildKeptDays(dialog, state);
        return FALSE;  // the focus is where buildKeptDays put it
    }
    auto* state = reinterpret_cast<KeptDaysDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (state == nullptr)
        return FALSE;
    switch (message) {
        case WM_COMMAND:
            switch (LOWORD(w)) {
                case IDOK:
                    state->choose(dialog, KeptDaysDialog::selected(dialog), false);
                    return TRUE;
                case kRemoveDayId:
                    state->choose(dialog, KeptDaysDialog::selected(dialog), true);
                    return TRUE;
                case IDCANCEL:
                    EndDialog(dialog, IDCANCEL);
                    return TRUE;
                default:
                    return FALSE;
            }
        case WM_NOTIFY: {
            const auto& notice = *reinterpret_cast<const NMHDR*>(l);
            if (notice.idFrom != static_cast<UINT_PTR>(kKeptDaysListId))
                return FALSE;
            if (notice.code == LVN_ITEMCHANGED)
                state->showChoices(dialog);
            else if (notice.code == NM_DBLCLK)
                state->choose(dialog, reinterpret_cast<const NMITEMACTIVATE&>(notice).iItem, false);
            else if (notice.code == LVN_KEYDOWN &&
                     reinterpret_cast<const NMLVKEYDOWN&>(notice).wVKey == VK_DELETE)
                state->choose(dialog, KeptDaysDialog::selected(dialog), true);
            return FALSE;
        }
        default:
            return FALSE;
    }
}

// The list as wide as its widest cells with the room a list leaves around them, the buttons in a
// row under it at its right, the dialog centred over the window.
void Win32Window::buildKeptDays(HWND dialog, KeptDaysDialog& state) {
    const bool none = state.lines.empty();
    const auto make = [&](const wchar_t* cls, const std::wstring& text, DWORD style, DWORD extended,
                          int id) {
        HWND hwnd =
            CreateWindowExW(extended, cls, text.c_str(), WS_CHILD | style, 0, 0, 0, 0, dialog,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_), FALSE);
        return hwnd;
    };
    const std::wstring title = wide(kKeptDaysTitle);
    HWND list = make(WC_LISTVIEWW, title,
                     (none ? 0 : WS_VISIBLE) | WS_TABSTOP | WS_GROUP | LVS_REPORT | LVS_SINGLESEL |
                         LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                     WS_EX_CLIENTEDGE, kKeptDaysListId);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    if (auto* services = static_cast<IAccPropServices*>(accessibility_))
        services->SetHwndPropStr(list, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 PROPID_ACC_NAME, title.c_str());
    HWND empty =
        make(L"STATIC", wide(kNoKeptDaysText),
             (none ? WS_VISIBLE : 0) | SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX, 0, kNoKeptDaysId);
    const struct {
        const char* text;
        int id;
        bool usable;
    } buttons[] = {{kOpenDayButton, IDOK, !none},
                   {kRemoveDayButton, kRemoveDayId, !none},
                   {kCloseDaysButton, IDCANCEL, true}};
    std::vector<HWND> made;
    for (const auto& b : buttons) {
        const bool isDefault = b.id == (none ? IDCANCEL : IDOK);
        made.push_back(make(
            L"BUTTON", wide(b.text),
            WS_VISIBLE | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0, b.id));
        EnableWindow(made.back(), b.usable);
    }
    SendMessageW(dialog, DM_SETDEFID, none ? IDCANCEL : IDOK, 0);

    // The sentence's column, never shown, then the day's columns; the numbers at the right.
    LVCOLUMNW sentence{};
    sentence.mask = LVCF_WIDTH;
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&sentence));
    SetWindowSubclass(ListView_GetHeader(list), tapeHeaderProcedure, 0,
                      reinterpret_cast<DWORD_PTR>(this));
    std::array<int, kKeptDayHeaders.size()> widths{};
    for (std::size_t c = 0; c < kKeptDayHeaders.size(); ++c) {
        std::wstring header = wide(kKeptDayHeaders[c]);
        LVCOLUMNW column{};
        column.mask = LVCF_FMT | LVCF_TEXT;
        column.fmt = c == 1 || c == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT;
        column.pszText = header.data();
        SendMessageW(list, LVM_INSERTCOLUMNW, c + 1, reinterpret_cast<LPARAM>(&column));
        widths[c] = static_cast<int>(
            SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(header.c_str())));
    }
    for (std::size_t i = 0; i < state.lines.size(); ++i) {
        const KeptDayLine& line = state.lines[i];
        std::wstring text = wide(line.heard);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = text.data();
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        for (std::size_t c = 0; c < line.cells.size(); ++c) {
            text = wide(line.cells[c]);
            LVITEMW cell{};
            cell.iSubItem = static_cast<int>(c) + 1;
            cell.pszText = text.data();
            SendMessageW(list, LVM_SETITEMTEXTW, i, reinterpret_cast<LPARAM>(&cell));
            widths[c] = std::max(
                widths[c], static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0,
                                                         reinterpret_cast<LPARAM>(text.c_str()))));
        }
    }
    const int margin = px(165);
    const int gap = px(90);
    const int buttonWidth = px(1200);
    const int buttonHeight = px(375);
    const int rowWidth = 3 * buttonWidth + 2 * gap;
    int listWidth =
        GetSystemMetricsForDpi(SM_CXVSCROLL, dpi_) + 4 * GetSystemMetricsForDpi(SM_CXEDGE, dpi_);
    for (int& w : widths) {
        w += 2 * tapeCellPadding();
        listWidth += w;
    }
    // A list narrower than the buttons' row gives the room left to "Uwagi".
    const int width = std::max(listWidth, rowWidth);
    widths.back() += width - listWidth;
    for (std::size_t c = 0; c < widths.size(); ++c)
        SendMessageW(list, LVM_SETCOLUMNWIDTH, c + 1, MAKELPARAM(widths[c], 0));
    SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, 0);
    const int height = px(2700);
    for (HWND part : {list, empty})
        SetWindowPos(part, nullptr, margin, margin, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    const int top = margin + height + px(165);
    for (std::size_t i = 0; i < made.size(); ++i)
        SetWindowPos(made[i], nullptr,
                     margin + width - rowWidth + static_cast<int>(i) * (buttonWidth + gap), top,
                     buttonWidth, buttonHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT frame{0, 0, 2 * margin + width, top + buttonHeight + margin};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)),
                             FALSE, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)),
                             dpi_);
    RECT owner{};
    GetWindowRect(main_, &owner);
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    SetWindowPos(dialog, nullptr, (owner.left + owner.right - frameWidth) / 2,
                 (owner.top + owner.bottom - frameHeight) / 2, frameWidth, frameHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);

    if (none) {
        SetFocus(made.back());
        return;
    }
    const auto line = std::min(state.current, state.lines.size() - 1);
    LVITEMW current{};
    current.stateMask = current.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, line, reinterpret_cast<LPARAM>(&current));
    SendMessageW(list, LVM_ENSUREVISIBLE, line, FALSE);
    state.showChoices(dialog);
    SetFocus(list);
}

// The amount to insert before a line's row: a modal dialog with the prompt over an edit, "OK"
// and "Anuluj"; the text typed, or nothing when the person left it (Esc, "Anuluj", the close
// box).
std::optional<std::string> Win32Window::askInsertedAmount(std::size_t /*line*/) {
    InsertDialog state{*this, std::nullopt};
    const std::vector<WORD> words = dialogTemplate(wide(kInsertRowTitle));
    const HWND focus = GetFocus();
    DialogBoxIndirectParamW(instance_, reinterpret_cast<const DLGTEMPLATE*>(words.data()), main_,
                            insertProcedure, reinterpret_cast<LPARAM>(&state));
    restoreFocus(focus);
    return state.typed;
}

// A box or a dialog closed gives the window back the activation, and the system puts the focus
// on the window itself: it goes back to the control of the window that had it before.
void Win32Window::restoreFocus(HWND focus) {
    if (focus != nullptr && IsWindow(focus) && IsChild(main_, focus) && GetFocus() != focus)
        SetFocus(focus);
}

// Enter is "OK", which takes the text typed; Esc is "Anuluj".
INT_PTR CALLBACK Win32Window::insertProcedure(HWND dialog, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, l);
        reinterpret_cast<InsertDialog*>(l)->window.buildInsert(dialog);
        return FALSE;  // the focus is in the edit, where buildInsert put it
    }
    auto* state = reinterpret_cast<InsertDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (state == nullptr || message != WM_COMMAND)
        return FALSE;
    switch (LOWORD(w)) {
        case IDOK: {
            HWND edit = GetDlgItem(dialog, kInsertedAmountId);
            std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
            text.resize(
                static_cast<std::size_t>(GetWindowTextW(edit, text.data(), int(text.size()))));
            state->typed = narrow(text);
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
    }
}

// The prompt above the edit, which it names for a screen reader, the buttons in a row under it
// at its right, the dialog centred over the window.
void Win32Window::buildInsert(HWND dialog) {
    const auto make = [&](const wchar_t* cls, const std::wstring& text, DWORD style, DWORD extended,
                          int id) {
        HWND hwnd = CreateWindowExW(
            extended, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, dialog,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_), FALSE);
        return hwnd;
    };
    const std::wstring prompt = wide(kInsertRowPrompt);
    HWND label = make(L"STATIC", prompt, SS_LEFT | SS_NOPREFIX, 0, kInsertPromptId);
    HWND edit = make(L"EDIT", L"", WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL | ES_RIGHT,
                     WS_EX_CLIENTEDGE, kInsertedAmountId);
    SendMessageW(edit, EM_LIMITTEXT, kTypedAmountLength, 0);
    if (auto* services = static_cast<IAccPropServices*>(accessibility_))
        services->SetHwndPropStr(edit, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 PROPID_ACC_NAME, prompt.c_str());
    HWND ok = make(L"BUTTON", wide(kOkButton), WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0, IDOK);
    HWND cancel = make(L"BUTTON", wide(kCancelButton), WS_TABSTOP | BS_PUSHBUTTON, 0, IDCANCEL);
    SendMessageW(dialog, DM_SETDEFID, IDOK, 0);

    // As wide as the prompt's line, and never narrower than the buttons' row.
    const int margin = px(165);
    const int gap = px(90);
    const int buttonWidth = px(1200);
    const int buttonHeight = px(375);
    const int rowWidth = 2 * buttonWidth + gap;
    HDC dc = GetDC(label);
    const HGDIOBJ before = SelectObject(dc, windowFont_);
    SIZE extent{};
    GetTextExtentPoint32W(dc, prompt.c_str(), static_cast<int>(prompt.size()), &extent);
    SelectObject(dc, before);
    ReleaseDC(label, dc);
    const int width = std::max(static_cast<int>(extent.cx) + px(60), rowWidth);
    const int labelHeight = static_cast<int>(extent.cy) + px(30);
    const int editHeight = px(345);
    SetWindowPos(label, nullptr, margin, margin, width, labelHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    const int editTop = margin + labelHeight + px(60);
    SetWindowPos(edit, nullptr, margin, editTop, width, editHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    const int top = editTop + editHeight + px(165);
    SetWindowPos(ok, nullptr, margin + width - rowWidth, top, buttonWidth, buttonHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(cancel, nullptr, margin + width - buttonWidth, top, buttonWidth, buttonHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    RECT frame{0, 0, 2 * margin + width, top + buttonHeight + margin};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)),
                             FALSE, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)),
                             dpi_);
    RECT owner{};
    GetWindowRect(main_, &owner);
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    SetWindowPos(dialog, nullptr, (owner.left + owner.right - frameWidth) / 2,
                 (owner.top + owner.bottom - frameHeight) / 2, frameWidth, frameHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetFocus(edit);
}

}  // namespace rachomat
