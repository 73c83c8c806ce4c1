#include "session/session_keeper.h"

#include "session/session_io.h"
#include "tape/tape_io.h"

namespace rachomat {
namespace {

// A file holding more batches than rows by this many is written anew in one batch at the start,
// so that changes of the memory and the grand total do not grow it without end.
constexpr std::size_t kSpareBatches = 1000;

}  // namespace

SessionKeeper::~SessionKeeper() {
    closeFile();
}

void SessionKeeper::closeFile() {
    if (fd_ >= 0)
        tape_io::close(fd_);
    fd_ = -1;
}

// What a crash during a whole write left beside the session and its days: the new files not yet
// renamed into place ("session.txt.~PID-N"), whose old files are whole. Only the window that
// holds the session opens it, so none of them is being written.
void SessionKeeper::removeHalfWritten() const {
    const std::string folder = session_io::folderOf(path_);
#ifdef _WIN32
    const std::size_t slash = path_.find_last_of("\\/");
#else
    const std::size_t slash = path_.rfind('/');
#endif
    const std::string inFolder = slash == std::string::npos ? "" : path_.substr(0, slash + 1);
    std::vector<std::string> files =
        session_io::filesIn(folder, path_.substr(inFolder.size()) + ".~");
    for (const std::string& day : session_io::filesIn(folder, "day-")) {
        if (day.find(".txt.~") != std::string::npos)
            files.push_back(day);
    }
    for (const std::string& file : files) session_io::remove(inFolder + file);
}

SessionKeeper::Opened SessionKeeper::open(DayShelf& days) {
    removeHalfWritten();
    Opened opened;
    std::string bytes;
    std::string why;
    const auto status = session_io::readWhole(path_, kLargestSession, bytes, why);
    SessionReading reading;
    if (status == session_io::ReadStatus::TooLarge)
        reading.problem = SessionProblem::TooLarge;
    else if (status == session_io::ReadStatus::Read)
        reading = readSession(bytes);
    if (reading.problem || status == session_io::ReadStatus::Failed) {
        // Unreadable, or of a newer version: kept aside for a person to look at, never lost.
        opened.problem = reading.problem ? *reading.problem : SessionProblem::NotASession;
        opened.setAsideAs = session_io::setAside(path_);
        replace({}, why);
        return opened;
    }
    if (status == session_io::ReadStatus::Missing) {
        replace({}, why);
        return opened;
    }
    opened.state = std::move(reading.state);
    const bool moved = !opened.state.handedOver.empty() || !opened.state.takenBack.empty();
    std::vector<DayName> named;
    for (HandedDay& day : opened.state.handedOver) {
        // Written already (the crash came after it): whole, and so the same rows.
        if (days.read(day.name))
            continue;
        // A file of the name that is not whole is never written over: another name.
        if (days.has(day.name))
            day.name = days.freeName({day.name.year, day.name.month, day.name.day, 0, 0}, named);
        named.push_back(day.name);
        days.put(day.name, day.tape, why);
    }
    for (const DayName& name : opened.state.takenBack) days.takeBack(name);
    opened.state.handedOver.clear();
    opened.state.takenBack.clear();
    if (moved) {
        replace(opened.state, why);
        return opened;
    }
    // A file of an earlier version is written anew in this one at once (its records are all
    // read the same), so that an earlier program never takes the newer records for damage.
    if (reading.batches > opened.state.rows.size() + kSpareBatches ||
        reading.version < kSessionVersion)
        replace(opened.state, why);
    else if (reading.wholeBytes < bytes.size())
        session_io::cutTo(path_, reading.wholeBytes, why);  // the tail of a write cut short
    return opened;
}

SessionState SessionKeeper::look() const {
    std::string bytes;
    std::string why;
    if (session_io::readWhole(path_, kLargestSession, bytes, why) != session_io::ReadStatus::Read)
        return {};
    SessionReading reading = readSession(bytes);
    return reading.problem ? SessionState{} : std::move(reading.state);
}

bool SessionKeeper::append(const SessionBatch& batch, std::string& why) {
    if (fd_ >= 0 && tape_io::movedSinceOpened(fd_, path_))
        closeFile();
    if (fd_ < 0) {
        // Gone since (removed by hand, or never written): the caller writes it whole.
        if (!tape_io::exists(path_)) {
            why.clear();
            return false;
        }
        fd_ = tape_io::openForAppend(path_, why);
        if (fd_ < 0)
            return false;
    }
    return tape_io::writeWhole(fd_, batch.text(), why);
}

bool SessionKeeper::replace(const SessionState& state, std::string& why,
                            const std::vector<DayName>& takenBack) {
    closeFile();
    return session_io::replaceWhole(path_, sessionText(state, takenBack), why);
}

void SessionKeeper::forget() {
    closeFile();
    session_io::remove(path_);
}

}  // namespace rachomat
