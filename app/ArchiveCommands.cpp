// Virtual_Memory's archives: "Split && Archive data", "Sort Data", and the Instrument
// Manager's "Close DRF && Archive" and "Instrument  Archive".

#include "analysis/AppState.h"
#include "analysis/ArchiveSections.h"
#include "analysis/DocumentTexts.h"
#include "analysis/HistorySort.h"
#include "analysis/OpenDocument.h"
#include "app/CMainFrame.h"
#include "app/CommandSets.h"
#include "app/DocumentPresenter.h"
#include "common/Format.h"
#include "common/Prompt.h"
#include "storage/ArchiveController.h"
#include "storage/ArchiveList.h"
#include "storage/ArchiveSplit.h"
#include "storage/CArchiveDlg.h"
#include "storage/CViewArchiveDlg.h"
#include "storage/DataFile.h"
#include "storage/InstrumentRegistry.h"

namespace qv7 {

namespace {

constexpr char kNotRegisteredHistory[] =
    "ERROR: The open History file belongs to no registered instrument.";
constexpr char kInstrumentNotRegistered[] =
    "ERROR: Instrument not registered.Please register your instrument and retry";
constexpr char kArchiveTitleFormat[] = "%s;%s;%s";

// Reads the registry afresh through the frame's prompt on every call, then looks the instrument up
// by serial number or by history path. Each caller here fills in one of the two and passes an
// empty string for the other.
std::optional<RegistryEntry> FindEntry(CMainFrame& frame, const std::string& serial,
                                       const std::string& historyPath) {
    const Workspace& workspace = frame.app().workspace;
    return FindRegisteredInstrument(workspace, ReadRegistry(workspace, frame.prompt()), serial,
                                    historyPath);
}

} // namespace

// Split && Archive goes to archiveOpenHistory. The six sort commands share sort(), each with its
// own StoreType.
void ArchiveCommands::addHandlers(CommandHandlers& handlers) {
    handlers[ID_VM_SPLIT_ARCHIVE] = [this] { archiveOpenHistory(); };
    const std::pair<int, StoreType> sorts[] = {{ID_VM_SORT_DOWNLOAD, StoreType::DownloadDate},
                                               {ID_VM_SORT_HOUR, StoreType::Hours},
                                               {ID_VM_SORT_DAY, StoreType::Days},
                                               {ID_VM_SORT_WEEK, StoreType::Weeks},
                                               {ID_VM_SORT_MONTH, StoreType::Months},
                                               {ID_VM_SORT_YEAR, StoreType::Years}};
    // The init-capture copies type because a C++17 lambda cannot capture a structured binding.
    for (const auto& [id, type] : sorts)
        handlers[id] = [this, type = type] { sort(type); };
}

// Looks the instrument up by the path of the open document. A history file that matches no
// registry entry is refused with a message, and the method returns false.
bool ArchiveCommands::archiveOpenHistory() {
    const auto entry = FindEntry(frame_, {}, frame_.openDocument().path());
    if (!entry) {
        frame_.prompt().message(kNotRegisteredHistory, PromptIcon::Exclamation);
        return false;
    }
    return archiveHistory(*entry, false);
}

bool ArchiveCommands::archiveInstrument(const std::string& serialNumber) {
    const auto entry = FindEntry(frame_, serialNumber, {});
    if (!entry) {
        frame_.prompt().message(kInstrumentNotRegistered, PromptIcon::Exclamation);
        return false;
    }
    return archiveHistory(*entry, false);
}

// Fills the dialog from the registry entry and from DefaultSplitOptions, which is given
// sortPeriod_, the period of the last successful sort. The names already in the archive folder go
// in too. Returns true only after ArchiveHistory reports done, and false once the user cancels.
bool ArchiveCommands::archiveHistory(const RegistryEntry& entry, bool closeMode) {
    const ArchiveInstrument instrument = ArchiveInstrumentOf(frame_.app().workspace, entry);
    const SplitOptions proposed = DefaultSplitOptions(instrument, sortPeriod_);
    CArchiveDlg::Setup setup;
    setup.type = entry.type;
    setup.serialNumber = entry.serialNumber;
    setup.userCode = entry.userCode;
    setup.dateTime = proposed.dateTime;
    setup.storeType = proposed.storeType;
    setup.defaultName = proposed.archiveName;
    const ArchiveList list = ReadArchiveList(instrument.archiveFolder);
    for (const auto& archive : list.archives)
        setup.existingArchives.push_back(archive.name);
    setup.closeMode = closeMode;
    CArchiveDlg dialog(setup, &frame_);
    // A refused name keeps the dialog's values for another try.
    while (dialog.exec() == QDialog::Accepted) {
        if (!ArchiveHistory(instrument, dialog.options(), frame_.prompt()).done)
            continue;
        // The history file is reloaded only when it is the document on screen, so the view follows
        // what ArchiveHistory left in it. Any other open file stays as it is.
        if (frame_.openDocument().path() == instrument.historyPath)
            frame_.loadHistoryFile(instrument.historyPath);
        frame_.refreshTitle();
        return true;
    }
    return false;
}

// The viewer lists the archives of the instrument's folder under a title of type, serial number
// and user code joined by semicolons. Without any archives the viewer is never shown and false
// comes back. The chosen archive is looked up again in a fresh read of the folder's list.
bool ArchiveCommands::viewArchives(const RegistryEntry& entry) {
    const std::string folder = ArchiveFolderPath(frame_.app().workspace, entry.serialNumber);
    CViewArchiveDlg viewer(folder,
                           FormatText(kArchiveTitleFormat, entry.type.c_str(),
                                      entry.serialNumber.c_str(), entry.userCode.c_str()),
                           frame_.prompt(), &frame_);
    if (!viewer.hasArchives() || viewer.exec() != QDialog::Accepted)
        return false;
    const ArchiveList list = ReadArchiveList(folder);
    const ArchiveListLine* archive = list.find(viewer.chosenArchive());
    if (!archive) {
        frame_.prompt().message(kNoDataInArchive, PromptIcon::Exclamation);
        return false;
    }
    ArchiveSections sections = ListArchiveSections(folder, *archive);
    // chosen is the 1-based index openArchive expects, with 0 meaning no match. With element paths
    // a, b, c and b chosen, i is 1 and chosen becomes 2. The loop does not stop at a match, so a
    // path listed twice resolves to its last place.
    int chosen = 0;
    for (std::size_t i = 0; i < sections.elementPaths.size(); ++i)
        if (sections.elementPaths[i] == viewer.chosenElement())
            chosen = static_cast<int>(i) + 1;
    // An index line naming a file outside the archive is no element of it.
    if (chosen == 0) {
        frame_.prompt().message(kHistoryUnreadable, PromptIcon::Stop);
        return false;
    }
    return frame_.openArchive(std::move(sections), chosen);
}

// Lists the open history file's sections by the chosen period, puts them in the document and
// selects the first entry. Any other kind of file, or no file, leaves the command without effect.
void ArchiveCommands::sort(StoreType type) {
    OpenDocument& open = frame_.openDocument();
    if (!open.isOpen() || open.document().kind != FileKind::History)
        return;
    SectionListing listing = ListSectionsBy(open.path(), type);
    if (listing.status != ListStatus::Ok) {
        frame_.prompt().message(listing.status == ListStatus::Unreadable ? kErrOpenSelectedFile
                                                                         : kErrNoDataFound,
                                PromptIcon::Exclamation);
        return;
    }
    open.document().sections = std::move(listing);
    open.selectEntry(1);
    frame_.presenter().refresh();
    // Recorded only after a successful listing, so a failed sort leaves unchanged the period the
    // next archive dialog proposes.
    sortPeriod_ = type;
}

} // namespace qv7
