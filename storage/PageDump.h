#pragma once
// What the downloads that take a logger's memory page by page share: the dump runs
// between the first page request and the logger's end of data (or a time-out, or the
// user's stop); each page is decoded, its text appended to the download's file, "KN"
// asks for the next one and the status dialog follows. The normal download and the
// ring-memory dump decide what a page means to them and what becomes of the file.

#include "storage/PageDecoder.h"

#include <functional>
#include <string>

namespace qv7 {

class InstrumentLink;
class Prompt;

namespace texts {
inline constexpr char kDumpFileAppendError[] = "ERROR:Unable to open DUMP_FILE";
inline constexpr char kDumpFinished[] = "Dump finished";
// What "Dump finished" tells under it: how many samples came in and where they are.
inline constexpr char kDumpFinishedSamples[] = "Samples downloaded: %ld";
inline constexpr char kDumpFinishedDataFile[] = "Data file: %s";
inline constexpr char kDumpFinishedDumpFile[] = "Dump file: %s";
inline constexpr char kDumpFinishedHistoryFile[] = "Added to the history file: %s";
inline constexpr char kDumpFinishedSaveAs[] = "Save as...";
inline constexpr char kConfirmStopDownload[] = "Confirm stop downloading ?";
} // namespace texts

class PageDump {
  public:
    // The link's events, handed over by the download router. Each returns whether the
    // dump took it.
    bool onMemoryPage(int commandNumber, const std::string& page);
    bool onDumpEnded();
    bool onDumpInterrupted();

    // "Stop Download": asks for confirmation; true when the dump was stopped.
    bool stop();

    bool isDumping() const { return dumping_; }
    // The pages the logger has sent since the dump began, whatever they held.
    int pagesReceived() const { return pagesReceived_; }
    // The samples in the file since the dump began, over every report.
    long samplesStored() const { return samplesStored_; }

    // Shown when the dump begins: the status dialog with empty fields and its timer.
    std::function<void()> onStatusShow;
    // After each page; restartTimer after a page of unknown type.
    std::function<void(bool restartTimer)> onStatusUpdate;
    // The dump is over: timer stopped, dialog hidden, title restored.
    std::function<void()> onStatusClose;

  protected:
    enum class Ending {
        Finished,    // the logger sent its end of data
        Interrupted, // a command timed out or was refused
        Stopped,     // the user stopped it
        WriteFailed, // the file could not be written
    };

    PageDump(InstrumentLink& link, Prompt& prompt, PageMode mode);
    ~PageDump() = default;

    // The pages from now on are decoded for modelType and appended to filePath.
    void beginPages(int modelType, const std::string& filePath);
    // Appends text to the file; a failure is told and the text is not in the file.
    bool appendText(const std::string& text);
    // Ends the dump: the link is free again, the status dialog closed, then ended().
    void endPages(Ending ending);

    // Whether a page is to be decoded at all; one that is not is skipped and the next
    // one asked for all the same.
    virtual bool decodes(int commandNumber, const std::string& page) = 0;
    // A page was decoded, before its text is appended.
    virtual void decoded(const PageOutcome& outcome) = 0;
    // Its text was appended (stored) or could not be, and was dropped whole. False ends
    // the dump as WriteFailed.
    virtual bool appended(const PageOutcome& outcome, bool stored) = 0;
    // The logger sent its end of data, before the dump ends.
    virtual void dataEnded() {}
    // Last: the download's own conclusion.
    virtual void ended(Ending ending) = 0;
    // What "Dump finished" says under it for a dump that ended so.
    virtual std::string finishedDetails(Ending ending) const = 0;
    // Whether "Dump finished" offers to save the data under a name of the user's choice.
    virtual bool offersSaveAs() const { return false; }
    // The user took that offer at the end of the dump; the data are saved once loaded.
    bool saveAsChosen() const { return saveAsChosen_; }

    InstrumentLink& link_;
    Prompt& prompt_;
    PageDecoder decoder_;

  private:
    bool dumping_ = false;
    int pagesReceived_ = 0;
    long samplesStored_ = 0;
    bool saveAsChosen_ = false;
    std::string filePath_;
};

} // namespace qv7
