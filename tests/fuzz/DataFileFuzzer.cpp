// A data, dump or history file as it may come from a disk, a mail or an older program:
// the checks of opening it, its seal, its report and download lists and the reports.

#include "analysis/ReportList.h"
#include "analysis/ReportLoader.h"
#include "analysis/ReportSummary.h"
#include "analysis/SampleRows.h"
#include "comm/CMLInstrument.h"
#include "common/ScriptedPrompt.h"
#include "storage/DataFile.h"
#include "storage/Seal.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv7;
    // The loaders read the input from memory exactly as they read a file's bytes.
    const TextSource input =
        TextSource::Bytes(std::string_view(reinterpret_cast<const char*>(data), size));
    ScriptedPrompt prompt;
    const OpenCheck check = CheckDataFile(input, prompt);
    VerifySeal(input);
    const CMLInstrument instrument = CMLInstrument::FromModelText(check.header.model);
    const ReportListing reports = ListReports(input);
    // The rows in the loaders' own compact form; the overloads with CDataItem rows only
    // copy them, and copying every input's rows took half of each execution.
    SampleRows rows;
    ReportSummary summary;
    for (int number = 1; number <= 3; ++number)
        LoadReport(input, number, instrument, rows, summary);
    const SectionListing sections = ListSectionsByDownload(input);
    LoadSampleRange(input, 0, 50, instrument, rows, summary);
    ReportListRows(reports);
    SectionListRows(sections);
    return 0;
}
