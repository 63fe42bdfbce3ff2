#pragma once
// The command sets of the main window, one per menu feature, each in its own file.

#include "app/CommandSet.h"
#include "storage/ArchivePeriods.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QPrinter;

namespace qv7 {

class CHandbookDlg;
class CPPCImportDlg;
class CalibrationWindows;
struct RegistryEntry;
struct ReportPageSource;
class CReadCHDlg;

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
    // File > Close: a download never saved under a name is offered for saving first.
    void closeDataFile();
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
    // What "Print" prints once the title and the printer are chosen: the view's graph
    // page, or the table as it shows (the filtered rows while a filter is applied) and
    // the report page after it.
    void printOn(QPrinter& printer, const std::string& title);

  private:
    void print();
    void printGraphSetting();
    ReportPageSource reportPageSource();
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
    CReadCHDlg* twoChannel_ = nullptr; // child windows of the frame, deleted with this set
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
    void editActivationEnergy();
    void runGraphCommand(int graphCommand);
};

class CFilterResultDlg;

// The limit filter (setup, apply, the result window and its Go to Interval), the graph's
// limit lines, and the export of what the table shows as formatted text.
class FilterCommands : public QObject, public CommandSet {
  public:
    explicit FilterCommands(CMainFrame& frame);
    ~FilterCommands() override;
    void addHandlers(CommandHandlers& handlers) override;
    // Null until the filter was first applied.
    CFilterResultDlg* resultWindow() const { return result_; }
    // The table shows and selects the interval a result row names.
    void goToInterval(const std::string& resultRow);
    // "Export as formatted text" once the file is chosen; false (told) when it failed.
    bool exportTextTo(const std::string& path);
    // Whether the user clicked the data table since the filter was last applied.
    bool tableClickedSinceApply() const { return tableClicked_; }

  private:
    void filterSetup();
    void filterApply();
    void setLimit();
    void viewLimit();
    void exportText();
    CFilterResultDlg* result_ = nullptr; // child window of the frame, deleted with it
    bool tableClicked_ = false;
    bool watchingTable_ = false;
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

// Option: port settings, the application lock, emergency dump.
class OptionCommands : public CommandSet {
  public:
    using CommandSet::CommandSet;
    void addHandlers(CommandHandlers& handlers) override;

  private:
    void lockProgram();
    void unlockProgram();
    void changePassword();
};

// File > Import from Pocket PC.
class ImportCommands : public CommandSet {
  public:
    using CommandSet::CommandSet;
    void addHandlers(CommandHandlers& handlers) override;
    // The import from a store folder, once it is chosen.
    void importFrom(const std::string& storeFolder);
    // Stands in for the selection dialog's exec() in tests; false for Cancel.
    std::function<bool(CPPCImportDlg&)> chooseFiles;
};

// Option > Calibration: the service calibration.
class CalibrationCommands : public CommandSet {
  public:
    explicit CalibrationCommands(CMainFrame& frame);
    ~CalibrationCommands() override;
    void addHandlers(CommandHandlers& handlers) override;
    CalibrationWindows& windows() { return *windows_; }

  private:
    std::unique_ptr<CalibrationWindows> windows_;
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
