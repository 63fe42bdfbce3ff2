#pragma once
// The download of a logger's normal (non-ring) memory into the dump file of the serial
// port: the status read, then "KD" and one "KN" per page until the logger answers "#".
// The controller keeps the decisions; the window and the command line forward the link's
// events to it, show the status dialog while it runs, and seal, list and load the dump
// file when it has finished.
//
//   start() -> link: "RH" -> onDownloadRequested(false) -> dump file recreated, "KD"
//   -> onMemoryPage() per page, "KN" after each -> onDumpEnded() / onDumpInterrupted()
//   -> onFinished(outcome)

#include "storage/DumpFileFormat.h"
#include "storage/PageDecoder.h"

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
inline constexpr char kDumpFileAppendError[] = "ERROR:Unable to open DUMP_FILE";
inline constexpr char kDateTimeIncorrect[] = "ERROR: date time format incorrect";
inline constexpr char kDumpFinished[] = "Dump finished";
inline constexpr char kConfirmStopDownload[] = "Confirm stop downloading ?";
inline constexpr char kDumpProgressTitle[] = "Dump progress %d";
} // namespace texts

// The dump file of a serial port: "dump_file.dlg" and the port number, in the workspace.
std::string DumpFilePath(const Workspace& workspace, int comPort);

struct DownloadOutcome {
    enum class End {
        Finished,    // the logger sent its end of data
        Interrupted, // a command timed out; the pages received so far are in the file
        Stopped,     // the user stopped it; the file is partial and is neither sealed nor loaded
    };
    End end = End::Finished;
    std::string dumpFilePath;
    DumpFileIdentity identity;
    int reports = 0;
    int samples = 0; // of the last report
    // The location is registered (neither empty nor "-1"): the file is to be sealed.
    bool sealingInForce = false;
    // Sealed, listed and loaded: every end but Stopped.
    bool shouldLoad() const { return end != End::Stopped; }
};

class NormalDownload {
  public:
    enum class State { Idle, WaitingForStatus, Dumping };

    NormalDownload(InstrumentLink& link, Prompt& prompt);

    // Menu "Download Data": the identity is of the connected logger, its location read
    // from the registry by the caller. An empty location is asked about first; No, or a
    // download already running, starts nothing (false).
    bool start(const DumpFileIdentity& identity, const std::string& dumpFilePath);

    // The link's events, forwarded by the front end. Each returns whether the download
    // took it; a continuous-memory request is not this download's.
    bool onDownloadRequested(bool continuousMemory);
    bool onMemoryPage(int commandNumber, const std::string& page);
    bool onDumpEnded();
    bool onDumpInterrupted();

    // "Stop Download": asks for confirmation; true when the download was stopped.
    bool stop();

    State state() const { return state_; }
    bool isDumping() const { return state_ == State::Dumping; }
    // The "Section" field of the status dialog.
    int reportCount() const { return decoder_.reportCount(); }
    // The "Records downloaded" field.
    int sampleCount() const { return decoder_.sampleCount(); }
    // The main window's title while it is minimised.
    std::string progressTitle() const;
    const std::string& dumpFilePath() const { return dumpFilePath_; }

    // Shown when the dump begins: the status dialog with empty fields and its timer.
    std::function<void()> onStatusShow;
    // After each page; restartTimer after a page of unknown type.
    std::function<void(bool restartTimer)> onStatusUpdate;
    // The download is over: timer stopped, dialog hidden, title restored.
    std::function<void()> onStatusClose;
    // Last: the caller seals, lists and loads the file as the outcome says.
    std::function<void(const DownloadOutcome&)> onFinished;

  private:
    void writeHeader();
    void handlePage(const std::string& page);
    void finish(DownloadOutcome::End end);

    InstrumentLink& link_;
    Prompt& prompt_;
    State state_ = State::Idle;
    DumpFileIdentity identity_;
    std::string dumpFilePath_;
    PageDecoder decoder_{0, PageMode::Normal};
};

} // namespace qv7
