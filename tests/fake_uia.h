#pragma once

#include <windows.h>

// What the stand-in UI Automation module (tests/fake_uia.cpp) was asked to do, read by a test
// through its export fakeUiaLog.
struct FakeUiaLog {
    bool failHostProvider;  // set by a test: UiaHostProviderFromHwnd fails
    int hostProviderCalls;
    HWND hostWindow;
    int notifications;
    bool ownProvider;  // the provider raised on was the one UiaHostProviderFromHwnd gave
    int kind;
    int processing;
    wchar_t text[256];
    unsigned textLength;  // as the BSTR's length prefix says
    wchar_t activity[64];
    unsigned activityLength;
    long providerReferences;  // held by the caller: 0 once it has released what it was given
};

using FakeUiaLogFunction = FakeUiaLog*(WINAPI*)();
