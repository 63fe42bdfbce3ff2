/*
 * Turns a row of the report list into its 1-based entry, and a click on that row into what the
 * window does next.
 */
#include "analysis/ReportSelection.h"

namespace qv7 {

int ReportListRowsPerEntry(FileKind kind) {
    return kind == FileKind::History ? 2 : 4;
}

int EntryOfReportListRow(int row, FileKind kind, int entryCount) {
    if (row < 0)
        return 0;
    // For example, row 5 of a data file gives 5 / 4 + 1 = 2, and of a history file 5 / 2 + 1 = 3;
    // an entry past entryCount gives 0.
    const int entry = row / ReportListRowsPerEntry(kind) + 1;
    return entry <= entryCount ? entry : 0;
}

ReportClick ClickReportListRow(int row, FileKind kind, int entryCount, int currentEntry,
                               bool graphMode, bool filterApplied) {
    ReportClick click;
    const int entry = EntryOfReportListRow(row, kind, entryCount);
    if ((graphMode && filterApplied) || entry == 0) {
        click.ignored = true;
        return click;
    }
    click.entry = entry;
    click.firstRow = (entry - 1) * ReportListRowsPerEntry(kind);
    click.clearFilter = true;
    // Clicking the entry already shown still clears the filter but does not reload it.
    click.load = entry != currentEntry;
    return click;
}

} // namespace qv7
