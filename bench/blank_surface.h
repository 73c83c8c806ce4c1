#pragma once

#include <optional>
#include <string>

#include "frontend/frontend.h"

namespace rachomat::bench {

// A window that keeps only the last text it was given, as a real one shows only the last.
struct BlankSurface : Surface {
    void render(const Screen& screen, const Screen*) override { display = screen.display; }
    void announce(const std::string& text) override { heard = text; }
    void beep() override {}
    void showNotice(const std::string&) override {}
    void hideNotice(const std::string& /*text*/) override {}
    void setClipboardText(const std::string&) override {}
    std::string clipboardText() override { return {}; }
    Answer messageBox(const std::string&, Buttons, Icon, const std::string&) override {
        return Answer::Ok;
    }
    std::optional<std::string> chooseTapeFile() override { return std::nullopt; }
    std::string display;
    std::string heard;
};

}  // namespace rachomat::bench
