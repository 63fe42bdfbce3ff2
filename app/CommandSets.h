#pragma once
// The command sets of the main window, one per menu feature, each in its own file.

#include "app/CommandSet.h"

#include <memory>

class QPrinter;

namespace qv7 {

class CHandbookDlg;
class CReadCHDlg;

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

// Instrument > Read Temp/Hum: the live reading windows, made on first use and hidden on
// close, one for the two-channel kinds and one for the three-channel kind.
class LiveCommands : public CommandSet {
  public:
    explicit LiveCommands(CMainFrame& frame);
    ~LiveCommands() override;
    void addHandlers(CommandHandlers& handlers) override;
    void readChannels();
    CReadCHDlg* window(bool threeChannels) const {
        return threeChannels ? threeChannel_ : twoChannel_;
    }

  private:
    CReadCHDlg* twoChannel_ = nullptr; // child windows of the frame, deleted with it
    CReadCHDlg* threeChannel_ = nullptr;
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
