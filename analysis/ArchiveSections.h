#pragma once
// An archive as the main window's section list shows it: one section per element file,
// labelled as the archive viewer labels it, with the element's first time stamp.

#include "analysis/ReportList.h"
#include "storage/ArchiveList.h"

#include <string>
#include <vector>

namespace qv7 {

inline constexpr char kArchiveDownloadLabel[] = "Download %d ";
inline constexpr char kArchiveSectionLabel[] = "Section %d ";

struct ArchiveSections {
    std::string name;
    SectionListing listing;                // one section per element, numbered from 1
    std::vector<std::string> elementPaths; // the element file of each section
};

// The elements of archive in the instrument's "Archive" folder, read from its element
// index. Elements whose name would leave the archive's folder are left out; a listing
// without sections (status NoData) when the archive holds none.
ArchiveSections ListArchiveSections(const std::string& archiveFolder,
                                    const ArchiveListLine& archive);

} // namespace qv7
