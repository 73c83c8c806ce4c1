#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/form1.h"
#include "tests/key_names.h"
#include "window/layout.h"
#include "window/recording_window.h"

namespace rachomat::test {

// The controls of a key sequence written as keyNames() reads it.
inline std::vector<Control> keysOf(const std::string& sequence) {
    std::vector<Control> keys;
    for (const std::string& name : keyNames(sequence)) {
        if (const auto control = controlByName(name)) {
            keys.push_back(*control);
        } else {
            ADD_FAILURE() << "unknown key in test table: " << name;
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
