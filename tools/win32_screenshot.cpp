// Starts the Windows calculator (the program named first), clicks the controls named after the
// output file, and saves the window with its frame as a PNG (Windows Imaging Component).
// scripts/windows.sh screenshots runs it under Wine on Xvfb.
#include <windows.h>
// after windows.h
#include <wincodec.h>

#include <cstdio>
#include <string>

#include "frontend/controls.h"
#include "system/windows_text.h"
#include "win32/win32_window.h"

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

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: rachomat-screenshot RACHOMAT.exe OUTPUT.png [CONTROL...]\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring command = L"\"" + rachomat::wide(argv[1]) + L"\"";
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "rachomat-screenshot: cannot start %s\n", argv[1]);
        return 1;
    }
    WaitForInputIdle(process.hProcess, 20000);
    HWND main = nullptr;
    for (int i = 0; i < 200 && main == nullptr; ++i) {
        main = FindWindowW(rachomat::kWindowClass, nullptr);
        Sleep(50);
    }
    int status = 1;
    if (main != nullptr) {
        SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
        for (int i = 3; i < argc; ++i) {
            const auto control = rachomat::controlByName(argv[i]);
            if (control) {
                SendMessageW(
                    GetDlgItem(main, rachomat::kFirstControlId + static_cast<int>(*control)),
                    BM_CLICK, 0, 0);
            }
        }
        Sleep(1500);
        RECT r{};
        GetWindowRect(main, &r);
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right - r.left, r.bottom - r.top);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
        SelectObject(memory, old);
        status = savePng(bitmap, rachomat::wide(argv[2])) ? 0 : 1;
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    }
    TerminateProcess(process.hProcess, 0);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CoUninitialize();
    return status;
}
