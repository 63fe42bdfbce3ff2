#pragma once
// Opening a data, history or archive file as File > Open does: the header and seal checks
// first (their warnings told through the prompt), then the list of its reports or
// downloads. What the checks found of the file's instrument is what the title and the
// graph's legend show, so the window and the command line's picture of a report say the
// same of the file.

#include "analysis/DataDocument.h"
#include "common/TitleInstrument.h"

#include <string>
#include <string_view>

namespace qv7 {

class Prompt;
struct OpenCheck;

struct CheckedDataFile {
    DocumentStatus status = DocumentStatus::Unreadable;
    // The header's instrument with the seal's verdict; meaningful when status is Ok.
    TitleInstrument identity;
    FileKind kind = FileKind::Data; // by the file's second line
};

// What opening tells beyond the header and seal checks. File > Open tells a model that
// is no known logger (the file is then read as the default instrument); Load DRF tells
// it in its own words, and also a file that is no history file.
struct OpeningMessages {
    std::string_view unknownModel;
    std::string_view notHistory; // empty: any kind of file is welcome
    std::string_view unreadable;
};
OpeningMessages FileOpenMessages();

// What the title and the legend show of a checked file's instrument.
TitleInstrument TitleInstrumentOf(const OpenCheck& check);

// Checks the file and lists its reports into document; loads no entry (LoadEntry does).
// A file that cannot be read is told as File > Open tells it; on any failure the document
// is left empty.
CheckedDataFile ListCheckedDataFile(DataDocument& document, const std::string& path, Prompt& prompt,
                                    const OpeningMessages& messages = FileOpenMessages());

} // namespace qv7
