#pragma once
// What a click on the report list means. A data file lists four rows per report and a
// history file two per download, so the clicked row is turned back into its entry here,
// once, for the window and for anything that replays a click.

#include "storage/DataFile.h"

namespace qv7 {

// How many rows of the report list one entry takes for a file of this kind.
int ReportListRowsPerEntry(FileKind kind);

// The 1-based entry of a report-list row; 0 for a row that belongs to no entry.
int EntryOfReportListRow(int row, FileKind kind, int entryCount);

struct ReportClick {
    bool ignored = false; // nothing changes at all
    int entry = 0;        // 1-based entry clicked; 0 with ignored
    int firstRow = -1;    // the entry's first row, to highlight
    bool clearFilter = false;
    // Load the entry (and rebuild the graph in graph mode); when false only the graph's
    // rebuild flag is cleared, the entry being the one already shown.
    bool load = false;
};

// A click on the report list. In graph mode with a filter applied the graph shows the
// filtered report, so a click there is ignored rather than silently dropping the filter.
ReportClick ClickReportListRow(int row, FileKind kind, int entryCount, int currentEntry,
                               bool graphMode, bool filterApplied);

} // namespace qv7
