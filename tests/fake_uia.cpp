// A stand-in for the system's UI Automation module with the two functions the window's
// announcer looks up, which keeps what it was asked for: the announcer's real code is run
// against it where the system's module lacks the notification event (Wine).
#include "tests/fake_uia.h"

#include <oleauto.h>
#include <unknwn.h>

namespace {

FakeUiaLog theLog{};

// The provider of a window's element: counts the references the caller holds.
class Provider : public IUnknown {
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        if (id != IID_IUnknown) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(++theLog.providerReferences);
    }
    ULONG STDMETHODCALLTYPE Release() override {
        return static_cast<ULONG>(--theLog.providerReferences);
    }
};

Provider theProvider;

// At most `capacity - 1` characters of a BSTR, and its length as its prefix gives it.
unsigned copy(BSTR text, wchar_t* to, unsigned capacity) {
    const unsigned length = text == nullptr ? 0 : SysStringLen(text);
    unsigned i = 0;
    for (; i < length && i + 1 < capacity; ++i) to[i] = text[i];
    to[i] = L'\0';
    return length;
}

}  // namespace

extern "C" __declspec(dllexport) FakeUiaLog* WINAPI fakeUiaLog() {
    return &theLog;
}

extern "C" __declspec(dllexport) HRESULT WINAPI
    UiaHostProviderFromHwnd(HWND window, IUnknown** provider) {
    ++theLog.hostProviderCalls;
    theLog.hostWindow = window;
    if (provider == nullptr)
        return E_INVALIDARG;
    if (theLog.failHostProvider) {
        *provider = nullptr;
        return E_FAIL;
    }
    theProvider.AddRef();
    *provider = &theProvider;
    return S_OK;
}

extern "C" __declspec(dllexport) HRESULT WINAPI
    UiaRaiseNotificationEvent(IUnknown* provider, int kind, int processing, BSTR displayString,
                              BSTR activityId) {
    ++theLog.notifications;
    theLog.ownProvider = provider == &theProvider;
    theLog.kind = kind;
    theLog.processing = processing;
    theLog.textLength = copy(displayString, theLog.text, 256);
    theLog.activityLength = copy(activityId, theLog.activity, 64);
    return S_OK;
}
