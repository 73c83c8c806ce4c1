#pragma once

#include <optional>
#include <string>

#include "session/day_files.h"
#include "session/session_text.h"

// The session file of this run: read once at the start, then each batch of changes appended
// and on the disk before the command that made it returns (session/session_text.h has the
// format). A file that cannot be read never stops a start: it is set aside, and the session
// starts empty.
namespace rachomat {

class SessionKeeper {
  public:
    explicit SessionKeeper(std::string path) : path_(std::move(path)) {}
    ~SessionKeeper();
    SessionKeeper(const SessionKeeper&) = delete;
    SessionKeeper& operator=(const SessionKeeper&) = delete;

    struct Opened {
        SessionState state;                     // empty but for a session read
        std::optional<SessionProblem> problem;  // the file was unreadable
        std::string setAsideAs;                 // where it went, then (empty: it stayed)
    };
    // Reads the file and makes it ready for batches: a tail cut short is cut off, a file that
    // has kept many batches is written anew in one, and a missing or unreadable one is started
    // afresh (the unreadable one set aside first). A move of days the file began and a crash
    // cut short is finished on `days`: each day handed over is written where its file is
    // missing, each day taken back has its file removed, and the file is written anew.
    Opened open(DayShelf& days);

    // What the file holds, read and left as it is (empty when it cannot be read), for a window
    // that shows the session another one keeps.
    SessionState look() const;

    // A batch of changes on the disk; false with `why` (the file then holds nothing of it).
    // When the file was removed or replaced meanwhile, false with `why` empty: the caller
    // writes the whole session with replace().
    bool append(const SessionBatch& batch, std::string& why);
    // The file replaced at once by one holding `state` (and the days taken back into it).
    bool replace(const SessionState& state, std::string& why,
                 const std::vector<DayName>& takenBack = {});
    // The file deleted; nothing more is kept.
    void forget();

    const std::string& path() const { return path_; }

  private:
    void closeFile();
    void removeHalfWritten() const;

    std::string path_;
    int fd_ = -1;  // open for appending
};

}  // namespace rachomat
