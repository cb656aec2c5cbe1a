#pragma once
// How one compaction run ended.
#include <string>
#include <vector>

namespace utilita::compaction {

// The steps that touch files, in the order they run: both compactions, each
// copy put in its database's place in one step (the database taking the
// copy's name), and the removal of the two databases as they were.
enum class Step { FirstCompaction, SecondCompaction, FirstRename, SecondRename, FirstDelete, SecondDelete };

// Something at a copy's name (or its journal's) that stops a run.
struct FileInTheWay {
    enum class Kind {
        Leftover,      // a file of this user: a copy an earlier run left
        Link,          // a symbolic link
        OtherUsers,    // a file another user owns
        NotAFile,      // a folder, a FIFO, a device ...
    };
    std::string path;
    Kind kind = Kind::Leftover;
    std::string owner;   // OtherUsers: the owner's name
};

struct Outcome {
    enum class Result {
        Completed,  // both databases compacted in place
        Failed,     // stopped at `step`; the files after it were not touched
        Refused,    // a run over the same folder was still going; nothing done
    };
    Result result = Result::Completed;
    Step step = Step::FirstCompaction;
    int number = 0;
    std::string description;
    // After a run that stopped before either database changed: what is
    // still in the way of the next run (copies and journals left by an
    // earlier run or of this one and not removable, anyone else's files).
    std::vector<FileInTheWay> inTheWay;
    // A database compacted in place whose owner or group could not be kept:
    // a line each, naming the file and what it lost.
    std::vector<std::string> ownershipNotes;
    // Whether each database replaced kept its former self under its copy's
    // name until the end (false where the file system cannot swap names).
    bool formerKept = true;
};

} // namespace utilita::compaction
