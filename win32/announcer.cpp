#include "win32/announcer.h"

#include <oleauto.h>
#include <unknwn.h>

#include "system/windows_text.h"

namespace rachomat {
namespace {

// Declared here because the toolchain's headers may lack them. The provider is an
// IRawElementProviderSimple, which is an IUnknown; the two enumerations are passed as ints.
using RaiseNotification = HRESULT(WINAPI*)(IUnknown* provider, int kind, int processing,
                                           BSTR displayString, BSTR activityId);
using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND window, IUnknown** provider);

constexpr int kNotificationActionCompleted = 2;    // NotificationKind_ActionCompleted
constexpr int kProcessingImportantMostRecent = 1;  // NotificationProcessing_ImportantMostRecent

// A function of the module as the type it has; through void (*)(), which any function pointer
// may be cast from and to without a warning.
template <typename Function>
Function lookUp(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// A BSTR for the length of a call: UI Automation may marshal the strings to another process,
// which reads their length from in front of them.
class Bstr {
  public:
    explicit Bstr(const std::wstring& text)
        : text_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    ~Bstr() { SysFreeString(text_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR get() const { return text_; }

  private:
    BSTR text_;
};

}  // namespace

Announcer uiaAnnouncer(const wchar_t* module) {
    // Only the system's copy of the module: never one planted beside the program.
    HMODULE library = LoadLibraryExW(module, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (library == nullptr)
        return {};
    const auto raise = lookUp<RaiseNotification>(library, "UiaRaiseNotificationEvent");
    const auto hostProvider = lookUp<HostProviderFromHwnd>(library, "UiaHostProviderFromHwnd");
    if (raise == nullptr || hostProvider == nullptr) {
        FreeLibrary(library);
        return {};
    }
    // The module stays loaded for the rest of the program: copies of the announcer may be
    // kept anywhere.
    return [raise, hostProvider](HWND window, const std::string& text) {
        IUnknown* provider = nullptr;
        if (FAILED(hostProvider(window, &provider)) || provider == nullptr)
            return;
        const Bstr said(wide(text));
        const Bstr activity(kAnnouncementActivity);
        if (said.get() != nullptr && activity.get() != nullptr) {
            raise(provider, kNotificationActionCompleted, kProcessingImportantMostRecent,
                  said.get(), activity.get());
        }
        provider->Release();
    };
}

Announcer systemAnnouncer() {
    return [](HWND window, const std::string& text) {
        static const Announcer uia = uiaAnnouncer();
        if (uia)
            uia(window, text);
    };
}

}  // namespace rachomat
