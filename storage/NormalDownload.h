#pragma once
// The download of a logger's normal (non-ring) memory into the dump file of the serial
// port: the status read, then "KD" and one "KN" per page until the logger answers "#".
// The controller keeps the decisions; the download router hands it the link's events,
// and the window and the command line show the status dialog while it runs, and seal,
// list and load the dump file when it has finished.
//
//   start() -> link: "RH" -> onDownloadRequested(false) -> partial file created, "KD"
//   -> onMemoryPage() per page, "KN" after each -> onDumpEnded() / onDumpInterrupted()
//   -> a complete download takes the dump file's place, sealed -> onFinished(outcome)

#include "storage/DumpFileFormat.h"
#include "storage/PageDecoder.h"
#include "storage/PageDump.h"

#include <functional>
#include <string>

namespace qv7 {

class InstrumentLink;
class Prompt;
class Workspace;

namespace texts {
inline constexpr char kLocationNotSet[] =
    "WARNING:\nYour instrument have Instrument Location Field not set.\nTo download data in "
    "according with EN12380 law you must set it.\nYou can set Instrument Location Field by "
    "Instrument Manager window.\nDo you want to proceed dowloading ?";
inline constexpr char kDumpFileCreateError[] = "ERROR: Unable to open dump file";
inline constexpr char kDateTimeIncorrect[] = "ERROR: date time format incorrect";
inline constexpr char kDumpProgressTitle[] = "Dump progress %d";
inline constexpr char kIdentityIncomplete[] =
    "ERROR: The instrument's model, serial number or user code could not be read.\nConnect "
    "again and retry: nothing is downloaded.";
inline constexpr char kDumpFileWriteError[] = "ERROR: Unable to write dump file %s";
inline constexpr char kPagesLost[] =
    "WARNING: %d memory pages did not arrive whole: their samples are missing from this "
    "download.";
inline constexpr char kPagesRejected[] =
    "Note: %d memory pages were left out for a bad checksum or an unknown type, as the "
    "logger keeps them.";
inline constexpr char kPartialDownloadKept[] =
    "WARNING: The download is not complete. What came is kept in %s, not sealed; the dump "
    "file %s is unchanged.";
inline constexpr char kStoppedDownloadKept[] =
    "The pages downloaded so far are kept in %s; the dump file %s is unchanged.";
} // namespace texts

// A download is written to a file of its own beside the dump file, and only a complete
// one takes the dump file's place: the previous dump stays whole until then, and a
// partial download stays under this name.
inline constexpr char kPartialDumpSuffix[] = ".partial";

// The dump file of a serial port: "dump_file.dlg" and the port number, in the workspace.
std::string DumpFilePath(const Workspace& workspace, int comPort);

struct DownloadOutcome {
    enum class End {
        Finished,    // the logger sent its end of data
        Interrupted, // a command timed out or was refused; the pages so far are kept
        Stopped,     // the user stopped it; the file is partial and is not loaded
        WriteFailed, // a file could not be written; what was written is not loaded
    };
    End end = End::Finished;
    // The port's dump file, and the file that holds this download's data: the dump file
    // itself when the download was complete, else the partial file beside it.
    std::string dumpFilePath;
    std::string dataFilePath;
    DumpFileIdentity identity;
    int reports = 0;
    int samples = 0; // of the last report
    // Pages that did not arrive whole (lost), and pages refused by the decoder.
    int lostPages = 0;
    int rejectedPages = 0;
    // The location is registered (neither empty nor "-1"): a complete download is sealed.
    bool sealingInForce = false;
    // Every page came and the logger sent its end of data: the data are in the dump file,
    // sealed when sealing is in force. Nothing else is ever sealed.
    bool complete = false;
    bool sealed = false;
    // At "Dump finished" the user asked to save the data under a name of their own.
    bool saveAsRequested = false;
    // Listed and loaded: a download that ended on the logger's side, whole or not.
    bool shouldLoad() const { return end == End::Finished || end == End::Interrupted; }
};

// Where a download to dumpFilePath writes until it is complete.
std::string PartialDumpFilePath(const std::string& dumpFilePath);

class NormalDownload final : public PageDump {
  public:
    enum class State { Idle, WaitingForStatus, Dumping };

    NormalDownload(InstrumentLink& link, Prompt& prompt);

    // Menu "Download Data": the identity is of the connected logger, its location read
    // from the registry by the caller. An identity the link did not read whole is
    // refused; an empty location is asked about first; No, or a download already
    // running, starts nothing (false).
    bool start(const DumpFileIdentity& identity, const std::string& dumpFilePath);

    // The status read, handed over by the download router: whether the download took it;
    // a continuous-memory request is not this download's. The pages, the end and "Stop
    // Download" are the page dump's.
    bool onDownloadRequested(bool continuousMemory);

    State state() const { return isDumping() ? State::Dumping : state_; }
    // The "Section" field of the status dialog.
    int reportCount() const { return decoder_.reportCount(); }
    // The "Records downloaded" field.
    int sampleCount() const { return decoder_.sampleCount(); }
    // The main window's title while it is minimised.
    std::string progressTitle() const;
    const std::string& dumpFilePath() const { return dumpFilePath_; }

    // Last: the caller lists and loads the file as the outcome says.
    std::function<void(const DownloadOutcome&)> onFinished;

  private:
    bool writeHeader();
    // The partial file, sealed when in force, takes the dump file's place.
    bool placeDumpFile(bool seal);

    bool decodes(int commandNumber, const std::string& page) override;
    void decoded(const PageOutcome& outcome) override;
    bool appended(const PageOutcome& outcome, bool stored) override;
    void ended(Ending ending) override;
    std::string finishedDetails(Ending ending) const override;
    bool offersSaveAs() const override { return true; }

    // Before the dump: Idle or WaitingForStatus.
    State state_ = State::Idle;
    DumpFileIdentity identity_;
    std::string dumpFilePath_;
    std::string partialPath_;
    int lostPages_ = 0;
    int rejectedPages_ = 0;
};

} // namespace qv7
