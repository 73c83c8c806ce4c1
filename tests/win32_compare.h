#pragma once

#include <windows.h>
// after windows.h
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "frontend/layout.h"
#include "frontend/recording_window.h"
#include "tests/temp_dir.h"

namespace rachomat::test {

// The system's place for the session (LOCALAPPDATA, which programs started from here inherit) in
// a fresh folder while this lives: the session, its lock and the days kept beside it are the
// test's alone, and gone after it. The place of before comes back at the end.
class SessionFolder {
  public:
    SessionFolder() {
        if (const wchar_t* before = _wgetenv(L"LOCALAPPDATA"))
            before_ = before;
        set(folder_.path().wstring());
    }
    ~SessionFolder() { set(before_); }
    SessionFolder(const SessionFolder&) = delete;
    SessionFolder& operator=(const SessionFolder&) = delete;

  private:
    // Both the C library's copy, which the calculator reads, and the system's, which a program
    // started from here is given; empty removes it.
    static void set(const std::wstring& value) {
        _wputenv((L"LOCALAPPDATA=" + value).c_str());
        SetEnvironmentVariableW(L"LOCALAPPDATA", value.empty() ? nullptr : value.c_str());
    }

    TempDir folder_;
    std::wstring before_;
};

// Every control of the Windows window enabled or not, and every check box checked or not, as
// the recording window has them. `handleOf` gives a control's window handle, of this process or
// of another one.
template <typename HandleOf>
void expectControlsAsRecorded(const RecordingWindow& expected, HandleOf&& handleOf) {
    for (const ControlLayout& c : windowLayout()) {
        const HWND hwnd = handleOf(c.id);
        if (hwnd == nullptr)
            continue;
        EXPECT_EQ(IsWindowEnabled(hwnd) != FALSE, expected.isEnabled(c.id)) << c.name();
        if (c.kind == ControlKind::CheckBox) {
            EXPECT_EQ(SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED,
                      expected.checkValue(c.id) == 1)
                << c.name();
        }
    }
}

}  // namespace rachomat::test
