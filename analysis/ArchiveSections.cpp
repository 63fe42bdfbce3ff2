#include "analysis/ArchiveSections.h"

#include "common/Format.h"

namespace qv7 {

ArchiveSections ListArchiveSections(const std::string& archiveFolder,
                                    const ArchiveListLine& archive) {
    ArchiveSections result;
    result.name = archive.name;
    const bool byDownload = StoreTypeText(archive) == StoreTypeName(StoreType::DownloadDate);
    const auto elements =
        ReadElementIndex(ElementIndexPath(archiveFolder, archive.name)).elements();
    const std::string folder = ArchiveDataFolder(archiveFolder, archive.name);
    for (const auto& element : elements) {
        // The index is a file on disk like any other: a name in it is not trusted to
        // stay inside the archive.
        if (!IsArchiveName(element.file))
            continue;
        const int number = static_cast<int>(result.elementPaths.size()) + 1;
        result.listing.sections.emplace_back(
            FormatText(byDownload ? kArchiveDownloadLabel : kArchiveSectionLabel, number),
            number - 1);
        result.listing.firstTimes.push_back(element.firstTime);
        result.elementPaths.push_back(folder + element.file);
    }
    result.listing.status = result.elementPaths.empty() ? ListStatus::NoData : ListStatus::Ok;
    return result;
}

} // namespace qv7
