#pragma once
// The main window: menus built from the command map, the instrument toolbar, the status
// bar with the connection pane, the title and its timer, and the hand-over point where
// the serial layer delivers reply lines. It owns the document and the view (and through
// the view the serial port), and the windows it opens.

#include "app/CommandMap.h"
#include "app/FrameTitle.h"
#include "comm/InstrumentLink.h"
#include "config/SetupSheetHost.h"
#include "storage/SampleRecords.h"

#include <QByteArray>
#include <QMainWindow>

#include <map>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QTimer;
class QToolBar;

namespace qv7 {

struct AppState;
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
    // One tick of the title timer: refreshes the title, blinking "-RECORDING-" while the
    // instrument records.
    void titleTick();

    // The last complete reply line from the serial layer, CR LF included.
    const std::string& replyText() const { return replyText_; }

    // The command queue and reply dispatcher; the window feeds it from its timer and the
    // serial layer.
    InstrumentLink& link() { return *link_; }
    // Runs what the link has due now, then copies its flags and refreshes the commands.
    void runLink();

    // The menu commands, callable from tests.
    void onCommand(int id);
    // File > Open once a file is chosen: the file's checks, its reports, the first loaded.
    bool openDataFile(const std::string& path);
    // File > Close: the data file and the instrument of the file are gone.
    void closeDataFile();
    // Instrument > Download Data.
    NormalDownload& normalDownload() { return *normal_; }
    CDownloadStatusDlg* downloadWindow() const { return downloadStatus_; }
    // Instrument > Download Data on a ring-memory logger.
    ContinuousDump& continuousDump() { return *ring_; }
    const COverrunSummary& overrunSummary() const { return overruns_; }

    // Windows opened on first use; null until then.
    CHandbookDlg* handbookWindow() const { return handbook_; }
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
    // Escape in graph mode brings back every channel.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildMenus();
    void buildInstrumentBar();
    void buildStatusBar();

    // After every call into the link: its flags into the frame's state, its next
    // wake-up into the link timer.
    void afterLink();
    void connectInstrument();
    void disconnectInstrument();
    void portSettings();
    void openSetupSheet();
    void closeInstrumentInfo();
    void startDownload();
    void downloadFinished(const DownloadOutcome& outcome);
    void ringDumpFinished(const RingDumpOutcome& outcome);
    void showDownloadStatus(bool continuousMemory);
    void chooseDataFile();
    void instrumentManager(bool forConnectedInstrument);
    void refreshTitle();
    // The view shows the document anew; in graph mode the graph is rebuilt.
    void refreshView();
    // The view in the current mode after a switch between table and graph: the graph is
    // rebuilt only when what it shows changed since it was built.
    void showMode();
    void buildGraph();
    // Back to table mode ("Table").
    void showTable();
    void clearChannelSelection();
    void onReportRow(int row);
    void onChannelRow(int row);
    void calcAverage();
    void copyToClipboard();
    void editComments();
    void editChannelDescriptions();
    bool saveAs();
    void newSession();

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
    void printerSetup();
    void showAbout();
    void showHandbook();

    AppState& app_;
    Prompt& prompt_;
    FrameState state_;
    std::unique_ptr<CQuorvana7Doc> doc_;
    CQuorvana7View* view_ = nullptr; // owned as the central widget

    std::map<int, QAction*> actions_;
    QToolBar* instrumentBar_ = nullptr;
    QLabel* connectionPane_ = nullptr;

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
    std::unique_ptr<DownloadRouter> downloads_; // routes the link's download events
    COverrunSummary overruns_;
    bool graphMode_ = false;
    int selectedChannel_ = -1;  // -1: every channel
    bool graphStale_ = true;    // the report or the channel selection changed since the build
    bool saved_ = false;        // the downloaded data were saved under a name
    bool fromDownload_ = false; // the open data came from a normal-memory download
    CDownloadStatusDlg* downloadStatus_ = nullptr; // child window, deleted with the frame

    std::unique_ptr<QPrinter> printer_;
    CHandbookDlg* handbook_ = nullptr; // child window, deleted with the frame
};

} // namespace qv7
