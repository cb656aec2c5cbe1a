/*
 * Builds the texts that end a compaction run. FailureMessage joins the stop notice, the failed
 * step, the error number with any description, each file in the way, the ownership notes and where
 * the data now lies. FinishedMessage appends only the ownership notes to the finish notice. All
 * lines are joined with CRLF.
 */
#include "compaction/failure_report.h"

#include "compaction/messages.h"

namespace utilita::compaction {

namespace {

// Where the data is once the procedure stopped at step: no rollback is made,
// so every step before it has run.
std::string DataLine(const Outcome& failure, const ArchiveFiles& files) {
    switch (failure.step) {
    case Step::FirstCompaction:
    case Step::SecondCompaction:
    // Before the first rename succeeds no copy has taken a database's name, so both databases are
    // as they were.
    case Step::FirstRename: return kDatabasesUntouched;
    case Step::SecondRename:
        // formerKept here still holds only the first swap's result, as it is set before the second
        // rename is tried; the second database is untouched and its compacted data sits in
        // secondCopy.
        return files.firstDatabase + kIsCompacted +
               (failure.formerKept ? kFormerIn + files.firstCopy + ")" : std::string()) + "; " +
               kDataOfLower + files.secondDatabase + kAreIn + files.secondCopy + ".";
    case Step::FirstDelete:
        // Both copies are in place, and the message points to the two copy names for the former
        // databases.
        return std::string(kBothCompacted) + kFormerOnesIn + files.firstCopy + " e " + files.secondCopy + ".";
    case Step::SecondDelete:
        // The first former database has been deleted; only the second's former self remains, under
        // secondCopy.
        return std::string(kBothCompacted) + kFormerOf + files.secondDatabase + kIsIn + files.secondCopy + ".";
    }
    // Reached only for a value outside the enum, which yields an empty line.
    return {};
}

std::string InTheWayLine(const FileInTheWay& file) {
    switch (file.kind) {
    case FileInTheWay::Kind::Leftover: return kTheFile + file.path + kLeftCopyMustGo;
    case FileInTheWay::Kind::Link: return kTheFile + file.path + kIsALink;
    case FileInTheWay::Kind::NotAFile: return kTheFile + file.path + kIsNotAFile;
    case FileInTheWay::Kind::OtherUsers: return kTheFile + file.path + kOwnedBy + file.owner + kNotALeftover;
    }
    return {};
}

std::string NoteLines(const Outcome& outcome) {
    std::string lines;
    for (const std::string& note : outcome.ownershipNotes) lines += note + "\r\n";
    return lines;
}

} // namespace

std::string StepText(Step step, const ArchiveFiles& files) {
    switch (step) {
    case Step::FirstCompaction: return "compattazione di " + files.firstDatabase + " in " + files.firstCopy;
    case Step::SecondCompaction: return "compattazione di " + files.secondDatabase + " in " + files.secondCopy;
    case Step::FirstRename: return "rinomina di " + files.firstCopy + " in " + files.firstDatabase;
    case Step::SecondRename: return "rinomina di " + files.secondCopy + " in " + files.secondDatabase;
    case Step::FirstDelete: return "eliminazione di " + files.firstCopy;
    case Step::SecondDelete: return "eliminazione di " + files.secondCopy;
    }
    return {};
}

std::string FailureMessage(const Outcome& failure, const ArchiveFiles& files) {
    std::string text = kStopped;
    text += "\r\n";
    text += kFailedStep + StepText(failure.step, files) + "\r\n";
    text += kErrorNumber + std::to_string(failure.number);
    // The " : " separator appears only when a description exists, so a bare number ends its line.
    if (!failure.description.empty()) text += " : " + failure.description;
    text += "\r\n";
    for (const FileInTheWay& file : failure.inTheWay) text += InTheWayLine(file) + "\r\n";
    text += NoteLines(failure);
    // The data line closes the message without a trailing CRLF.
    text += DataLine(failure, files);
    return text;
}

std::string FinishedMessage(const Outcome& outcome) {
    std::string text = kFinished;
    // Each note goes on its own line after the notice; with no notes the text is the notice alone.
    for (const std::string& note : outcome.ownershipNotes) text += "\r\n" + note;
    return text;
}

} // namespace utilita::compaction
