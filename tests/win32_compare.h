#pragma once

#include <windows.h>
// after windows.h
#include <gtest/gtest.h>

#include "frontend/layout.h"
#include "frontend/recording_window.h"

namespace rachomat::test {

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
