#pragma once
// Opening a data, history or archive file as File > Open does: the header and seal checks
// first (their warnings told through the prompt), then the list of its reports or
// downloads. What the checks found of the file's instrument is what the title and the
// graph's legend show, so the window and the command line's picture of a report say the
// same of the file.

#include "analysis/DataDocument.h"
#include "app/FrameTitle.h"

#include <string>

namespace qv7 {

class Prompt;
struct OpenCheck;

struct CheckedDataFile {
    DocumentStatus status = DocumentStatus::Unreadable;
    // The header's instrument with the seal's verdict; meaningful when status is Ok.
    TitleInstrument identity;
};

// What the title and the legend show of a checked file's instrument.
TitleInstrument TitleInstrumentOf(const OpenCheck& check);

// Checks the file and lists its reports into document; loads no entry (LoadEntry does).
// A file that cannot be read is told as File > Open tells it; on any failure the document
// is left empty.
CheckedDataFile ListCheckedDataFile(DataDocument& document, const std::string& path,
                                    Prompt& prompt);

} // namespace qv7
