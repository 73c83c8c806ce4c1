// rachomat-replay as a command: its arguments, and its documentation (--help, the manual page
// and the README) against what the tool really reads and writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/temp_dir.h"
#include "tools/replay_session.h"

// The spawned tool is handed this process's environment unchanged.
extern char** environ;

namespace rachomat::test {
namespace {

// One run of the tool: status is its exit code, or -1 when it did not exit normally; out and err
// are the bytes it wrote to standard output and standard error.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the tool at RACHOMAT_REPLAY with args and feeds script on standard input through a file in
// a temporary directory. The two output streams are captured in files there and read back in the
// return statement, before the TempDir is destroyed.
ToolRun runTool(std::vector<std::string> args, const std::string& script = "") {
    TempDir dir;
    const std::string in = dir.file("in"), out = dir.file("out"), err = dir.file("err");
    std::ofstream(in) << script;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These actions open the three files on descriptors 0, 1 and 2 in the child only; the test's
    // own streams stay as they are.
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT, 0600);
    // argv[0] is the tool's own path, as a program expects; posix_spawn needs the list to end in a
    // null pointer.
    args.insert(args.begin(), RACHOMAT_REPLAY);
    std::vector<char*> argv;
    // Each pointer points into a string in args, so args must outlive argv; both live until the
    // function returns.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    int status = -1;
    // waitpid runs only when the spawn succeeded; otherwise status keeps its starting value.
    if (posix_spawn(&child, RACHOMAT_REPLAY, &actions, nullptr, argv.data(), environ) == 0)
        waitpid(child, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, bytesOf(out), bytesOf(err)};
}

// --help prints exactly replayUsage(), exits with 0 and writes nothing to standard error.
TEST(ReplayCommand, HelpGoesToStandardOutput) {
    const ToolRun run = runTool({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, replayUsage());
    EXPECT_TRUE(run.out.starts_with("Usage: rachomat-replay"));
    EXPECT_EQ(run.err, "");
}

TEST(ReplayCommand, VersionIsTheProjectVersion) {
    const ToolRun run = runTool({"--version"});
    EXPECT_EQ(run.status, 0);
    // RACHOMAT_VERSION is a string literal, joined at compile time to the literals around it.
    EXPECT_EQ(run.out, "rachomat-replay " RACHOMAT_VERSION "\n");
}

// Each bad argument must exit with status 2, print nothing on standard output, and appear in the
// error message. Two valid options given together are rejected as well.
TEST(ReplayCommand, AnyOtherArgumentIsAnError) {
    for (const char* arg : {"--halp", "-h", "script.txt", "--help=all"}) {
        const ToolRun run = runTool({arg}, "przycisk7\n");
        EXPECT_EQ(run.status, 2) << arg;
        EXPECT_EQ(run.out, "") << arg;
        EXPECT_NE(run.err.find(arg), std::string::npos) << arg;
    }
    EXPECT_EQ(runTool({"--help", "--version"}).status, 2);
}

// --now dates the printout; any other value than a date and time is an error, as is --now
// without one.
TEST(ReplayCommand, NowDatesThePrintout) {
    // The print-pages item writes one JSON line holding the pages; the date from --now ends the
    // first header line, just before the second line, which starts "Miejsca".
    const ToolRun run = runTool({"--now", "2027-01-02 03:04"}, "print-pages\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with(R"({"control":"print-pages","pages":[["Rachomat — taśma)"));
    EXPECT_NE(run.out.find(" 02.01.2027 03:04\",\"Miejsca"), std::string::npos) << run.out;
    // A missing value, a date without a time, a word, and an extra argument after a valid date
    // must each fail with status 2 and a message prefixed with the tool's name.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--now"},
                                                 {"--now", "2027-01-02"},
                                                 {"--now", "jutro"},
                                                 {"--now", "2027-01-02 03:04", "x"}}) {
        const ToolRun bad = runTool(args, "print-pages\n");
        EXPECT_EQ(bad.status, 2) << args.size();
        EXPECT_EQ(bad.out, "");
        EXPECT_NE(bad.err.find("rachomat-replay: "), std::string::npos);
    }
}

// With no arguments the script comes from standard input; pressing 7 and then 2 leaves "72" on the
// display.
TEST(ReplayCommand, ScriptOnStandardInputAsBefore) {
    const ToolRun run = runTool({}, "przycisk7\nprzycisk2\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find(R"("control":"przycisk2","ignored":false,"display":"72")"),
              std::string::npos);
}

// The documents say the same as the tool: the same script items and the same JSON keys.
std::string sourceFile(const std::string& path) {
    // Paths are relative to RACHOMAT_SOURCE_DIR, so the documents are checked as they stand in the
    // source tree.
    return bytesOf(std::string(RACHOMAT_SOURCE_DIR) + "/" + path);
}

// Text as read, without groff's font changes or Markdown's backticks.
std::string plain(std::string text) {
    // \fB, \fI, \fR and \fP are removed, \- becomes a plain hyphen, and backticks are dropped, so
    // a README cell "`file PATH`" reads "file PATH".
    text = std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");  // a manual page's hyphen
    text = std::regex_replace(text, std::regex("`"), "");
    return text;
}

// Keeps the first capture group of every match, so each pattern given must have one group; a set
// also drops duplicates.
std::set<std::string> matches(const std::string& text, const std::string& pattern) {
    std::set<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it)
        found.insert((*it)[1]);
    return found;
}

// Returns the text from the start of from up to, but not including, the next to. If to is absent,
// find gives npos and substr takes the rest of the text. A missing from fails the test and gives
// an empty string.
std::string between(const std::string& text, const std::string& from, const std::string& to) {
    const auto start = text.find(from);
    EXPECT_NE(start, std::string::npos) << from;
    if (start == std::string::npos)
        return {};
    return text.substr(start, text.find(to, start) - start);
}

TEST(ReplayDocuments, JsonKeysAreTheOnesWritten) {
    std::istringstream script("Command2\n");
    std::ostringstream out, err;
    ASSERT_EQ(runReplay(script, out, err), 0);
    // Every quoted word followed by a colon in the output counts as a key written. It must equal
    // kLineKeys and kBoxKeys taken together.
    const std::set<std::string> written = matches(out.str(), R"re("([a-z0-9]+)":)re");
    std::set<std::string> listed(std::begin(kLineKeys), std::end(kLineKeys));
    listed.insert(std::begin(kBoxKeys), std::end(kBoxKeys));
    EXPECT_EQ(written, listed);

    // The sentence in --help that starts "with the keys:" must name the written keys and only four
    // other words: the sentence's own words.
    const std::string help = between(replayUsage(), "with the keys:", ".\n");
    EXPECT_EQ(matches(help, R"(\b([a-z0-9]+)\b)"), [&] {
        auto words = written;
        words.insert({"with", "the", "keys", "each"});
        return words;
    }());
    // The README's list runs to the first ". " after "Each JSON line has", and only its backticked
    // words count.
    const std::string readme = between(sourceFile("README.md"), "Each JSON line has", ". ");
    EXPECT_EQ(matches(readme, "`([a-z0-9]+)`"), written);
    const std::string manual =
        between(sourceFile("docs/man/rachomat-replay.1.in"), ".SH OUTPUT", ".SH OPTIONS");
    for (const std::string& key : written) {
        // This accepts ".B key", or ".BR" with other words before the key on the same line. The \b
        // stops a key from matching the start of a longer word.
        EXPECT_TRUE(std::regex_search(manual, std::regex("\\.B[R]? ([^\\n]* )?" + key + "\\b")))
            << key << " not in the manual page";
    }
}

TEST(ReplayDocuments, ScriptItemsAreTheOnesRead) {
    // Each item is listed in all three documents; the capitalised words are placeholders that are
    // replaced before the tool reads the item.
    const std::string items[] = {"separator C", "answer yes",       "answer no",    "file PATH",
                                 "file cancel", "backspace",        "delete",       "copy",
                                 "paste TEXT",  "decimals F",       "rounding 5/4", "vat-rate 23",
                                 "new-session", "remember-session", "print-pages",  "export PATH"};
    const std::string help = replayUsage();
    const std::string readme =
        plain(between(sourceFile("README.md"), "| line | meaning |", "\n\n"));
    const std::string manual = plain(sourceFile("docs/man/rachomat-replay.1.in"));
    for (const std::string& item : items) {
        EXPECT_NE(help.find(item), std::string::npos) << item << " not in --help";
        EXPECT_NE(readme.find(item), std::string::npos) << item << " not in the README";
        EXPECT_NE(manual.find(item), std::string::npos) << item << " not in the manual page";
        // ... and the tool reads it.
        std::string script = item;
        // C becomes a comma, PATH a path under /tmp and TEXT the number 12. The $ replaces each
        // placeholder only as an item's last word.
        script = std::regex_replace(script, std::regex(" C$"), " ,");
        script = std::regex_replace(script, std::regex(" PATH$"), " /tmp/x");
        script = std::regex_replace(script, std::regex(" TEXT$"), " 12");
        // A comment line and a blank line follow each item, so every run also checks that the tool
        // skips them without error.
        std::istringstream in(script + "\n# comment\n\n");
        std::ostringstream out, err;
        EXPECT_EQ(runReplay(in, out, err), 0) << item;
        EXPECT_EQ(err.str(), "") << item;
    }
}

// The options are the ones read, in --help, the README and the manual page.
TEST(ReplayDocuments, NowOptionIsDocumented) {
    // The option and its quoted argument must appear word for word in --help and the README; the
    // manual page only needs --now between OPTIONS and EXIT STATUS.
    const std::string option = "--now \"YYYY-MM-DD HH:MM\"";
    EXPECT_NE(replayUsage().find(option), std::string::npos);
    EXPECT_NE(plain(sourceFile("README.md")).find(option), std::string::npos);
    const std::string manual = plain(sourceFile("docs/man/rachomat-replay.1.in"));
    EXPECT_NE(between(manual, ".SH OPTIONS", ".SH EXIT STATUS").find("--now"), std::string::npos);
}

// The line after a copy has one key more, the text copied; the documents name it too.
TEST(ReplayDocuments, ClipboardKeyOnlyAfterCopy) {
    // Three items give three lines of output. Only the line for copy has the clipboard key,
    // holding the displayed "1" that was copied.
    std::istringstream script("przycisk1\ncopy\nprzycisk2\n");
    std::ostringstream out, err;
    ASSERT_EQ(runReplay(script, out, err), 0);
    std::vector<std::string> lines;
    std::istringstream printed(out.str());
    for (std::string line; std::getline(printed, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].find("\"clipboard\":"), std::string::npos);
    EXPECT_TRUE(lines[1].ends_with(",\"clipboard\":\"1\"}")) << lines[1];
    EXPECT_EQ(lines[2].find("\"clipboard\":"), std::string::npos);
    EXPECT_NE(replayUsage().find("also has clipboard"), std::string::npos);
    EXPECT_NE(sourceFile("README.md").find("also has clipboard"), std::string::npos);
    const std::string manual =
        between(sourceFile("docs/man/rachomat-replay.1.in"), ".SH OUTPUT", ".SH OPTIONS");
    EXPECT_NE(manual.find(".B clipboard"), std::string::npos);
}

}  // namespace
}  // namespace rachomat::test
