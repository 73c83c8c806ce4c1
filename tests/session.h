#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/form1.h"
#include "window/layout.h"
#include "window/recording_window.h"

namespace rachomat::test {

// Short names for keys in test tables: a number ("25", "0.5") is typed key by key, "." alone is
// the decimal point key, operators and functions by their captions; anything else is a control
// name.
inline std::vector<Control> keysOf(const std::string& sequence) {
    static const std::vector<std::pair<std::string, Control>> aliases = {
        {".", Control::przecinek},
        {"+/-", Control::znak},
        {"CE", Control::przyciskce},
        {"+", Control::dodaj},
        {"-", Control::minus},
        {"*", Control::mnoz},
        {"/", Control::dziel},
        {"=", Control::rownasie},
        {"%", Control::procent},
        {"x2", Control::przycisksqrt},
        {"x3", Control::przyciskx3},
        {"sqr", Control::przycisksqr},
        {"log", Control::przycisklog},
        {"sin", Control::przycisksinus},
        {"cos", Control::przyciskcosinus},
        {"tg", Control::przycisktg},
        {"ctg", Control::przyciskctg},
        {"ZATW", Control::zatwierdz},
    };
    std::vector<Control> keys;
    std::istringstream in(sequence);
    for (std::string token; in >> token;) {
        if (token.find_first_not_of("0123456789.") == std::string::npos && token != ".") {
            for (char d : token) {
                keys.push_back(d == '.' ? Control::przecinek
                                        : *controlByName(std::string("przycisk") + d));
            }
            continue;
        }
        bool found = false;
        for (const auto& [alias, control] : aliases) {
            if (token == alias) {
                keys.push_back(control);
                found = true;
            }
        }
        if (!found) {
            const auto control = controlByName(token);
            if (control) {
                keys.push_back(*control);
            } else {
                ADD_FAILURE() << "unknown key in test table: " << token;
            }
        }
    }
    return keys;
}

// A calculator behind a recording window, loaded and ready for clicks.
struct Session {
    explicit Session(std::string separator = ".") : form(window, std::move(separator)) {
        form.Form_Load();
    }

    Session& press(const std::string& sequence) {
        for (Control key : keysOf(sequence)) window.press(form, key);
        return *this;
    }

    std::string panel(int n) const { return window.panels[static_cast<std::size_t>(n - 1)]; }

    std::vector<std::string> boxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : window.boxes) texts.push_back(box.text);
        return texts;
    }

    RecordingWindow window;
    Form1 form;
};

}  // namespace rachomat::test
