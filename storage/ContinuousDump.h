#pragma once
// The dump of a ring-memory logger: only the pages written since the last dump are read,
// into a new continuous dump file of the instrument, and then appended to its history
// file. The controller keeps the decisions; the download router hands it the link's
// events, and the window and the command line answer its choice, show the status dialog while it
// runs, and load the history when it has finished.
//
//   link: "RH" shows a ring memory -> start(): registry and history checks, dump file,
//   "FA" "RA" "RC" "RN" "RR" "RM" "RQ" -> onRingStatusRead(): onChoose(view) -> the
//   choice's commands -> onMemoryPage() per page, "KN" after each -> onDumpEnded() /
//   onDumpInterrupted() / stop() -> append to the history -> onFinished(outcome)

#include "storage/DumpFileFormat.h"
#include "storage/HistoryFile.h"
#include "storage/PageDecoder.h"
#include "storage/PageDump.h"
#include "storage/RingSituation.h"
#include "storage/Seal.h"
#include "storage/UnstoredDumps.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace qv7 {

struct ConnectedInstrument;
class InstrumentLink;
class Prompt;
class Workspace;

namespace texts {
inline constexpr char kRingNotRegistered[] =
    "ERROR: Instrument not registered.Please register your instrument and retry";
inline constexpr char kRingHistoryOpenErrorFormat[] =
    "ERROR: Unable to open History file. (Code %d)";
inline constexpr char kRingDumpFileCreateError[] =
    "ERROR: Unable to create Continuous Memory dump file";
inline constexpr char kRingHistoryNotFound[] = "ERROR: History File for your Instrument not found ";
inline constexpr char kOverrunEventsDetected[] = "WARNING: Detected Overrun events";
inline constexpr char kEmergencyDumpQuestion[] =
    "WARNING: Dump all instrument memory is an emergency operation.\nYou can loose all data "
    "already stored on History File.\nDo you want to continue?";
inline constexpr char kEnableEmergencyDumpQuestion[] =
    "WARNING: Dump all instrument memory is an emergency operation.\nYou can loose all data "
    "already stored on History File.\nDo you want to enable it?";
inline constexpr char kRingSettingsUnread[] =
    "ERROR: The instrument settings could not all be read: nothing was dumped and the History "
    "file is unchanged. Check the connection and retry";
inline constexpr char kDumpRecoveredFormat[] =
    "The dump %s had not been stored in the History file: its %d new samples, up to %s, are "
    "stored now.";
inline constexpr char kPartialDumpRecoveredFormat[] =
    "WARNING: The dump %s had not been stored in the History file and does not end with the "
    "instrument's last page, so it may have been cut off: the %d new samples it holds, up to %s, "
    "are stored now; samples recorded after them are missing unless a later dump holds them.";
inline constexpr char kEmptyPageNote[] = "Empty page";
inline constexpr char kUnusedPageNote[] = "Unused page";
} // namespace texts

inline constexpr char kRingDumpFileFormat[] = "%s_Cdump_%s.txt";   // serial, %Y%m%d%H%M%S
inline constexpr char kRingDumpFirstLineFormat[] = "#%s - %s\r\n"; // serial, time stamp
inline constexpr char kRingDumpMemoLineFormat[] = "%s\r\n";

// The PC's local time now: the dump file's name and first line, unless a test fixes it.
std::tm LocalNow();
// The name of the dump file started at local time when.
std::string RingDumpFileName(const std::string& serialNumber, const std::tm& when);
// The first such name from when on, a second later each time, that nothing in folder
// (ending in '/') takes yet; when becomes the time of the name returned.
std::string FreeRingDumpFileName(const std::string& folder, const std::string& serialNumber,
                                 std::tm& when);

struct RingDumpOutcome {
    enum class End {
        Finished,    // the logger sent its end of data
        Interrupted, // a command timed out
        Stopped,     // "Stop Download"; what came is stored all the same
    };
    End end = End::Finished;
    std::string dumpFilePath;
    std::string historyPath; // empty when the instrument's history was not found
    DumpFileIdentity identity;
    int pages = 0; // pages with samples
    // False when the history was not found or the user abandoned an uncompliant one.
    bool appendTried = false;
    AppendResult append;
    // Sealing and compliance of the history as decided before the append.
    ComplianceState compliance;
    // The history is to be listed and loaded.
    bool shouldLoad() const {
        return appendTried && (append.status == AppendResult::Status::Appended ||
                               append.status == AppendResult::Status::NothingNew);
    }
};

// "Stop Download" (the page dump's stop()) stores the pages received as for an ended dump.
class ContinuousDump final : public PageDump {
  public:
    enum class State { Idle, ReadingPointers, Dumping };
    enum class StartResult {
        Started,       // the pointer reads are queued
        NotRegistered, // shown; onRegisterInstrument was called
        Refused,       // history unreadable or too large, dump file not created (shown)
        Busy,          // a dump is running already
    };

    ContinuousDump(InstrumentLink& link, const Workspace& workspace,
                   ConnectedInstrument& instrument, Prompt& prompt);

    // The status read of "Download Data" found a ring memory: identity is the connected
    // logger's.
    StartResult start(const DumpFileIdentity& identity);

    // The pointer reads of start() are done, forwarded by the front end: whether the
    // dump took it. The pages, the end and "Stop Download" are the page dump's.
    bool onRingStatusRead();

    // Menu "Enable Emergency Dump": disables at once, enables after the warning question.
    // Gives the new state.
    bool toggleEmergencyDump();
    bool emergencyEnabled() const { return emergencyEnabled_; }
    // The previous dump is being recovered ("KF").
    bool recovering() const { return recover_; }

    State state() const { return isDumping() ? State::Dumping : state_; }
    // The "Pages downloaded" field of the status dialog.
    int pageCount() const { return decoder_.reportCount(); }
    // The "Records downloaded" field: the samples of the last page, or what the last
    // page was when it held none.
    std::string recordsText() const;
    const std::string& dumpFilePath() const { return dumpFilePath_; }
    const std::string& historyPath() const { return historyPath_; }

    // The local time now; tests fix it.
    std::function<std::tm()> localNow;
    // The instrument is not registered: open the Instrument Manager for it.
    std::function<void(const DumpFileIdentity&)> onRegisterInstrument;
    // The choice window: 1 or 2, or nothing for Cancel.
    std::function<std::optional<int>(const RingChoiceView&)> onChoose;
    // The new dump was recorded with other settings and the user chose to archive the
    // stored data first; true when they were archived.
    std::function<bool()> onArchiveStoredData;
    // Decides what becomes of the stored data when a dump was recorded with other
    // settings; without it the user is asked.
    std::function<ConfigurationChangeAnswer()> onConfigurationChanged;
    // Last: the caller loads the history as the outcome says (CompleteRingDump).
    std::function<void(const RingDumpOutcome&)> onFinished;

  private:
    bool createDumpFile(const std::string& folder);
    bool settingsWereRead();
    bool storeUnstoredDumps();
    // The append of a dump file to the instrument's history, as every dump is stored.
    AppendRequest appendRequest(const std::string& dumpPath, bool seal) const;
    void beginDump(const RingChoiceView& view, int choice);
    void storeInHistory(RingDumpOutcome& outcome);

    bool decodes(int commandNumber, const std::string& page) override;
    void decoded(const PageOutcome& outcome) override;
    bool appended(const PageOutcome& outcome, bool stored) override;
    void dataEnded() override;
    void ended(Ending ending) override;
    std::string finishedDetails(Ending ending) const override;

    const Workspace& workspace_;
    ConnectedInstrument& instrument_;
    // Before the dump: Idle or ReadingPointers.
    State state_ = State::Idle;
    bool emergencyEnabled_ = false;
    bool recover_ = false;
    DumpFileIdentity identity_;
    std::string dumpFilePath_;
    std::string historyPath_;
    PageNote lastNote_ = PageNote::None;
    // Whether the dump file ends with the empty lines that close the data. A dump the
    // logger finished with a full page lacks them; they are added at its end, so that a
    // dump file found later without them is known to have been cut off.
    bool dataClosed_ = false;
    // The settings the dump is compared by, as they were before this dump read them.
    int sampleTimeBefore_ = 0;
    int configBefore_ = 0;
};

} // namespace qv7
