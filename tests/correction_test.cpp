// Check and correct by hand: an amount keyed on the tape put right, deleted, or keyed before
// another, and everything after it computed again as if the keys had been pressed so, for each
// kind of keyed row in both logics; rows that can't be corrected; corrections a later key would
// refuse; undo and redo; notes and the amount a corrected row had.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "frontend/presentation.h"
#include "tests/desk_cases.h"
#include "tests/session.h"
#include "tests/temp_dir.h"

namespace rachomat {
namespace {

using test::Session;

// The rows as the tests write them: "7.99 +", a corrected one with what it was ("19.99 + (było
// 7.99)"), and a note after " / ".
std::vector<std::string> rowsOf(Session& s) {
    const TapeRows& rows = s.front.tapeRows();
    const Formats formats = screenFormats(s.screen());
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PaperRow row = rows[i];
        std::string text = test::shownRow(row, formats);
        if (row.was)
            text += " (było " + formats.plainText(*row.was) + ")";
        if (!rows.note(i).empty())
            text += " / " + rows.note(i);
        shown.push_back(text);
    }
    return shown;
}

// Everything a correction may change, as the screen shows it.
struct Shown {
    std::string display;
    std::array<std::string, 3> panels;  // memory, result, operation
    std::string memory;
    std::string grandTotal;
    std::uint32_t grandTotalCount = 0;
    std::uint32_t items = 0;
    std::vector<std::string> rows;

    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* out) {
    *out << "display \"" << s.display << "\", panels \"" << s.panels[0] << "\" \"" << s.panels[1]
         << "\" \"" << s.panels[2] << "\", memory \"" << s.memory << "\", GT \"" << s.grandTotal
         << "\" n=" << s.grandTotalCount << ", items " << s.items << ", rows "
         << testing::PrintToString(s.rows);
}

Shown shownBy(Session& s) {
    const Screen& screen = s.screen();
    return {screen.display,
            {s.panel(1), s.panel(2), s.panel(3)},
            screen.memory,
            grandTotalText(screen),
            screen.grandTotalCount,
            screen.items,
            rowsOf(s)};
}

enum class Edit { Correct, Delete, Insert };

// An edit of row `row` (from 1, as on screen): a correction to `amount`, a deletion, or `amount`
// keyed with `sign` before it. True when the engine took the command.
bool edit(Session& s, Edit kind, std::size_t row, const char* amount = "0",
          Operation sign = kAddition) {
    const Decimal x = Decimal::parse(amount);
    switch (kind) {
        case Edit::Correct:
            return s.front.run(Command::CorrectRow, RowAmount{row - 1, x});
        case Edit::Delete:
            return s.front.run(Command::DeleteRow, std::size_t{row - 1});
        case Edit::Insert:
            return s.front.run(Command::InsertRow, RowAmount{row - 1, x, sign});
    }
    return false;
}

// A session with its settings (as the replay tool writes them) and its keys pressed.
void key(Session& s, const std::vector<std::string>& settings, const std::string& keys) {
    for (const std::string& setting : settings) ASSERT_TRUE(s.choose(setting)) << setting;
    s.press(keys);
}

const std::vector<std::string> kAdding = {"logic adding"};
const std::vector<std::string> kAddingInGrosze = {"logic adding", "decimals A"};

struct EditCase {
    const char* name;
    std::vector<std::string> settings;
    const char* keys;
    Edit edit;
    std::size_t row;
    const char* amount;
    Operation sign;
    Shown after;
};

// clang-format off
const std::vector<EditCase>& editCases() {
    static const std::vector<EditCase> cases = {
        // An amount of a chain's +.
        {"PlusAmount", {}, "12.5 + 7.99 + 3.2 =", Edit::Correct, 2, "19.99", kAddition,
         {" 35.69", {"0", "35.69", "dodawanie"}, "", "35.69", 1, 0,
          {"12.5 +", "19.99 + (było 7.99)", "3.2 =", "35.69 * n=3"}}},
        {"PlusAmountAdding", kAdding, "12.5 + 7.99 + 3.2 + =", Edit::Correct, 2, "19.99", kAddition,
         {" 35.69", {"35.69", "35.69", "dodawanie"}, "", "35.69", 1, 0,
          {"12.5 +", "19.99 + (było 7.99)", "3.2 +", "35.69 * n=3"}}},
        // The last number of an operation, taken by =.
        {"EqualsOperand", {}, "2 * 3 =", Edit::Correct, 2, "4", kAddition,
         {" 8", {"2", "8", "mnozenie"}, "", "8", 1, 0, {"2 \u00D7", "4 = (było 3)", "8 *"}}},
        {"EqualsOperandAdding", kAdding, "5 * 3 = + =", Edit::Correct, 2, "4", kAddition,
         {" 20", {"20", "20", "dodawanie"}, "", "20", 1, 0,
          {"5 \u00D7", "4 = (było 3)", "20 *", "20 +", "20 * n=1"}}},
        // The rate of %.
        {"PercentRate", {}, "200 + 10 %", Edit::Correct, 2, "15", kAddition,
         {"230", {"200", "230", "procent"}, "", "230", 1, 0,
          {"200 +", "15 % (było 10)", "230 *"}}},
        {"PercentRateAdding", kAdding, "200 + 10 % + =", Edit::Correct, 2, "15", kAddition,
         {" 230", {"230", "230", "dodawanie"}, "", "230", 1, 0,
          {"200 +", "15 % (było 10)", "30 *", "30 +", "230 * n=2"}}},
        // A function's argument: its result, and what took the result, follow.
        {"FunctionArgument", {}, "5 + 9 sqr =", Edit::Correct, 2, "16", kAddition,
         {" 9", {"5", "9", "pierwiastek"}, "", "9", 1, 0,
          {"5 +", "16 sqr (było 9)", "4 =", "4 =", "9 * n=2"}}},
        {"FunctionArgumentAdding", kAdding, "5 + 9 sqr + =", Edit::Correct, 2, "16", kAddition,
         {" 9", {"9", "9", "dodawanie"}, "", "9", 1, 0,
          {"5 +", "16 sqr (było 9)", "4 =", "4 +", "9 * n=2"}}},
        // The memory's keys: the amount typed again shows as typed, with its point.
        {"MemoryAdd", {}, "7 MS 2 M+", Edit::Correct, 2, "5", kAddition,
         {"5.", {"", "", ""}, "12", "", 0, 0, {"7 MS", "5 M+ (było 2)"}}},
        {"MemoryStoreAdding", kAdding, "7 MS 2 M+ 1 M-", Edit::Correct, 1, "4", kAddition,
         {" 1", {"", "", ""}, "5", "", 0, 0, {"4 MS (było 7)", "2 M+", "1 M\u2212"}}},
        {"MemoryAddFinishingAnOperation", {}, "2 + 3 M+", Edit::Correct, 2, "4", kAddition,
         {" 6", {"2", "6", "dodawanie"}, "6", "6", 1, 0,
          {"2 +", "4 = (było 3)", "6 * n=2", "6 M+"}}},
        // VAT: the amount it was taken of.
        {"NetOfAddVat", {}, "100 +VAT", Edit::Correct, 1, "200", kAddition,
         {" 246", {"200", "46", "+VAT 23%"}, "", "", 0, 0,
          {"200 NETTO (było 100)", "46 VAT 23%", "246 BRUTTO"}}},
        {"NetOfAddVatAdding", kAdding, "100 +VAT + =", Edit::Correct, 1, "200", kAddition,
         {" 246", {"246", "246", "dodawanie"}, "", "246", 1, 0,
          {"200 NETTO (było 100)", "46 VAT 23%", "246 BRUTTO", "246 +", "246 * n=1"}}},
        {"GrossOfRemoveVat", {}, "123 -VAT", Edit::Correct, 1, "246", kAddition,
         {" 200", {"246", "46", "-VAT 23%"}, "", "", 0, 0,
          {"246 BRUTTO (było 123)", "46 VAT 23%", "200 NETTO"}}},
        // A number of the statistics' data list: the figure after it follows.
        {"DataListEntry", {}, "Check2 3 ZATW 1 ZATW srednia", Edit::Correct, 1, "5", kAddition,
         {" 3", {" ", "3", "srednia"}, "", "", 0, 0, {"5 Z (było 3)", "1 Z", "3 średnia"}}},
        {"DataListEntryAdding", kAdding, "Check2 3 ZATW 1 ZATW srednia", Edit::Correct, 1, "5",
         kAddition,
         {" 3", {" ", "3", "srednia"}, "", "", 0, 0, {"5 Z (było 3)", "1 Z", "3 średnia"}}},
        // An amount typed in grosze (A) put right as an amount with its point.
        {"AmountInGroszeAdding", kAddingInGrosze, "1000 + 2000 - 500 + =", Edit::Correct, 2, "5",
         kAddition,
         {" 10.00", {"10.00", "10.00", "dodawanie"}, "", "10.00", 1, 0,
          {"10.00 +", "5.00 \u2212 (było 20.00)", "5.00 +", "10.00 * n=3"}}},
        {"AmountInGrosze", {"decimals A"}, "1000 + 2000 =", Edit::Correct, 1, "12.5", kAddition,
         {" 32.50", {"12.50", "32.50", "dodawanie"}, "", "32.50", 1, 0,
          {"12.50 + (było 10.00)", "20.00 =", "32.50 * n=2"}}},
        // Deleted and inserted in the middle of a chain and of a column.
        {"DeletedFromChain", {}, "12.5 + 7.99 + 3.2 =", Edit::Delete, 2, "0", kAddition,
         {" 15.7", {"12.5", "15.7", "dodawanie"}, "", "15.7", 1, 0,
          {"12.5 +", "3.2 =", "15.7 * n=2"}}},
        {"InsertedIntoChain", {}, "12.5 + 7.99 + 3.2 =", Edit::Insert, 2, "5", kSubtraction,
         {" 12.71", {"9.51", "12.71", "dodawanie"}, "", "12.71", 1, 0,
          {"12.5 +", "5 \u2212", "7.99 +", "3.2 =", "12.71 * n=4"}}},
        {"DeletedFromProduct", {}, "2 * 3 + 4 =", Edit::Delete, 2, "0", kAddition,
         {" 8", {"2", "8", "mnozenie"}, "", "8", 1, 0, {"2 \u00D7", "4 =", "8 *"}}},
        {"InsertedIntoChainGoingOn", {}, "100 + 50 +", Edit::Insert, 2, "25", kAddition,
         {" 175", {"0", "", "dodawanie"}, "", "", 0, 3, {"100 +", "25 +", "50 +"}}},
        {"DeletedFromColumn", kAddingInGrosze, "1000 + 2000 - 500 + =", Edit::Delete, 2, "0",
         kAddition,
         {" 15.00", {"15.00", "15.00", "dodawanie"}, "", "15.00", 1, 0,
          {"10.00 +", "5.00 +", "15.00 * n=2"}}},
        {"InsertedIntoColumn", kAddingInGrosze, "1000 + 2000 - 500 + =", Edit::Insert, 3, "2.5",
         kSubtraction,
         {"-7.50", {"-7.50", "-7.50", "dodawanie"}, "", "-7.50", 1, 0,
          {"10.00 +", "20.00 \u2212", "2.50 \u2212", "5.00 +", "-7.50 * n=4"}}},
        {"DeletedFromColumnGoingOn", kAdding, "100 + 50 - 30 +", Edit::Delete, 2, "0", kAddition,
         {" 130", {"130", "", "dodawanie"}, "", "", 0, 2, {"100 +", "30 +"}}},
    };
    return cases;
}
// clang-format on

class Edits : public testing::TestWithParam<EditCase> {};

// The edit leaves what the keys pressed so would; undo brings back the session as it was, and
// redo the edit.
TEST_P(Edits, AsIfKeyedSoThenUndoneAndRedone) {
    const EditCase& c = GetParam();
    Session s;
    key(s, c.settings, c.keys);
    const Shown before = shownBy(s);
    ASSERT_TRUE(s.engine().correctable(c.row - 1)) << testing::PrintToString(before.rows);
    const std::size_t boxes = s.window.boxes.size();

    EXPECT_TRUE(edit(s, c.edit, c.row, c.amount, c.sign));
    EXPECT_EQ(shownBy(s), c.after);
    EXPECT_EQ(s.window.boxes.size(), boxes);

    ASSERT_TRUE(s.front.run(Command::Undo));
    EXPECT_EQ(shownBy(s), before);
    ASSERT_TRUE(s.front.run(Command::Redo));
    EXPECT_EQ(shownBy(s), c.after);
}

INSTANTIATE_TEST_SUITE_P(EveryKeyedRow, Edits, testing::ValuesIn(editCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows whose amounts were not keyed: results, totals, subtotals, GT, MR, a VAT row, a figure, a
// result taken on, an amount repeated by a key. None of the three edits changes anything, and
// "Popraw" on one beeps and tells why.
struct NotCorrectableCase {
    const char* name;
    std::vector<std::string> settings;
    const char* keys;
    std::size_t row;
};

// clang-format off
const std::vector<NotCorrectableCase>& notCorrectableCases() {
    static const std::vector<NotCorrectableCase> cases = {
        {"Total", {}, "2 + 3 =", 3},
        {"FunctionResult", {}, "9 sqr", 2},
        {"MemoryRecalled", {}, "7 MS MR", 2},
        {"GrandTotal", {}, "2 + 3 = GT", 4},
        {"Subtotal", {}, "2 + 3 ST", 3},
        {"VatOfNet", {}, "100 +VAT", 2},
        {"GrossOfNet", {}, "100 +VAT", 3},
        {"Figure", {}, "Check2 3 ZATW 1 ZATW srednia", 3},
        {"ResultTakenOn", {}, "2 + 3 = * 4 =", 4},
        {"OperandRepeatedByEquals", {}, "5 + =", 2},
        {"PercentTotal", {}, "200 + 10 %", 3},
        {"ColumnTotal", kAdding, "100 + 50 - =", 3},
        {"AmountRepeatedByPlus", kAdding, "100 + + =", 2},
        {"ColumnSubtotal", kAdding, "100 + ST", 2},
    };
    return cases;
}
// clang-format on

class NotCorrectable : public testing::TestWithParam<NotCorrectableCase> {};

TEST_P(NotCorrectable, EditsChangeNothingAndCorrectingTellsWhy) {
    const NotCorrectableCase& c = GetParam();
    Session s;
    key(s, c.settings, c.keys);
    const Shown before = shownBy(s);
    ASSERT_LE(c.row, before.rows.size());
    EXPECT_FALSE(s.engine().correctable(c.row - 1)) << before.rows[c.row - 1];
    EXPECT_TRUE(s.engine().rowKeysKept(c.row - 1));
    edit(s, Edit::Correct, c.row, "1");
    edit(s, Edit::Delete, c.row);
    edit(s, Edit::Insert, c.row, "1");
    EXPECT_EQ(shownBy(s), before);
    EXPECT_TRUE(s.window.boxes.empty());

    const int beeps = s.window.beeps;
    EXPECT_FALSE(s.front.tapeLineCorrectable(c.row - 1));
    EXPECT_FALSE(s.front.correctTapeLine(c.row - 1, "1"));
    EXPECT_EQ(s.window.notice, std::optional<std::string>(kResultNotCorrectable));
    EXPECT_EQ(s.window.beeps, beeps + 1);
    EXPECT_EQ(shownBy(s), before);
}

INSTANTIATE_TEST_SUITE_P(ResultsAndTotals, NotCorrectable, testing::ValuesIn(notCorrectableCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// An edit after which a later key would fail is refused with that key's box, naming the row
// where the tape would have ended so, and nothing changes.
struct RefusedCase {
    const char* name;
    std::vector<std::string> settings;
    const char* keys;
    Edit edit;
    std::size_t row;
    const char* amount;
    Operation sign;
    std::string why;  // the failing key's own text
    std::size_t endsAt;
};

// clang-format off
const std::vector<RefusedCase>& refusedCases() {
    static const std::vector<RefusedCase> cases = {
        {"DivisorCorrectedToZero", {}, "100 / 4 =", Edit::Correct, 2, "0", kAddition,
         test::kDivisionByZero, 2},
        {"RootArgumentCorrectedBelowZero", {}, "4 sqr", Edit::Correct, 1, "-4", kAddition,
         test::kNegativeNumber, 1},
        {"LaterRootOfANegativeSum", {}, "6 - 5 = sqr", Edit::Correct, 2, "7", kAddition,
         test::kNegativeNumber, 4},
        {"InsertedMakesARootNegative", {}, "6 - 5 = sqr", Edit::Insert, 2, "2", kSubtraction,
         test::kNegativeNumber, 5},
        {"DeletedLeavesTooFewData", {}, "Check2 5 ZATW 6 ZATW wariancja", Edit::Delete, 1, "0",
         kAddition, "za mało danych", 2},
        {"DivisorInColumnCorrectedToZero", kAdding, "100 / 4 = + =", Edit::Correct, 2, "0",
         kAddition, test::kDivisionByZero, 2},
    };
    return cases;
}
// clang-format on

class Refused : public testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, BoxNamesTheRowAndNothingChanges) {
    const RefusedCase& c = GetParam();
    Session s;
    key(s, c.settings, c.keys);
    ASSERT_TRUE(s.window.boxes.empty());
    const Shown before = shownBy(s);
    ASSERT_TRUE(s.engine().correctable(c.row - 1));

    edit(s, c.edit, c.row, c.amount, c.sign);
    EXPECT_EQ(s.boxTexts(), std::vector<std::string>{c.why +
                                                     "\rKorekta nie została wprowadzona: tak "
                                                     "skończyłaby się pozycja " +
                                                     std::to_string(c.endsAt) + "."});
    EXPECT_EQ(shownBy(s), before);
    // Nothing to take back either: undo leaves the session as it is.
    s.front.run(Command::Undo);
    EXPECT_EQ(shownBy(s), before);
}

INSTANTIATE_TEST_SUITE_P(LaterKeyWouldFail, Refused, testing::ValuesIn(refusedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Edits undone one after another, newest first, and made again in their order; a new edit after
// an undo leaves nothing to redo.
TEST(CorrectionUndo, EditsUndoneAndRedoneInTurn) {
    Session s;
    s.press("12.5 + 7.99 + 3.2 =");
    const Shown keyed = shownBy(s);
    ASSERT_TRUE(edit(s, Edit::Correct, 2, "19.99"));
    const Shown corrected = shownBy(s);
    ASSERT_TRUE(edit(s, Edit::Delete, 1));
    const Shown deleted = shownBy(s);
    EXPECT_EQ(deleted.rows,
              (std::vector<std::string>{"19.99 + (było 7.99)", "3.2 =", "23.19 * n=2"}));
    EXPECT_EQ(deleted.display, " 23.19");

    s.front.run(Command::Undo);
    EXPECT_EQ(shownBy(s), corrected);
    s.front.run(Command::Undo);
    EXPECT_EQ(shownBy(s), keyed);
    s.front.run(Command::Redo);
    EXPECT_EQ(shownBy(s), corrected);
    s.front.run(Command::Redo);
    EXPECT_EQ(shownBy(s), deleted);
    s.front.run(Command::Redo);  // nothing left to do again
    EXPECT_EQ(shownBy(s), deleted);

    s.front.run(Command::Undo);
    ASSERT_TRUE(edit(s, Edit::Insert, 1, "1", kAddition));
    const Shown inserted = shownBy(s);
    EXPECT_EQ(inserted.rows, (std::vector<std::string>{"1 +", "12.5 +", "19.99 + (było 7.99)",
                                                       "3.2 =", "36.69 * n=4"}));
    s.front.run(Command::Redo);
    EXPECT_EQ(shownBy(s), inserted);
}

// Redo is enabled once an edit was undone (Ctrl+Z), and Ctrl+Y does it again.
TEST(CorrectionUndo, CtrlYRedoes) {
    Session s;
    s.press("2 * 3 =");
    ASSERT_TRUE(edit(s, Edit::Correct, 2, "4"));
    EXPECT_FALSE(s.screen().isEnabled(Command::Redo));
    ASSERT_TRUE(s.front.key(test::strokeOf(actions()[actionOf(Command::Undo)].key)));
    EXPECT_EQ(s.screen().display, " 6");
    EXPECT_TRUE(s.screen().isEnabled(Command::Redo));
    ASSERT_TRUE(s.front.key(test::strokeOf(actions()[actionOf(Command::Redo)].key)));
    EXPECT_EQ(s.screen().display, " 8");
    EXPECT_EQ(s.window.announced.back(), kRedoneHeard);
}

// Notes belong to their rows: a row deleted takes its note with it, the rows after it keep
// theirs, an inserted row has none, and a corrected row keeps its own.
TEST(CorrectionNotes, StayWithTheirRows) {
    Session s;
    s.press("12.5 + 7.99 + 3.2 =");
    ASSERT_TRUE(s.front.noteTapeRow(1, "Faktura 7"));
    ASSERT_TRUE(s.front.noteTapeRow(2, "Paragon"));
    ASSERT_TRUE(s.front.noteTapeRow(3, "Suma"));

    ASSERT_TRUE(edit(s, Edit::Correct, 2, "9.99"));
    EXPECT_EQ(rowsOf(s), (std::vector<std::string>{"12.5 +", "9.99 + (było 7.99) / Faktura 7",
                                                   "3.2 = / Paragon", "25.69 * n=3 / Suma"}));
    s.front.run(Command::Undo);

    ASSERT_TRUE(edit(s, Edit::Delete, 2));
    EXPECT_EQ(rowsOf(s),
              (std::vector<std::string>{"12.5 +", "3.2 = / Paragon", "15.7 * n=2 / Suma"}));
    s.front.run(Command::Undo);
    EXPECT_EQ(rowsOf(s), (std::vector<std::string>{"12.5 +", "7.99 + / Faktura 7",
                                                   "3.2 = / Paragon", "23.69 * n=3 / Suma"}));

    ASSERT_TRUE(edit(s, Edit::Insert, 2, "5", kSubtraction));
    EXPECT_EQ(rowsOf(s), (std::vector<std::string>{"12.5 +", "5 \u2212", "7.99 + / Faktura 7",
                                                   "3.2 = / Paragon", "12.71 * n=4 / Suma"}));
}

// A corrected row keeps the amount it first had, through a second correction; the pane marks
// it, its tip and what a screen reader hears say what it was.
TEST(CorrectionWas, FirstAmountKeptAndShown) {
    Session s(",");
    s.press("12.5 + 7.99 + 3.2 =");
    ASSERT_TRUE(edit(s, Edit::Correct, 2, "19.99"));
    ASSERT_TRUE(edit(s, Edit::Correct, 2, "9.99"));
    const PaperRow row = s.front.tapeRows()[1];
    ASSERT_TRUE(row.amount && row.was);
    EXPECT_EQ(*row.amount, Decimal::parse("9.99"));
    EXPECT_EQ(*row.was, Decimal::parse("7.99"));
    EXPECT_FALSE(s.front.tapeRows()[0].was);
    EXPECT_FALSE(s.front.tapeRows()[3].was);  // a result that follows is not a correction

    EXPECT_EQ(s.front.tapeCell(1, TapeColumn::Amount), "\u270E 9,99");
    EXPECT_EQ(s.front.tapeCell(3, TapeColumn::Amount), "25,69");
    EXPECT_EQ(s.front.tapeLineTip(1), "było 7,99, 14.12.2026 09:05");
    EXPECT_EQ(s.front.tapeLineHeard(1), "Pozycja 2: 9,99 plus, było 7,99");

    // Undone once, the first correction stands, with the same amount before it.
    s.front.run(Command::Undo);
    EXPECT_EQ(*s.front.tapeRows()[1].amount, Decimal::parse("19.99"));
    EXPECT_EQ(*s.front.tapeRows()[1].was, Decimal::parse("7.99"));
}

// Keys typed after the edit go on from what the edit left: the pending calculation follows the
// corrected amount.
TEST(CorrectionPending, CalculationGoesOnFromTheCorrectedAmount) {
    Session s;
    s.press("100 + 50 +");
    ASSERT_TRUE(edit(s, Edit::Correct, 1, "200"));
    EXPECT_EQ(s.screen().display, " 250");
    EXPECT_EQ(s.screen().items, 2u);
    s.press("25 =");
    EXPECT_EQ(s.screen().display, " 275");
    EXPECT_EQ(rowsOf(s),
              (std::vector<std::string>{"200 + (było 100)", "50 +", "25 =", "275 * n=3"}));
}

// An amount pasted, or recalled from the tape, over digits being typed replaced them: corrected,
// it is the amount typed anew, and an amount inserted before it is one of its own; the digits it
// replaced stay gone, whether they were typed just before it or before a key that left them.
TEST(CorrectionOverTyping, PastedOrRecalledAmountCorrectedAsANewNumber) {
    Session s;
    s.press("146");
    ASSERT_TRUE(s.paste("7"));
    s.press("+ 3 =");
    ASSERT_EQ(rowsOf(s), (std::vector<std::string>{"7 +", "3 =", "10 * n=2"}));
    ASSERT_TRUE(edit(s, Edit::Correct, 1, "20"));
    EXPECT_EQ(rowsOf(s), (std::vector<std::string>{"20 + (było 7)", "3 =", "23 * n=2"}));
    EXPECT_EQ(s.screen().display, " 23");
    s.front.run(Command::Undo);
    ASSERT_TRUE(edit(s, Edit::Insert, 1, "5", kAddition));
    EXPECT_EQ(rowsOf(s), (std::vector<std::string>{"5 +", "7 +", "3 =", "15 * n=3"}));

    Session r;
    r.press("2 + 3 = 146");
    ASSERT_TRUE(r.front.recallTapeRow(0));
    r.press("*");
    ASSERT_EQ(rowsOf(r), (std::vector<std::string>{"2 +", "3 =", "5 * n=2", "2 \u00D7"}));
    ASSERT_TRUE(edit(r, Edit::Correct, 4, "4"));
    EXPECT_EQ(rowsOf(r), (std::vector<std::string>{"2 +", "3 =", "5 * n=2", "4 \u00D7 (było 2)"}));
    EXPECT_EQ(r.screen().display, "4.");  // as the amount is typed again, with its point

    // Digits left on the display by a key that did not take them (a mean of no data).
    Session t;
    t.press("Check2 93 srednia");
    ASSERT_EQ(t.boxTexts(), std::vector<std::string>{"za mało danych"});
    ASSERT_TRUE(t.paste("12,50"));
    t.press("+");
    ASSERT_EQ(rowsOf(t), std::vector<std::string>{"12.5 +"});
    ASSERT_TRUE(edit(t, Edit::Correct, 1, "7"));
    EXPECT_EQ(rowsOf(t), std::vector<std::string>{"7 + (było 12.5)"});
    t.front.run(Command::Undo);
    ASSERT_TRUE(edit(t, Edit::Insert, 1, "5", kSubtraction));
    EXPECT_EQ(rowsOf(t), (std::vector<std::string>{"5 \u2212", "12.5 +"}));
}

// With "Zapis do pliku" on, a correction keeps the switch and the file as they were (the caption
// still names it), writes none of the column's lines again in place, and adds its own line to
// the file after them.
TEST(CorrectionTapeFile, FileStaysAndTakesTheCorrection) {
    test::TempDir dir;
    const std::string path = dir.file("tasma.txt");
    Session s;
    s.window.fileAnswer = path;
    s.press("Check1 Command1 12.5 + 7.99 + 3.2 =");
    const std::string written = test::bytesOf(path);
    ASSERT_TRUE(written.ends_with(" 20.49 +  3.2 =  23.69\r\n")) << written;
    const std::string caption = s.window.caption;
    ASSERT_EQ(caption, path);

    ASSERT_TRUE(edit(s, Edit::Correct, 2, "19.99"));
    EXPECT_EQ(s.window.caption, caption);
    EXPECT_TRUE(s.screen().tapeOn);
    const std::string after = test::bytesOf(path);
    ASSERT_TRUE(after.starts_with(written)) << after;
    EXPECT_TRUE(after.substr(written.size()).starts_with("KOREKTA poz. 2: 7.99 -> 19.99")) << after;
}

}  // namespace
}  // namespace rachomat
