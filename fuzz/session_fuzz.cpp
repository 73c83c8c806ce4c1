// Fuzzes the reading of session files with any bytes. A file that reads must read as a whole
// made of the header and whole batches, no longer than the bytes; the state it gives, written
// out again as a session, must read back as the same state; the bytes cut to what was whole
// must read as the same (the start cuts a file's tail off so); and a file with no whole batch
// gives the empty state. A file that does not read gives nothing at all.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "session/session_text.h"

namespace {

using namespace rachomat;

[[noreturn]] void fail(const char* what) {
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

bool sameState(const SessionState& a, const SessionState& b) {
    if (a.rows.size() != b.rows.size() || exactText(a.memory) != exactText(b.memory) ||
        exactText(a.grandTotal) != exactText(b.grandTotal) ||
        a.grandTotalCount != b.grandTotalCount || a.tapeOn != b.tapeOn ||
        a.tapeFile != b.tapeFile || a.notes != b.notes)
        return false;
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        const PaperRow& x = a.rows[i];
        const PaperRow& y = b.rows[i];
        if (x.text != y.text || x.sign != y.sign || x.count != y.count || x.time != y.time ||
            x.amount.has_value() != y.amount.has_value() ||
            (x.amount && exactText(*x.amount) != exactText(*y.amount)))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const SessionReading reading = readSession(bytes);
    static const SessionState kEmpty;
    if (reading.problem) {
        if (!sameState(reading.state, kEmpty) || reading.wholeBytes != 0 || reading.batches != 0)
            fail("an unreadable file gave something");
        return 0;
    }
    if (reading.wholeBytes > size || reading.wholeBytes < sessionHeader().size() ||
        bytes[reading.wholeBytes - 1] != '\n')
        fail("the whole part is not whole lines within the file");
    if (reading.batches == 0 && !sameState(reading.state, kEmpty))
        fail("something read without a whole batch");

    const SessionReading cut = readSession(bytes.substr(0, reading.wholeBytes));
    if (cut.problem || cut.batches != reading.batches || cut.wholeBytes != reading.wholeBytes ||
        !sameState(cut.state, reading.state))
        fail("the file cut to its whole part reads differently");

    const std::string written = sessionText(reading.state);
    const SessionReading again = readSession(written);
    if (again.problem || again.batches != 1 || again.wholeBytes != written.size())
        fail("a state written out does not read as one whole batch");
    if (!sameState(again.state, reading.state))
        fail("a state written out reads back as another");
    return 0;
}
