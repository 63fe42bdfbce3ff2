#pragma once
// The open data of the run and everything done to them as a whole: open (with the
// header and seal checks), Load DRF, close, new session, save as, comments and channel
// descriptions. The window and the command line act through it, so "this file is now
// open" and "nothing is open" each happen in one place. No Qt: the dialogs that ask
// for names and texts stay with the front ends.

#include "analysis/ArchiveSections.h"
#include "analysis/CellText.h"
#include "analysis/DataDocument.h"
#include "analysis/DataFileOpening.h"
#include "analysis/GraphLimits.h"
#include "analysis/LimitFilter.h"
#include "storage/SampleRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace qv7 {

class Prompt;
struct ComplianceState;

// Load DRF's own warnings, beside those of File > Open.
inline constexpr char kNotContinuousMemoryFile[] = "WARNING: Not  Continuous Memory file";
inline constexpr char kInstrumentTypeNotRecognized[] = "ERROR : instrument type not recognized";
inline constexpr char kHistoryUnreadable[] = "ERROR: Unable to open selected file";
inline constexpr char kNewSessionSaveQuestion[] =
    "Do you want to save current data before starting new session ?";

class OpenDocument {
  public:
    // document and path are the run's open data (held by the application state); this
    // object is the only one that changes which file they show.
    OpenDocument(DataDocument& document, std::string& path, Prompt& prompt);
    OpenDocument(const OpenDocument&) = delete;
    OpenDocument& operator=(const OpenDocument&) = delete;

    DataDocument& document() { return document_; }
    const DataDocument& document() const { return document_; }
    const std::string& path() const { return path_; }
    bool isOpen() const { return !path_.empty(); }
    // What the checks found of the file's instrument; nullopt for downloaded data and
    // when nothing is open.
    const std::optional<TitleInstrument>& identity() const { return identity_; }

    bool fromDownload() const { return fromDownload_; }
    bool saved() const { return saved_; }
    // -1: every channel.
    int selectedChannel() const { return selectedChannel_; }
    void setSelectedChannel(int channel) { selectedChannel_ = channel; }
    // The overrun events of the open history file.
    COverrunSummary& overruns() { return overruns_; }
    const COverrunSummary& overruns() const { return overruns_; }

    // File > Open: the file's checks, its reports, the first loaded. On a failure
    // nothing is open.
    bool open(const std::string& path);
    // Load DRF: open a registered instrument's history file, with the history file's
    // warnings, then the overrun scan. overrunEvents tells whether events were found
    // (and shown as such).
    bool loadHistory(const std::string& path, bool* overrunEvents = nullptr);
    // The data of a finished download are what document and path show now (the
    // download completion put them there); fromNormalDownload marks them as unsaved.
    void adoptDownload(bool fromNormalDownload);
    // The archive viewer's choice: the archive's elements become the section list and
    // element entry (1-based) is opened with a data file's checks. Another entry chosen
    // later opens its element the same way.
    bool openArchive(ArchiveSections archive, int entry);
    // Loads entry (1-based) of the report or download list (or the archive's element).
    bool selectEntry(int entry);

    // The limit filter of the shown report. The setup outlives the report and the file,
    // as the user set it up; a filter is applied only to the report it was run on.
    LimitFilterSetup& filterSetup() { return filterSetup_; }
    const LimitFilterSetup& filterSetup() const { return filterSetup_; }
    bool filterApplied() const { return filterApplied_; }
    // "Filter Apply" on: runs the filter over the shown report and applies it.
    const LimitFilterRun& applyFilter();
    // "Filter Apply" off, a new setup, another report: the table shows every sample.
    void clearFilter() { filterApplied_ = false; }
    // The last run's result and rows; kept after the filter is cleared, until the next.
    const LimitFilterRun& lastFilterRun() const { return filterRun_; }
    // Whether a filter ran since the file was opened (a result to print exists).
    bool filterRan() const { return filterRun_.kind != FilterKind::None; }
    // What the data table shows: the filtered rows while a filter is applied.
    DataTableRows shownRows() const;

    // The graph's limit lines, per channel.
    GraphLimits& graphLimits() { return limits_; }
    const GraphLimits& graphLimits() const { return limits_; }

    // File > Close and New session: nothing is open afterwards.
    void close();
    // Whether New session should offer to save first: downloaded data never saved.
    bool hasUnsavedDownload() const { return fromDownload_ && !saved_; }
    // Copies the open file to target; marks the data saved on success.
    bool saveAs(const std::string& target);

    // The comment stored with the open file, leading blanks left out; nullopt when the
    // file cannot be read (told).
    std::optional<std::string> comment();
    bool writeComment(const std::string& comment, const ComplianceState& state);
    // Stores the descriptions with the file; the channels are called by them afterwards.
    bool setChannelDescriptions(const std::vector<std::string>& descriptions,
                                const ComplianceState& state);

  private:
    bool listAndLoad(const std::string& path, const CheckedDataFile& listed);
    bool openArchiveElement(ArchiveSections archive, int entry);
    void resetSession();

    DataDocument& document_;
    std::string& path_;
    Prompt& prompt_;
    std::optional<TitleInstrument> identity_;
    COverrunSummary overruns_;
    int selectedChannel_ = -1;
    bool saved_ = false;
    bool fromDownload_ = false;
    LimitFilterSetup filterSetup_;
    LimitFilterRun filterRun_;
    bool filterApplied_ = false;
    GraphLimits limits_;
};

} // namespace qv7
