#include "compaction/procedure.h"

#include <exception>
#include <new>
#include <vector>

#include "compaction/archive_files.h"
#include "compaction/copy_mode.h"
#include "compaction/failure_report.h"
#include "compaction/files_in_the_way.h"
#include "compaction/flush.h"
#include "compaction/folder_claim.h"
#include "compaction/in_place.h"
#include "compaction/messages.h"
#include "context/on_exit.h"
#include "context/texts.h"
#include "dbengine/engine.h"
#include "dbengine/errors.h"
#include "dbengine/exclusive_use.h"
#include "winfs/error_descriptions.h"
#include "winfs/error_numbers.h"
#include "winfs/files.h"
#include "winfs/runtime_error.h"

namespace utilita::compaction {

namespace {

std::vector<std::string> CompactInto(dao::DBEngine& engine, const std::string& database, const std::string& copy) {
    engine.CompactDatabase(database, copy);
    std::vector<std::string> notes = GiveModeOf(database, copy);
    FlushToDisk(copy);
    return notes;
}

// The copies this run wrote, with their journals, once it stopped before any
// database changed: they hold nothing the databases lack, and would stop
// every later run. One that cannot be removed is named as in the way.
void RemoveOwnCopies(const std::vector<std::string>& made) noexcept {
    for (const std::string& copy : made)
        for (const std::string& file : CopyAndJournal(copy)) {
            try {
                if (winfs::Exists(file)) winfs::DeleteFile(file);
            } catch (...) {
                // Named in the message as in the way.
            }
        }
}

// Whether a run stopped at `step` left both databases as they were.
bool DatabasesUntouched(Step step) {
    return step == Step::FirstCompaction || step == Step::SecondCompaction || step == Step::FirstRename;
}

// The file steps in their order; step tells the one running when one fails.
// Both copies are on the disk before either takes its database's name, and
// both are in place before either former database is deleted. The copies'
// names hold nothing of anyone before the run (an earlier run's copy may hold
// the only good data; anything else is not ours to write over).
// Both databases are held exclusively from the check to the last step:
// another program that has either open stops the run before any step.
// `made`: the copies this run started writing.
void RunSteps(dao::DBEngine& engine, const ArchiveFiles& files, CompactionView& view, Step& step,
              std::vector<std::string>& made, Outcome& outcome) {
    step = Step::FirstCompaction;
    const dao::ExclusiveUse firstUse(engine, files.firstDatabase);
    step = Step::SecondCompaction;
    const dao::ExclusiveUse secondUse(engine, files.secondDatabase);
    const std::vector<FileInTheWay> inTheWay = FilesInTheWay(files);
    step = !inTheWay.empty() && inTheWay.front().path.rfind(files.secondCopy, 0) == 0 ? Step::SecondCompaction
                                                                                      : Step::FirstCompaction;
    if (!inTheWay.empty()) dao::Raise(dao::kCompactTargetExists, inTheWay.front().path);
    made.push_back(files.firstCopy);
    std::vector<std::string> firstNotes = CompactInto(engine, files.firstDatabase, files.firstCopy);
    step = Step::SecondCompaction;
    made.push_back(files.secondCopy);
    std::vector<std::string> secondNotes = CompactInto(engine, files.secondDatabase, files.secondCopy);
    view.SetMark(2, true);
    view.Yield();
    step = Step::FirstRename;
    const bool firstKept = PutInPlace(files.firstCopy, files.firstDatabase);
    outcome.formerKept = firstKept;
    outcome.ownershipNotes = std::move(firstNotes);
    step = Step::SecondRename;
    const bool secondKept = PutInPlace(files.secondCopy, files.secondDatabase);
    outcome.formerKept = firstKept && secondKept;
    outcome.ownershipNotes.insert(outcome.ownershipNotes.end(), secondNotes.begin(), secondNotes.end());
    FlushFolderOf(files.secondDatabase);
    step = Step::FirstDelete;
    if (firstKept) winfs::DeleteFile(files.firstCopy);
    step = Step::SecondDelete;
    if (secondKept) winfs::DeleteFile(files.secondCopy);
    FlushFolderOfNoThrow(files.firstDatabase);
}

void Fail(Outcome& outcome, Step step, int number, std::string description) {
    outcome.result = Outcome::Result::Failed;
    outcome.step = step;
    outcome.number = number;
    outcome.description = std::move(description);
}

} // namespace

Outcome RunCompaction(const std::string& archiveFolder, dao::DBEngine& engine, CompactionView& view) {
    FolderClaim claim(archiveFolder);
    if (!claim.Held()) {
        Outcome refused;
        refused.result = Outcome::Result::Refused;
        return refused;
    }

    const ArchiveFiles files(archiveFolder);
    // The one way out of a run that started: the window back to idle.
    const OnExit idle([&view] {
        view.SetHourglass(false);
        for (int mark = 0; mark < 3; ++mark) view.SetMark(mark, false);
        view.SetStatus(kWaiting);
    });
    view.SetStatus(kPleaseWait);
    view.SetHourglass(true);
    view.SetMark(0, true);
    view.Yield();
    view.SetMark(1, true);
    view.Yield();

    Outcome outcome;
    Step step = Step::FirstCompaction;
    std::vector<std::string> made;
    try {
        RunSteps(engine, files, view, step, made, outcome);
    } catch (const vb::RuntimeError& error) {
        Fail(outcome, step, error.Number(), vb::DescriptionOf(error));
    } catch (const std::bad_alloc&) {
        Fail(outcome, step, vb::kOutOfMemory, vb::Describe(vb::kOutOfMemory));
    } catch (const std::exception& error) {
        Fail(outcome, step, vb::kInternalError, error.what());
    }

    if (outcome.result == Outcome::Result::Failed && DatabasesUntouched(outcome.step)) {
        RemoveOwnCopies(made);
        outcome.inTheWay = FilesInTheWay(files);
    }
    if (outcome.result == Outcome::Result::Completed)
        view.ShowMessage(FinishedMessage(outcome), CompactionView::MessageKind::Information, kFinishedTitle);
    else
        view.ShowMessage(FailureMessage(outcome, files), CompactionView::MessageKind::Critical, kMessageTitle);
    return outcome;
}

} // namespace utilita::compaction
