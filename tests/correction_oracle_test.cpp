// Check and correct against its definition, on random sessions: a session S followed by a
// correction of row k to X must leave the calculator exactly as S keyed from the start with X
// typed in place of the keys of row k's amount; a deletion as S without those keys and the key
// after them; an insertion as S with X and its sign key typed before them. Both sides are scripts
// of the replay tool run in this process, so a failing one can be run again with rachomat-replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/inspection.h"
#include "frontend/presentation.h"
#include "tape/tape_table.h"
#include "tools/replay_session.h"

namespace rachomat {
namespace {

constexpr std::uint32_t kSeed = 20261214;  // session n is made from kSeed + n
constexpr int kSessions = 1000;
constexpr int kReportedSessions = 5;  // failing sessions told in full; the rest only counted

constexpr LocalTime kScriptTime{2026, 12, 14, 9, 5};
constexpr const char* kNotCorrected = "Korekta nie została wprowadzona";

using Script = std::vector<std::string>;

std::string scriptText(const Script& script) {
    std::string text;
    for (const std::string& item : script) text += item + "\n";
    return text;
}

// What the two sides must share: the display, the panels, the memory, the grand total with its
// count, the count of items, and every row (its amount as the pane shows it and in full, its
// mark, count and note; not its time, nor what a corrected row was).
struct State {
    std::string display;
    std::array<std::string, kPanelCount> panels;
    std::string memory;
    std::string grandTotal;
    std::uint32_t grandTotalCount = 0;
    std::uint32_t items = 0;
    std::vector<std::string> rows;

    bool operator==(const State&) const = default;
};

std::string rowText(const PaperRow& row, const Formats& formats, const std::string& note) {
    std::string text = amountCell(row, formats);
    if (row.amount)
        text += " (" + formats.pointText(*row.amount) + ")";
    text += " " + signCell(row);
    if (!note.empty())
        text += " / " + note;
    return text;
}

State stateOf(ReplaySession& run) {
    const Screen& screen = run.front().screen();
    const Formats formats = screenFormats(screen);
    State state{screen.display,
                screen.panels,
                screen.memory,
                grandTotalText(screen),
                screen.grandTotalCount,
                screen.items,
                {}};
    const TapeRows& rows = run.front().tapeRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        state.rows.push_back(rowText(rows[i], formats, rows.note(i)));
    return state;
}

std::string describe(const State& s) {
    std::ostringstream out;
    out << "display \"" << s.display << "\", panels";
    for (const std::string& p : s.panels) out << " \"" << p << "\"";
    out << ", memory \"" << s.memory << "\", GT \"" << s.grandTotal << "\" n=" << s.grandTotalCount
        << ", items " << s.items << ", rows:";
    for (std::size_t i = 0; i < s.rows.size(); ++i) out << "\n    " << i + 1 << ": " << s.rows[i];
    return out.str();
}

// The rows whose `was` is set, by number from 1, with it.
std::vector<std::string> correctedRows(ReplaySession& run) {
    const TapeRows& rows = run.front().tapeRows();
    const Formats formats = screenFormats(run.front().screen());
    std::vector<std::string> marked;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (const auto was = rows[i].was)
            marked.push_back(std::to_string(i + 1) + " was " + formats.pointText(*was));
    }
    return marked;
}

// One item run: a line the replay tool does not understand is a fault of this test.
void runItem(ReplaySession& run, const std::string& item) {
    std::string why;
    if (!run.item(item, nullptr, why))
        ADD_FAILURE() << "script item not understood: " << item << ": " << why;
}

// A script run from the start: the state it ends in, which of its items showed a box, and the
// rows before each item and the rows it made.
struct Ran {
    State state;
    std::vector<bool> boxed;
    std::vector<std::string> boxes;  // the text of each item's box ("" for none)
    std::vector<std::size_t> rowsBefore;
    std::vector<std::size_t> rowsMade;
    bool lostRecall = false;  // a recall of a row the other side does not have
};

// The row number, on the side being run, of the row `number` of the original session: made by
// the same item of it, which made as many rows on both sides; or nothing.
std::optional<std::size_t> sameRow(std::size_t number, const Ran& original, const Ran& ran,
                                   const std::vector<std::optional<std::size_t>>& from) {
    for (std::size_t i = 0; i < original.rowsBefore.size(); ++i) {
        const std::size_t first = original.rowsBefore[i];
        if (number <= first || number > first + original.rowsMade[i])
            continue;
        for (std::size_t j = 0; j < ran.rowsMade.size(); ++j) {
            if (from[j] == i && ran.rowsMade[j] == original.rowsMade[i])
                return ran.rowsBefore[j] + (number - first);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// With `original` and `from`, the script is the other side of an edit of it: a recall names the
// row it named in the original session by that row's number here (the rows before it may be more
// or fewer), as a person would find the same row on the tape.
Ran runScript(ReplaySession& run, Script& script, const Ran* original = nullptr,
              const std::vector<std::optional<std::size_t>>* from = nullptr) {
    Ran ran;
    for (std::string& item : script) {
        if (original != nullptr && item.starts_with("recall ")) {
            const auto row = sameRow(std::stoul(item.substr(7)), *original, ran, *from);
            if (row)
                item = "recall " + std::to_string(*row);
            else
                ran.lostRecall = true;
        }
        const std::size_t before = run.window().boxes.size();
        const std::size_t rows = run.front().tapeRows().size();
        runItem(run, item);
        const bool boxed = run.window().boxes.size() > before;
        ran.boxed.push_back(boxed);
        ran.boxes.push_back(boxed ? run.window().boxes[before].text : "");
        ran.rowsBefore.push_back(rows);
        ran.rowsMade.push_back(run.front().tapeRows().size() - rows);
    }
    ran.state = stateOf(run);
    return ran;
}

ReplayOptions options() {
    ReplayOptions o;
    o.now = kScriptTime;
    return o;
}

// A typed number of a session as the tape took it: the row made of it (from 0), the items that
// typed it, the item after them that took it, and whether a number was being typed when its
// first item came (a paste or a recall over digits typed after a key that left them there, such
// as MC).
struct Keyed {
    std::size_t row = 0;
    std::vector<std::size_t> items;
    std::size_t takenBy = 0;
    bool overTyping = false;
};

bool isDigitItem(const std::string& item) {
    return item.size() == 9 && item.starts_with("przycisk") && item[8] >= '0' && item[8] <= '9';
}

// The random session: each item chosen as the calculator stands, run at once, and the numbers
// typed followed to the rows that took them.
class Session {
  public:
    explicit Session(std::uint32_t seed) : rng_(seed), run_(options()) {}

    void make() {
        // The settings first, then the keys.
        item(pick<std::string>({"decimals F", "decimals F", "decimals 0", "decimals 2",
                                "decimals 4", "decimals A", "decimals A"}));
        if (chance(30))
            item(pick<std::string>({"rounding up", "rounding down", "rounding 5/4"}));
        if (chance(30))
            item(pick<std::string>({"vat-rate 8", "vat-rate 5", "vat-rate 23"}));
        if (chance(40))
            item("logic adding");
        const int length = uniform(12, 40);
        while (static_cast<int>(script_.size()) < length) next();
    }

    const Script& script() const { return script_; }
    const std::vector<Keyed>& keyed() const { return keyed_; }
    const std::vector<std::string>& problems() const { return problems_; }

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool chance(int percent) { return uniform(1, 100) <= percent; }
    template <typename T>
    T pick(std::initializer_list<T> choices) {
        return *(choices.begin() + uniform(0, static_cast<int>(choices.size()) - 1));
    }

    // An amount of at most 6 digits before the point and 4 after it, without trailing zeros
    // after the point: its text ("19.99", "-5", "0.05").
    std::string amount(bool mayBeNegative) {
        if (chance(6))
            return "0";
        const int largest = pick({9, 99, 999, 9999, 999999});
        const std::string whole = std::to_string(uniform(0, largest));
        std::string decimals;
        const int places = uniform(0, 4);
        for (int i = chance(60) ? places : 0; i > 0; --i)
            decimals += static_cast<char>('0' + uniform(0, 9));
        while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
        std::string text = whole + (decimals.empty() ? "" : "." + decimals);
        if (mayBeNegative && chance(25) && text != "0")
            text = "-" + text;
        return text;
    }

  private:
    void next() {
        const int roll = uniform(1, 100);
        if (roll <= 34) {
            number();
        } else if (roll <= 58) {
            item(pick<std::string>({"dodaj", "dodaj", "dodaj", "minus", "minus", "mnoz", "dziel",
                                    "rownasie", "rownasie", "procent"}));
        } else if (roll <= 62) {
            item(pick<std::string>({"przycisksqrt", "przyciskx3", "przycisksqr", "ln",
                                    "przycisklog", "przycisksinus", "przyciskcosinus", "przycisktg",
                                    "przyciskctg"}));
        } else if (roll <= 67) {
            item(pick<std::string>({"Check2", "zatwierdz", "zatwierdz", "zatwierdz", "srednia",
                                    "mediana", "wariancja", "odchylenie"}));
        } else if (roll <= 72) {
            item(pick<std::string>({"memory-store", "memory-add", "memory-add", "memory-subtract",
                                    "memory-recall", "memory-clear"}));
        } else if (roll <= 75) {
            item(pick<std::string>({"grand-total", "grand-total", "grand-total-clear"}));
        } else if (roll <= 78) {
            item(pick<std::string>({"add-vat", "remove-vat"}));
        } else if (roll <= 81) {
            item("subtotal");
        } else if (roll <= 86) {
            item(pick<std::string>(
                {"znak", "backspace", "przyciskce", "delete", "przecinek", "przycisk0"}));
        } else if (roll <= 89) {
            const std::size_t rows = run_.front().tapeRows().size();
            if (rows > 0)
                item("recall " + std::to_string(uniform(1, static_cast<int>(rows))));
        } else if (roll <= 92) {
            item("paste " + pick<std::string>({amount(true), "12,50", "1 234,56", "(45,00)", "0,5",
                                               "abc", "-7", "3E2"}));
        } else if (roll <= 98) {
            item(pick<std::string>({"decimals F", "decimals 0", "decimals 1", "decimals 2",
                                    "decimals 3", "decimals 4", "decimals A", "rounding 5/4",
                                    "rounding up", "rounding down", "vat-rate 23", "vat-rate 8",
                                    "vat-rate 5", "logic calculator", "logic adding"}));
        } else {
            item("copy");
        }
    }

    // A number typed as a person types one: digits, maybe a point and decimals, maybe the sign
    // key, now and then a digit taken back.
    void number() {
        const int digits = uniform(1, 6);
        for (int i = 0; i < digits; ++i) item("przycisk" + std::to_string(uniform(0, 9)));
        if (chance(35)) {
            item("przecinek");
            for (int i = uniform(0, 4); i > 0; --i)
                item("przycisk" + std::to_string(uniform(0, 9)));
        }
        if (chance(8))
            item("backspace");
        if (chance(12))
            item("znak");
    }

    // An item run, and the typed number it begins, goes on with, ends, or hands to a row.
    void item(const std::string& text) {
        const Engine& engine = run_.front().engine();
        const Entry::State before = entryOf(engine).state();
        const std::size_t rowsBefore = run_.front().tapeRows().size();
        const std::size_t boxesBefore = run_.window().boxes.size();
        runItem(run_, text);
        const std::size_t index = script_.size();
        script_.push_back(text);
        boxed_.push_back(run_.window().boxes.size() > boxesBefore);
        if (run_.ignored())
            return;  // as if not pressed
        const Entry::State after = entryOf(engine).state();
        const std::size_t rowsAfter = run_.front().tapeRows().size();

        if (isDigitItem(text) || text == "przecinek") {
            if (before.startsNew) {
                typing_ = Keyed{0, {index}, 0, false};
            } else if (typing_) {
                typing_->items.push_back(index);
            }
            return;
        }
        // The sign key and Backspace go with the number being typed, even one taken back to its
        // last digit: the zero left is what the next key takes.
        if (text == "znak" || text == "backspace") {
            if (typing_)
                typing_->items.push_back(index);
            return;
        }
        // A paste or a recall puts a number of its own in place of the one typed, pasted or
        // recalled before it, whose keys then go with it: an amount's keys begin where a new
        // number began. (A recall of a row without an amount puts none.)
        if (text.starts_with("paste ") || text.starts_with("recall ")) {
            if (after.version == before.version)
                return;
            if (typing_)
                typing_->items.push_back(index);
            else
                typing_ = Keyed{0, {index}, 0, !before.startsNew};
            return;
        }
        if (text == "delete" || text == "przyciskce") {
            typing_.reset();
            return;
        }
        // Any other key: one that made a correctable row took the number being typed; one that
        // left the number shown as it was (a setting, a copy, MC) leaves it being typed.
        std::vector<std::size_t> correctable;
        for (std::size_t row = rowsBefore; row < rowsAfter; ++row) {
            if (engine.correctable(row))
                correctable.push_back(row);
        }
        if (correctable.empty() && after.version == before.version &&
            after.startsNew == before.startsNew && after.newNumber == before.newNumber &&
            !boxed_.back())
            return;
        if (typing_ && !correctable.empty()) {
            typing_->row = correctable.front();
            typing_->takenBy = index;
            keyed_.push_back(*typing_);
        }
        if (correctable.size() > 1 || (!typing_ && !correctable.empty())) {
            std::string rows;
            for (const std::size_t row : correctable) rows += " " + std::to_string(row + 1);
            problems_.push_back("item " + std::to_string(index + 1) + " (" + text +
                                ") made correctable rows" + rows +
                                (typing_ ? "" : " with no number typed before it"));
        }
        typing_.reset();
    }

    std::mt19937 rng_;
    ReplaySession run_;
    Script script_;
    std::vector<bool> boxed_;
    std::vector<Keyed> keyed_;
    std::optional<Keyed> typing_;
    std::vector<std::string> problems_;
};

// The keys that type an amount as the engine types a corrected one: its digits, the point and
// its decimals, then the sign key for a negative one; after a clearing of the number being
// typed where one was.
Script typedKeys(const std::string& amount, bool overTyping) {
    Script keys;
    if (overTyping)
        keys.push_back("delete");
    const bool negative = amount.starts_with("-");
    const std::string digits = negative ? amount.substr(1) : amount;
    for (const char c : digits)
        keys.push_back(c == '.' ? "przecinek" : std::string("przycisk") + c);
    if (digits.find('.') == std::string::npos)
        keys.push_back("przecinek");
    if (negative)
        keys.push_back("znak");
    return keys;
}

// The other side: the session's items, some left out, some typed in; each with the item of the
// session it is (none for one typed in), so that their boxes can be set side by side.
struct Edited {
    Script script;
    std::vector<std::optional<std::size_t>> from;
};

Edited edited(const Script& session, const Keyed& keyed, const Script& typedIn, bool dropKeys,
              bool dropTaker) {
    Edited e;
    const std::size_t first = keyed.items.front();
    for (std::size_t i = 0; i < session.size(); ++i) {
        if (i == first) {
            for (const std::string& key : typedIn) {
                e.script.push_back(key);
                e.from.emplace_back();
            }
        }
        const bool dropped = (dropKeys && std::find(keyed.items.begin(), keyed.items.end(), i) !=
                                              keyed.items.end()) ||
                             (dropTaker && i == keyed.takenBy);
        if (dropped)
            continue;
        // GT pressed right after GT clears the total; a GT that showed it in the session still
        // shows it when the keys between the two are taken out, as the engine keeps the commands
        // the keys ran: a copy between them says so.
        if (session[i] == "grand-total" && !e.script.empty() && e.script.back() == "grand-total" &&
            e.from.back() && *e.from.back() + 1 != i) {
            e.script.push_back("copy");
            e.from.emplace_back();
        }
        e.script.push_back(session[i]);
        e.from.emplace_back(i);
    }
    return e;
}

enum class Kind { Correct, Delete, Insert };
enum class Verdict { Agreed, Refused, Disagreed, Skipped };

class Oracle {
  public:
    // The edit of one session, checked: Verdict::Disagreed adds the failure.
    Verdict check(std::uint32_t seed, Session& session, Kind kind, const Keyed& keyed,
                  const std::string& amount, const std::string& sign) {
        const Script& s = session.script();
        const std::size_t k = keyed.row + 1;
        std::string edit;
        Edited other;
        switch (kind) {
            case Kind::Correct:
                edit = "correct " + std::to_string(k) + " " + amount;
                other = edited(s, keyed, typedKeys(amount, keyed.overTyping), true, false);
                break;
            case Kind::Delete:
                edit = "delete-row " + std::to_string(k);
                other = edited(s, keyed, {}, true, true);
                break;
            case Kind::Insert: {
                edit = "insert-row " + std::to_string(k) + " " + amount + " " + sign;
                Script keys = typedKeys(amount, keyed.overTyping);
                keys.push_back(sign == "+" ? "dodaj" : "minus");
                other = edited(s, keyed, keys, false, false);
                break;
            }
        }
        std::ostringstream why;

        // The session, then the edit.
        ReplaySession run(options());
        Script sessionKeys = s;
        const Ran original = runScript(run, sessionKeys);
        const PaperRow editedRow = run.front().tapeRows()[keyed.row];
        if (!run.front().engine().correctable(keyed.row))
            why << "row " << k << " is no longer correctable at the end of the session\n";
        const std::size_t boxesBefore = run.window().boxes.size();
        runItem(run, edit);
        const bool ignored = run.ignored();
        std::vector<std::string> shown;
        for (std::size_t i = boxesBefore; i < run.window().boxes.size(); ++i)
            shown.push_back(run.window().boxes[i].text);
        const bool refused = shown.size() == 1 && shown[0].find(kNotCorrected) != std::string::npos;
        const State after = stateOf(run);

        // The same keys typed from the start.
        ReplaySession direct(options());
        const Ran expected = runScript(direct, other.script, &original, &other.from);
        // A recall of a row the edit took away: not a session this check can state again.
        if (expected.lostRecall)
            return Verdict::Skipped;
        std::optional<std::size_t> newlyRefused;  // the first item refused there and not in S
        for (std::size_t i = 0; i < other.script.size() && !newlyRefused; ++i) {
            if (expected.boxed[i] && (!other.from[i] || !original.boxed[*other.from[i]]))
                newlyRefused = i;
        }

        if (ignored)
            why << "the edit was ignored\n";
        if (newlyRefused) {
            const std::string& text = expected.boxes[*newlyRefused];
            if (!refused) {
                why << "a later key fails (item " << *newlyRefused + 1 << " of the keys typed, "
                    << other.script[*newlyRefused] << ": " << text
                    << "), but the edit was not refused\n";
            } else if (!shown[0].starts_with(text + "\r")) {
                why << "refused with \"" << shown[0] << "\", not the text of the key that fails: \""
                    << text << "\"\n";
            }
            if (after != original.state) {
                why << "a refused edit changed the calculator\n  before: "
                    << describe(original.state) << "\n  after: " << describe(after) << "\n";
            }
            if (!correctedRows(run).empty())
                why << "a refused edit marked rows corrected\n";
        } else {
            if (!shown.empty()) {
                why << "boxes shown by the edit:";
                for (const std::string& text : shown) why << " \"" << text << "\"";
                why << "\n";
            }
            if (after != expected.state) {
                why << "not the same as the keys typed from the start\n  edited: "
                    << describe(after) << "\n  typed: " << describe(expected.state) << "\n";
            }
            std::vector<std::string> marked;
            if (kind == Kind::Correct && editedRow.amount) {
                const Formats formats = screenFormats(run.front().screen());
                marked.push_back(std::to_string(k) + " was " +
                                 formats.pointText(*editedRow.amount));
                const PaperRow now = run.front().tapeRows()[keyed.row];
                if (!now.amount || !(*now.amount == Decimal::parse(amount)))
                    why << "row " << k << " does not hold " << amount << " after the correction\n";
            }
            if (correctedRows(run) != marked)
                why << "rows marked corrected: " << testing::PrintToString(correctedRows(run))
                    << ", not " << testing::PrintToString(marked) << "\n";
            // Undo brings back the session as it was; redo the edit.
            runItem(run, "undo");
            if (stateOf(run) != original.state || !correctedRows(run).empty())
                why << "undo did not bring back the session\n  undone: " << describe(stateOf(run))
                    << "\n  session: " << describe(original.state) << "\n";
            runItem(run, "redo");
            if (stateOf(run) != after || correctedRows(run) != marked)
                why << "redo did not make the edit again\n  redone: " << describe(stateOf(run))
                    << "\n  edited: " << describe(after) << "\n";
        }
        if (why.str().empty())
            return newlyRefused ? Verdict::Refused : Verdict::Agreed;
        ++failures_;
        if (failures_ <= kReportedSessions) {
            ADD_FAILURE() << "seed " << seed << ": " << why.str()
                          << (keyed.overTyping ? "(row " + std::to_string(k) +
                                                     "'s amount was pasted or recalled over a "
                                                     "number being typed)\n"
                                               : "")
                          << "--- script (rachomat-replay "
                          << "--now \"2026-12-14 09:05\"):\n"
                          << scriptText(s) << edit << "\n--- the same keyed from the start:\n"
                          << scriptText(other.script);
        }
        return Verdict::Disagreed;
    }

    int failures() const { return failures_; }

  private:
    int failures_ = 0;
};

TEST(CorrectionOracle, EditsOfRandomSessionsAreTheKeysTypedAgain) {
    Oracle oracle;
    int checked[3] = {0, 0, 0};
    int refused = 0;
    int skipped = 0;
    int problems = 0;
    for (int n = 0; n < kSessions; ++n) {
        const std::uint32_t seed = kSeed + static_cast<std::uint32_t>(n);
        Session session(seed);
        session.make();
        for (const std::string& problem : session.problems()) {
            if (++problems <= kReportedSessions) {
                ADD_FAILURE() << "seed " << seed << ": " << problem << "\n--- script:\n"
                              << scriptText(session.script());
            }
        }
        // Each edit on a row of a typed number chosen at random, the amount after it.
        const auto edit = [&](Kind kind, const std::vector<Keyed>& choices) {
            const Keyed& keyed = choices[static_cast<std::size_t>(
                session.uniform(0, static_cast<int>(choices.size()) - 1))];
            const std::string amount =
                kind == Kind::Delete ? "" : session.amount(kind == Kind::Correct);
            const std::string sign = session.chance(50) ? "+" : "-";
            const Verdict verdict = oracle.check(seed, session, kind, keyed, amount, sign);
            if (verdict == Verdict::Skipped)
                ++skipped;
            else
                ++checked[static_cast<int>(kind)];
            if (verdict == Verdict::Refused)
                ++refused;
        };
        if (session.keyed().empty())
            continue;
        edit(Kind::Correct, session.keyed());
        edit(Kind::Delete, session.keyed());
        edit(Kind::Insert, session.keyed());
    }
    std::cout << "[ oracle   ] " << checked[0] << " corrections, " << checked[1] << " deletions, "
              << checked[2] << " insertions checked; " << refused << " refused as a later key "
              << "would fail; " << skipped << " skipped (a recall of a row the edit took away)\n";
    EXPECT_EQ(oracle.failures(), 0)
        << "edits that disagreed (the first " << kReportedSessions << " told above)";
    EXPECT_EQ(problems, 0) << "correctable rows that no typed number made";
    // The sessions must reach what they are for: most of them with rows to edit.
    EXPECT_GT(checked[0], kSessions / 2);
    EXPECT_GT(checked[1], kSessions / 2);
    EXPECT_GT(checked[2], kSessions / 2);
}

}  // namespace
}  // namespace rachomat
