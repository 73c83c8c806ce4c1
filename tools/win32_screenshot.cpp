// Starts the Windows calculator (the program named first) as on a first run, strikes the keys
// named after the output file, and saves the window with its frame as a PNG (Windows Imaging
// Component). scripts/windows.sh screenshots runs it under Wine on Xvfb. A key is
//   CONTROL      a control of the window by its name ("przycisk7", "dodaj"), clicked
//   NUMBER       digits and a point ("1250.5"), each key clicked in turn
//   ctrl+LETTER  the action of Ctrl with the letter ("ctrl+T" shows the tape pane)
//   F6           the focus between the keypad and the tape pane
//   note=TEXT    in the tape pane, the current row's note written (F2) and kept (Enter)
// The settings and the session an earlier run kept are set aside while the calculator runs
// and put back after it, so that every screenshot starts alike and nothing of a person's goes.
#include <windows.h>
// after windows.h
#include <shellapi.h>
#include <wincodec.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "frontend/actions.h"
#include "frontend/controls.h"
#include "session/session_io.h"
#include "system/windows_text.h"
#include "win32/win32_window.h"

namespace rachomat {
namespace {

bool savePng(HBITMAP bitmap, const std::wstring& path) {
    IWICImagingFactory* factory = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&factory))))
        return false;
    IWICBitmap* image = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapEncoder* encoder = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    bool ok = SUCCEEDED(factory->CreateBitmapFromHBITMAP(bitmap, nullptr, WICBitmapIgnoreAlpha,
                                                         &image)) &&
              SUCCEEDED(factory->CreateStream(&stream)) &&
              SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
              SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
              SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
              SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) &&
              SUCCEEDED(frame->Initialize(nullptr));
    UINT width = 0;
    UINT height = 0;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    ok = ok && SUCCEEDED(image->GetSize(&width, &height)) &&
         SUCCEEDED(frame->SetSize(width, height)) && SUCCEEDED(frame->SetPixelFormat(&format)) &&
         SUCCEEDED(frame->WriteSource(image, nullptr)) && SUCCEEDED(frame->Commit()) &&
         SUCCEEDED(encoder->Commit());
    for (IUnknown* object :
         std::initializer_list<IUnknown*>{frame, encoder, stream, image, factory}) {
        if (object != nullptr)
            object->Release();
    }
    return ok;
}

std::wstring settingsKey() {
    return L"Software\\" + wide(kSettingsOrganization) + L"\\" + wide(kSettingsApplication);
}

// The calculator's settings in the registry and its session file, taken away until this
// object goes, and then put back in place of whatever the calculator kept meanwhile.
class KeptAside {
  public:
    KeptAside() : session_(wide(session_io::defaultSessionFile())) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, settingsKey().c_str(), 0, KEY_READ, &key) ==
            ERROR_SUCCESS) {
            for (DWORD i = 0;; ++i) {
                wchar_t name[256];
                DWORD nameLength = std::size(name);
                DWORD type = 0;
                BYTE data[1024];
                DWORD size = sizeof data;
                if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data, &size) !=
                    ERROR_SUCCESS)
                    break;
                values_.push_back({name, type, std::vector<BYTE>(data, data + size)});
            }
            RegCloseKey(key);
        }
        RegDeleteTreeW(HKEY_CURRENT_USER, settingsKey().c_str());
        if (!session_.empty() &&
            MoveFileExW(session_.c_str(), aside().c_str(), MOVEFILE_REPLACE_EXISTING))
            sessionMoved_ = true;
    }
    ~KeptAside() {
        RegDeleteTreeW(HKEY_CURRENT_USER, settingsKey().c_str());
        HKEY key = nullptr;
        if (!values_.empty() &&
            RegCreateKeyExW(HKEY_CURRENT_USER, settingsKey().c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                            nullptr, &key, nullptr) == ERROR_SUCCESS) {
            for (const Value& v : values_)
                RegSetValueExW(key, v.name.c_str(), 0, v.type, v.data.data(),
                               static_cast<DWORD>(v.data.size()));
            RegCloseKey(key);
        }
        if (session_.empty())
            return;
        DeleteFileW(session_.c_str());
        if (sessionMoved_)
            MoveFileExW(aside().c_str(), session_.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
    KeptAside(const KeptAside&) = delete;
    KeptAside& operator=(const KeptAside&) = delete;

  private:
    struct Value {
        std::wstring name;
        DWORD type;
        std::vector<BYTE> data;
    };
    std::wstring aside() const { return session_ + L".screenshot"; }

    std::vector<Value> values_;
    std::wstring session_;
    bool sessionMoved_ = false;
};

// The window's action, done as its menu item does it.
void perform(HWND main, std::size_t action) {
    SendMessageW(main, WM_COMMAND, static_cast<WPARAM>(kMenuFirstId) + action, 0);
}

void click(HWND main, Control control) {
    SendMessageW(GetDlgItem(main, kFirstControlId + static_cast<int>(control)), BM_CLICK, 0, 0);
}

// The control of a character of a number, or nothing.
std::optional<Control> keyOf(wchar_t c) {
    if (c >= L'0' && c <= L'9')
        return controlByName("przycisk" + std::string(1, static_cast<char>(c)));
    if (c == L'.' || c == L',')
        return Control::przecinek;
    return std::nullopt;
}

// One key of the command line struck; false for a word that is none.
bool strike(HWND main, const std::wstring& word) {
    if (const auto control = controlByName(narrow(word))) {
        click(main, *control);
        return true;
    }
    if (word.size() == 6 && word.starts_with(L"ctrl+")) {
        KeyStroke stroke;
        stroke.ctrl = true;
        const wchar_t letter = word[5] >= L'a' && word[5] <= L'z' ? word[5] - L'a' + L'A' : word[5];
        stroke.letter = static_cast<char>(letter);
        const auto action = actionForKey(stroke, false);
        if (action)
            perform(main, *action);
        return action.has_value();
    }
    if (word == L"F6") {
        perform(main, actionOf(WindowAction::SwitchTapePaneFocus));
        return true;
    }
    if (word.starts_with(L"note=")) {
        perform(main, actionOf(WindowAction::NoteTapeRow));
        HWND editor = FindWindowExW(GetDlgItem(main, kTapePaneId), nullptr, L"Edit", nullptr);
        if (editor == nullptr)
            return false;
        SendMessageW(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(word.c_str() + 5));
        SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 1);
        return true;
    }
    std::vector<Control> keys;
    for (wchar_t c : word) {
        const auto key = keyOf(c);
        if (!key)
            return false;
        keys.push_back(*key);
    }
    for (Control key : keys) click(main, key);
    return !keys.empty();
}

int run(const std::vector<std::wstring>& args) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring command = L"\"" + args[0] + L"\"";
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "rachomat-screenshot: cannot start %s\n", narrow(args[0]).c_str());
        return 1;
    }
    WaitForInputIdle(process.hProcess, 20000);
    HWND main = nullptr;
    for (int i = 0; i < 200 && main == nullptr; ++i) {
        main = FindWindowW(kWindowClass, nullptr);
        Sleep(50);
    }
    int status = 1;
    if (main != nullptr) {
        SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
        status = 0;
        for (std::size_t i = 2; i < args.size(); ++i) {
            if (!strike(main, args[i])) {
                std::fprintf(stderr, "rachomat-screenshot: no key %s\n", narrow(args[i]).c_str());
                status = 2;
            }
        }
        // Whatever the window still has to draw, drawn.
        Sleep(1500);
        RECT r{};
        GetWindowRect(main, &r);
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right - r.left, r.bottom - r.top);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
        SelectObject(memory, old);
        if (status == 0 && !savePng(bitmap, args[1]))
            status = 1;
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    }
    // Gone before the things it kept are put back.
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

}  // namespace
}  // namespace rachomat

int main() {
    // The words as UTF-16, whatever the system's code page: a note may have Polish letters.
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> args;
    for (int i = 1; i < count; ++i) args.emplace_back(words[i]);
    LocalFree(words);
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: rachomat-screenshot RACHOMAT.exe OUTPUT.png [CONTROL | NUMBER | "
                     "ctrl+LETTER | F6 | note=TEXT ...]\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int status = 0;
    {
        const rachomat::KeptAside aside;
        status = rachomat::run(args);
    }
    CoUninitialize();
    return status;
}
