#pragma once
// The command sets of the main window, one per menu feature, each in its own file.

#include "app/CommandSet.h"
#include "storage/ArchivePeriods.h"

#include <memory>
#include <string>

class QPrinter;

namespace qv7 {

class CHandbookDlg;
struct RegistryEntry;

// File: open, save as, close, printer setup, exit.
class FileCommands : public CommandSet {
  public:
    explicit FileCommands(CMainFrame& frame);
    ~FileCommands() override;
    void addHandlers(CommandHandlers& handlers) override;
    // "Save as...": false when the user gave up or the copy failed.
    bool saveAs();

  private:
    void chooseDataFile();
    void printerSetup();
    std::unique_ptr<QPrinter> printer_;
};

// Instrument: connect, disconnect, information, recording, setup, download, new session.
class InstrumentCommands : public CommandSet {
  public:
    InstrumentCommands(CMainFrame& frame, FileCommands& files);
    void addHandlers(CommandHandlers& handlers) override;

  private:
    void newSession();
    FileCommands& files_;
};

// View: graph, table, instrument bar, status bar.
class ViewCommands : public CommandSet {
  public:
    using CommandSet::CommandSet;
    void addHandlers(CommandHandlers& handlers) override;
};

// Tool: clipboard, averages, comments, channel descriptions, zoom.
class ToolCommands : public CommandSet {
  public:
    using CommandSet::CommandSet;
    void addHandlers(CommandHandlers& handlers) override;

  private:
    void copyToClipboard();
    void calcAverage();
    void editComments();
    void editChannelDescriptions();
    void runGraphCommand(int graphCommand);
};

// Virtual memory: the Instrument Manager and the overrun summary.
class VirtualMemoryCommands : public CommandSet {
  public:
    using CommandSet::CommandSet;
    void addHandlers(CommandHandlers& handlers) override;
    // forConnectedInstrument: the manager opens on the connected logger's registration.
    void instrumentManager(bool forConnectedInstrument);
    void showOverrunSummary();
};

// Virtual memory's archives: Split && Archive data, Sort Data, and the Instrument
// Manager's archive buttons.
class ArchiveCommands : public CommandSet {
  public:
    using CommandSet::CommandSet;
    void addHandlers(CommandHandlers& handlers) override;
    // The archive dialog for a registered instrument; true when an archive was made.
    bool archiveHistory(const RegistryEntry& entry, bool closeMode);
    // The archive dialog for the instrument whose history file is open, or whose
    // serial number is given; false (told) when it is not registered.
    bool archiveOpenHistory();
    bool archiveInstrument(const std::string& serialNumber);
    // The archive viewer; true when an element was opened.
    bool viewArchives(const RegistryEntry& entry);
    // "Sort Data": the open history's sections by the period.
    void sort(StoreType type);
    StoreType sortPeriod() const { return sortPeriod_; }

  private:
    StoreType sortPeriod_ = StoreType::DownloadDate;
};

// Option: port settings, emergency dump.
class OptionCommands : public CommandSet {
  public:
    using CommandSet::CommandSet;
    void addHandlers(CommandHandlers& handlers) override;
};

// ?: about and the handbook.
class HelpCommands : public CommandSet {
  public:
    using CommandSet::CommandSet;
    void addHandlers(CommandHandlers& handlers) override;
    CHandbookDlg* handbookWindow() const { return handbook_; }

  private:
    void showHandbook();
    CHandbookDlg* handbook_ = nullptr; // child window of the frame, deleted with it
};

} // namespace qv7
