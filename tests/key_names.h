#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace rachomat::test {

// The keyboard's Delete key among the names keyNames() gives: it presses no control. The replay
// tool reads the same word as its Delete item; a test that clicks controls presses the key.
inline constexpr const char* kDeleteKey = "delete";

// Short names for keys in test tables, turned into control names: a number ("25", "0.5") is
// typed key by key, "." alone is the decimal point key, operators and functions go by their
// captions, "tape" checks "Zapis do pliku" and chooses the tape file, "Del" is the Delete key
// (kDeleteKey); any other word is a control name and is passed on as it stands.
inline std::vector<std::string> keyNames(const std::string& sequence) {
    static const std::vector<std::pair<std::string, std::vector<std::string>>> aliases = {
        {".", {"przecinek"}},
        {"+/-", {"znak"}},
        {"CE", {"przyciskce"}},
        {"+", {"dodaj"}},
        {"-", {"minus"}},
        {"*", {"mnoz"}},
        {"/", {"dziel"}},
        {"=", {"rownasie"}},
        {"%", {"procent"}},
        {"x2", {"przycisksqrt"}},
        {"x3", {"przyciskx3"}},
        {"sqr", {"przycisksqr"}},
        {"log", {"przycisklog"}},
        {"sin", {"przycisksinus"}},
        {"cos", {"przyciskcosinus"}},
        {"tg", {"przycisktg"}},
        {"ctg", {"przyciskctg"}},
        {"ZATW", {"zatwierdz"}},
        {"tape", {"Check1", "Command1"}},
        {"Del", {kDeleteKey}},
    };
    std::vector<std::string> names;
    std::istringstream in(sequence);
    for (std::string token; in >> token;) {
        if (token.find_first_not_of("0123456789.") == std::string::npos && token != ".") {
            for (char d : token)
                names.push_back(d == '.' ? "przecinek" : std::string("przycisk") + d);
            continue;
        }
        bool found = false;
        for (const auto& [alias, expansion] : aliases) {
            if (token == alias) {
                names.insert(names.end(), expansion.begin(), expansion.end());
                found = true;
            }
        }
        if (!found)
            names.push_back(token);
    }
    return names;
}

}  // namespace rachomat::test
