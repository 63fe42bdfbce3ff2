#pragma once
// The main window: menus and the instrument toolbar built from the command map, commands
// dispatched to the handlers of the command sets, the status bar with the connection
// pane, the title and its timer. The link side (serial lines in, connection, the
// progress and information windows, the download wiring) is in MainFrameLink.cpp; what
// the view shows of the open document is the DocumentPresenter's.

#include "analysis/ArchiveSections.h"
#include "app/CommandMap.h"
#include "app/CommandSet.h"
#include "app/FrameTitle.h"
#include "app/RecentFiles.h"
#include "comm/InstrumentLink.h"
#include "config/SetupSheetHost.h"
#include "storage/SampleRecords.h"

#include <QByteArray>
#include <QMainWindow>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QTimer;
class QToolBar;

namespace qv7 {

struct AppState;
struct ComplianceState;
class DocumentPresenter;
class FilterCommands;
class PrintCommands;
class HelpCommands;
class ImportCommands;
class OpenDocument;
class VirtualMemoryCommands;
class CalibrationCommands;
class ArchiveCommands;
struct DownloadOutcome;
struct RingDumpOutcome;
class CHandbookDlg;
class CInstrInfoDlg;
class CQuorvana7Doc;
class CDownloadStatusDlg;
class CWaitGetStatusDlg;
class ContinuousDump;
class DownloadRouter;
class LinkControllers;
class NormalDownload;
class SerialLinkPort;
class CQuorvana7View;
class Prompt;

class CMainFrame : public QMainWindow, private LinkListener, public SetupSheetHost {
    Q_OBJECT

  public:
    // Timer 6 refreshes the title once a second.
    static constexpr int kTitleTimerMs = 1000;
    static constexpr int kInitialWidth = 900;
    static constexpr int kInitialHeight = 600;
    static constexpr int kMinimumWidth = 500;
    static constexpr int kMinimumHeight = 450;
    static constexpr int kConnectionPaneWidth = 200;

    // app and prompt outlive the window; every message the window shows goes through
    // prompt, so a test can answer in place of the user.
    CMainFrame(AppState& app, Prompt& prompt, QWidget* parent = nullptr);
    ~CMainFrame() override;

    AppState& app() { return app_; }
    CQuorvana7Doc& document() { return *doc_; }
    CQuorvana7View& view() { return *view_; }

    // The flags the enabling rules look at. fileOpen follows the application's open-file
    // path at every refresh; the other flags belong to whoever changes them, who then
    // calls updateCommandStates() so the toolbar follows at once (menus refresh
    // themselves when they open).
    FrameState& frameState() { return state_; }
    void updateCommandStates();

    // The action of a command, null for an id the menus do not carry.
    QAction* commandAction(int id) const;
    QToolBar* instrumentBar() const { return instrumentBar_; }

    // The connection pane of the status bar.
    void setConnectionStatus(const std::string& text);
    QString connectionStatus() const;

    // What the title shows of the connected instrument; nullopt for none. The title
    // follows at the next tick of the title timer.
    void setTitleInstrument(std::optional<TitleInstrument> instrument);
    const std::optional<TitleInstrument>& titleInstrument() const { return titleInstrument_; }
    // One tick of the title timer: refreshes the title, blinking "-RECORDING-" while the
    // instrument records. The timer runs while an instrument is connected.
    void titleTick();
    bool titleTimerActive() const;
    // The plain title at once, without the marker.
    void refreshTitle();
    // The title shows the connected instrument with its registered location.
    void showConnectedTitle() { linkTitleChanged(); }

    // The last complete reply line from the serial layer, CR LF included.
    const std::string& replyText() const { return replyText_; }

    // The command queue and reply dispatcher; the window feeds it from its timer and the
    // serial layer.
    InstrumentLink& link() { return *link_; }
    LinkControllers& linkControllers() { return *controllers_; }
    // Runs what the link has due now, then copies its flags and refreshes the commands.
    void runLink();
    // After every call into the link: its flags into the frame's state, its next
    // wake-up into the link timer, the title timer running while connected.
    void afterLink();
    void connectInstrument();
    void disconnectInstrument();
    void startDownload();

    // The menu commands, callable from tests.
    void onCommand(int id);
    // Whether a command set carries out the command.
    bool hasHandler(int id) const { return handlers_.count(id) != 0; }

    // The open data and what the view shows of them.
    OpenDocument& openDocument() { return *openDoc_; }
    DocumentPresenter& presenter() { return *presenter_; }
    // The compliance of the open data, as writing comments needs it.
    ComplianceState openDataCompliance() const;
    // File > Open once a file is chosen: the file's checks, its reports, the first loaded.
    bool openDataFile(const std::string& path);
    // Instrument Manager > Load DRF: a registered instrument's history file.
    bool loadHistoryFile(const std::string& path);
    // Shows element entry (1-based) of an archive, its elements in the section list.
    bool openArchive(ArchiveSections archive, int entry);
    // File > Close: the data file and the instrument of the file are gone.
    void closeDataFile();
    // Instrument > New session: the data are closed, the connection stays.
    void clearSession();
    // Instrument > Download Data.
    NormalDownload& normalDownload() { return *normal_; }
    CDownloadStatusDlg* downloadWindow() const { return downloadStatus_; }
    // Instrument > Download Data on a ring-memory logger.
    ContinuousDump& continuousDump() { return *ring_; }
    const COverrunSummary& overrunSummary() const;
    VirtualMemoryCommands& virtualMemoryCommands() { return *virtualMemory_; }
    FilterCommands& filterCommands() { return *filters_; }
    PrintCommands& printCommands() { return *prints_; }
    ImportCommands& importCommands() { return *import_; }
    CalibrationCommands& calibrationCommands() { return *calibration_; }
    ArchiveCommands& archiveCommands() { return *archives_; }

    // Windows opened on first use; null until then.
    CHandbookDlg* handbookWindow() const;
    CInstrInfoDlg* infoWindow() const { return info_; }
    CWaitGetStatusDlg* progressWindow() const { return wait_; }

    // What the setup pages reach through (SetupSheetHost).
    bool isRecording() const override;
    bool queueCommand(std::unique_ptr<CMLCommand> command) override;
    void startClearMemory() override;
    Prompt& prompt() override { return prompt_; }
    const Workspace& workspace() const override;

  public slots:
    // Called by the serial port's event thread through queued calls, so they run here,
    // on the window's thread.
    void onSerialLine(QByteArray line);
    void onSerialFormatError();
    void onSerialDisconnected();

  protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape in graph mode brings back every channel at the full range.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildCommandSets();
    void buildMenus();
    void buildInstrumentBar();
    void buildStatusBar();
    // The link side's pieces, built once the link is (MainFrameLink.cpp).
    void buildLink();
    // The file just opened is what the window shows: its instrument, title and view.
    void showOpenedFile();
    // File > Recent files: the last files opened, newest first.
    void showRecentFiles();
    // Size, bars and splitter as the user left them (WindowMemory).
    void restoreWindowMemory();
    void storeWindowMemory() const;

    void openSetupSheet();
    void closeInstrumentInfo();
    void downloadFinished(const DownloadOutcome& outcome);
    void ringDumpFinished(const RingDumpOutcome& outcome);
    void showDownloadStatus(bool continuousMemory);

    // LinkListener
    void linkTitleChanged() override;
    void linkIdentified() override;
    void linkShowInstrumentInfo() override;
    void linkProgressShow(const std::string& text) override;
    void linkProgressFinish() override;
    void linkProgressClose() override;
    void linkSetupReadComplete() override;

    bool confirmExit();
    void shutDown();

    AppState& app_;
    Prompt& prompt_;
    FrameState state_;
    std::unique_ptr<CQuorvana7Doc> doc_;
    CQuorvana7View* view_ = nullptr; // owned as the central widget

    std::unique_ptr<OpenDocument> openDoc_;
    DocumentPresenter* presenter_ = nullptr; // child object, deleted with the frame

    std::vector<std::unique_ptr<CommandSet>> commandSets_;
    VirtualMemoryCommands* virtualMemory_ = nullptr;
    FilterCommands* filters_ = nullptr;
    PrintCommands* prints_ = nullptr;
    ArchiveCommands* archives_ = nullptr;
    HelpCommands* help_ = nullptr;
    ImportCommands* import_ = nullptr;
    CalibrationCommands* calibration_ = nullptr;
    CommandHandlers handlers_;
    std::map<int, QAction*> actions_;
    QToolBar* instrumentBar_ = nullptr;
    QLabel* connectionPane_ = nullptr;
    QLabel* recordingPane_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    RecentFiles recentFiles_;

    std::optional<TitleInstrument> titleInstrument_;
    TitleBlinker blinker_;
    QTimer* titleTimer_ = nullptr;

    std::string replyText_;

    std::unique_ptr<SerialLinkPort> linkPort_;
    std::unique_ptr<InstrumentLink> link_;
    std::unique_ptr<LinkControllers> controllers_; // registry, variant bits, calibration
    QTimer* linkTimer_ = nullptr;
    CInstrInfoDlg* info_ = nullptr;     // child window, deleted with the frame
    CWaitGetStatusDlg* wait_ = nullptr; // child window, deleted with the frame
    std::unique_ptr<NormalDownload> normal_;
    std::unique_ptr<ContinuousDump> ring_;
    std::unique_ptr<DownloadRouter> downloads_;    // routes the link's download events
    CDownloadStatusDlg* downloadStatus_ = nullptr; // child window, deleted with the frame
};

} // namespace qv7
