// A data, dump or history file as it may come from a disk, a mail or an older program:
// the checks of opening it, its seal, its report and download lists and the reports.

#include "FuzzFiles.h"

#include "analysis/ReportList.h"
#include "analysis/ReportLoader.h"
#include "analysis/ReportSummary.h"
#include "comm/CMLInstrument.h"
#include "common/ScriptedPrompt.h"
#include "storage/DataFile.h"
#include "storage/Seal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv7;
    const std::string path = fuzz::WriteInput("input.dlg", data, size);
    ScriptedPrompt prompt;
    const OpenCheck check = CheckDataFile(path, prompt);
    VerifySeal(path);
    const CMLInstrument instrument = CMLInstrument::FromModelText(check.header.model);
    const ReportListing reports = ListReports(path);
    std::vector<CDataItem> rows;
    ReportSummary summary;
    for (int number = 1; number <= 3; ++number)
        LoadReport(path, number, instrument, rows, summary);
    const SectionListing sections = ListSectionsByDownload(path);
    LoadSampleRange(path, 0, 50, instrument, rows, summary);
    ReportListRows(reports);
    SectionListRows(sections);
    return 0;
}
