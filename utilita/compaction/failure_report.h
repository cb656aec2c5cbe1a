#pragma once
// The messages that end a compaction run.
#include <string>

#include "compaction/archive_files.h"
#include "compaction/outcome.h"

namespace utilita::compaction {

// What the step does, with the files it works on.
std::string StepText(Step step, const ArchiveFiles& files);

// The failing step, the error number with its description, what is in the
// way of the next run, what a database replaced lost, and where the data of
// the two databases now is.
std::string FailureMessage(const Outcome& failure, const ArchiveFiles& files);

// "Procedura terminata !", followed by what a database replaced lost.
std::string FinishedMessage(const Outcome& outcome);

} // namespace utilita::compaction
