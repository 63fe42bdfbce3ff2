#pragma once
// The command sets of the main window, one per menu feature, each in its own file.

#include "app/CommandSet.h"

#include <QString>

#include <memory>
#include <string>

class QPrinter;

namespace qv7 {

class CHandbookDlg;

// File: open, save as, close, printer setup, exit.
class FileCommands : public CommandSet {
  public:
    explicit FileCommands(CMainFrame& frame);
    ~FileCommands() override;
    void addHandlers(CommandHandlers& handlers) override;
    // "Save as...": false when the user gave up or the copy failed.
    bool saveAs();
    // The printer "Printer setup..." chose, which "Print" prints on.
    QPrinter& printer();

  private:
    void chooseDataFile();
    void printerSetup();
    std::unique_ptr<QPrinter> printer_;
};

class CWaitExportingToExcelDlg;

// File: the exports of the shown rows, to a workbook and to CSV.
class ExportCommands : public CommandSet {
  public:
    using CommandSet::CommandSet;
    void addHandlers(CommandHandlers& handlers) override;

  private:
    void exportWorkbook();
    void exportCsv();
    // The file the user chose, beside the data file and named after it by default;
    // empty when the user gave up.
    std::string chooseOutput(const char* extension, const QString& filter);
    CWaitExportingToExcelDlg* wait_ = nullptr; // child window of the frame, created once
};

// File: "Print" of the table or the graph, "Print Graph Setting...".
class PrintCommands : public CommandSet {
  public:
    PrintCommands(CMainFrame& frame, FileCommands& files);
    void addHandlers(CommandHandlers& handlers) override;

  private:
    void print();
    void printGraphSetting();
    FileCommands& files_;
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
