#pragma once
// "Sort Data": the sections of a history file by download or by period (hour, day,
// week, month, year), as the section list shows them.

#include "analysis/ReportList.h"
#include "storage/ArchivePeriods.h"

#include <string>

namespace qv7 {

// By download: one "Download %d " per dump separator. By period: one "Section %d " per
// period of the section rule, each at its first sample.
SectionListing ListSectionsBy(const std::string& path, StoreType type);

} // namespace qv7
