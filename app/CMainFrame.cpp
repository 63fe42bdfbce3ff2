#include "app/CMainFrame.h"

#include "analysis/CDisplayAvgDlg.h"
#include "analysis/CEditCommentsDlg.h"
#include "analysis/CGraphPanel.h"
#include "analysis/CGraphWnd.h"
#include "analysis/CModifyChannelDescDlg.h"
#include "analysis/ChannelListRows.h"
#include "analysis/ClipboardText.h"
#include "analysis/DataDocument.h"
#include "analysis/DataFileOpening.h"
#include "analysis/DataTableModel.h"
#include "analysis/ReportGraphInput.h"
#include "analysis/ReportSelection.h"
#include "analysis/SaveAs.h"
#include "analysis/SelectionAverage.h"
#include "app/AppState.h"
#include "common/AppTexts.h"
#include "app/CAboutDlg.h"
#include "app/CHandbookDlg.h"
#include "app/CQuorvana7Doc.h"
#include "app/CQuorvana7View.h"
#include "app/DownloadCompletion.h"
#include "app/DownloadRouter.h"
#include "common/QtText.h"
#include "common/WorkspaceNames.h"
#include "comm/CInstrInfoDlg.h"
#include "comm/CLowBattWarningDlg.h"
#include "comm/CPortSetupDlg.h"
#include "comm/CWaitGetStatusDlg.h"
#include "comm/ComPortMap.h"
#include "comm/InstrumentConnector.h"
#include "comm/InstrumentInfo.h"
#include "comm/LinkTexts.h"
#include "comm/SerialLinkPort.h"
#include "common/Prompt.h"
#include "config/CSetupPropSheet.h"
#include "storage/CContMemDumpStatusInfoDlg.h"
#include "storage/CDownloadStatusDlg.h"
#include "storage/CNewContMemInstrDlg.h"
#include "storage/CSummaryOverrunDlg.h"
#include "storage/CommentBlock.h"
#include "storage/ContinuousDump.h"
#include "storage/DataFile.h"
#include "storage/InstrumentRegistry.h"
#include "storage/NormalDownload.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <thread>

namespace qv7 {

namespace {

// The commands on the instrument bar, in order; 0 puts a separator.
struct ToolButton {
    int id;
    const char* themeIcon;
    QStyle::StandardPixmap fallback;
};

const ToolButton kInstrumentBar[] = {
    {ID_FILE_OPEN, "document-open", QStyle::SP_DialogOpenButton},
    {ID_FILE_SAVE_DATA, "document-save", QStyle::SP_DialogSaveButton},
    {ID_FILE_PRINT, "document-print", QStyle::SP_FileIcon},
    {0, nullptr, {}},
    {ID_INSTR_CONNECT, "network-connect", QStyle::SP_DialogApplyButton},
    {ID_INSTR_DISCONNECT, "network-disconnect", QStyle::SP_DialogCancelButton},
    {ID_INSTR_INFO, "dialog-information", QStyle::SP_MessageBoxInformation},
    {ID_INSTR_READ_TEMP_HUM, "view-refresh", QStyle::SP_BrowserReload},
    {ID_INSTR_DOWNLOAD, "go-down", QStyle::SP_ArrowDown},
    {0, nullptr, {}},
    {ID_VIEW_TABLE, "view-list-details", QStyle::SP_FileDialogDetailedView},
    {ID_VIEW_GRAPH, "view-statistics", QStyle::SP_FileDialogContentsView},
    {0, nullptr, {}},
    {ID_HELP_HANDBOOK, "help-contents", QStyle::SP_DialogHelpButton},
};

// A menu text without its mnemonic marks, for tool tips.
QString PlainText(const QString& menuText) {
    QString plain = menuText;
    plain.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    plain.remove(QLatin1Char('&'));
    plain.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return plain.trimmed();
}

QString ToQPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

InstrumentLink::TimePoint Now() {
    return InstrumentLink::Clock::now();
}

// The presence probe's pauses: the wait cursor shows, the window keeps painting.
void ProbeWaitWithCursor(std::chrono::milliseconds pause) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::this_thread::sleep_for(pause);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
}

} // namespace

CMainFrame::CMainFrame(AppState& app, Prompt& prompt, QWidget* parent)
    : QMainWindow(parent), app_(app), prompt_(prompt), doc_(std::make_unique<CQuorvana7Doc>()) {
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowTitle(ToQString(FrameTitle(std::nullopt)));
    resize(kInitialWidth, kInitialHeight);
    setMinimumSize(kMinimumWidth, kMinimumHeight);

    view_ = new CQuorvana7View(this);
    setCentralWidget(view_);

    linkPort_ = std::make_unique<SerialLinkPort>(view_->serialPort());
    link_ = std::make_unique<InstrumentLink>(app_, prompt_, *linkPort_,
                                             static_cast<LinkListener&>(*this));
    connect(view_, &CQuorvana7View::reportRowClicked, this, &CMainFrame::onReportRow);
    connect(view_, &CQuorvana7View::channelRowClicked, this, &CMainFrame::onChannelRow);
    connect(view_, &CQuorvana7View::tableSelectionChanged, this, &CMainFrame::updateCommandStates);

    linkTimer_ = new QTimer(this);
    linkTimer_->setSingleShot(true);
    connect(linkTimer_, &QTimer::timeout, this, &CMainFrame::runLink);

    normal_ = std::make_unique<NormalDownload>(*link_, prompt_);
    normal_->onStatusShow = [this] { showDownloadStatus(false); };
    normal_->onStatusUpdate = [this](bool restartTimer) {
        if (restartTimer && downloadStatus_)
            downloadStatus_->restartTimer();
        if (isMinimized())
            setWindowTitle(ToQString(normal_->progressTitle()));
    };
    normal_->onStatusClose = [this] {
        if (downloadStatus_)
            downloadStatus_->finish();
        refreshTitle();
    };
    normal_->onFinished = [this](const DownloadOutcome& outcome) { downloadFinished(outcome); };

    ring_ = std::make_unique<ContinuousDump>(*link_, app_, prompt_);
    ring_->onChoose = [this](const RingChoiceView& view) {
        return CContMemDumpStatusInfoDlg::Ask(view, this);
    };
    ring_->onRegisterInstrument = [this](const DumpFileIdentity&) { instrumentManager(true); };
    ring_->onStatusShow = [this] { showDownloadStatus(true); };
    ring_->onStatusUpdate = [this](bool restartTimer) {
        if (restartTimer && downloadStatus_)
            downloadStatus_->restartTimer();
    };
    ring_->onStatusClose = normal_->onStatusClose;
    ring_->onFinished = [this](const RingDumpOutcome& outcome) { ringDumpFinished(outcome); };
    downloads_ = std::make_unique<DownloadRouter>(app_, *normal_, *ring_);

    buildMenus();
    buildInstrumentBar();
    buildStatusBar();

    titleTimer_ = new QTimer(this);
    titleTimer_->setInterval(kTitleTimerMs);
    connect(titleTimer_, &QTimer::timeout, this, &CMainFrame::titleTick);
    titleTimer_->start();

    updateCommandStates();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::buildMenus() {
    std::map<Menu, QMenu*> menus;
    std::map<std::pair<Menu, std::string_view>, QMenu*> submenus;

    const auto refreshOnShow = [this](QMenu* menu) {
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
    };

    for (const CommandEntry& entry : CommandTable()) {
        QMenu*& menu = menus[entry.menu];
        if (!menu) {
            menu = menuBar()->addMenu(ToQString(MenuTitle(entry.menu)));
            refreshOnShow(menu);
        }
        QMenu* target = menu;
        bool separator = entry.separatorBefore;
        if (!entry.submenu.empty()) {
            QMenu*& sub = submenus[{entry.menu, entry.submenu}];
            if (!sub) {
                // The separator of a submenu's first entry stands before the submenu.
                if (separator)
                    menu->addSeparator();
                separator = false;
                sub = menu->addMenu(ToQString(entry.submenu));
                refreshOnShow(sub);
            }
            target = sub;
        }
        if (separator)
            target->addSeparator();

        QAction* action = target->addAction(ToQString(entry.text));
        action->setData(entry.id);
        connect(action, &QAction::triggered, this, [this, id = entry.id] { onCommand(id); });
        actions_[entry.id] = action;
    }

    for (const int id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        actions_[id]->setCheckable(true);
        actions_[id]->setChecked(true);
    }
    actions_[ID_OPTION_EMERGENCY_DUMP]->setCheckable(true);
    actions_[ID_APP_EXIT]->setShortcut(QKeySequence::Quit);
    actions_[ID_HELP_HANDBOOK]->setShortcut(QKeySequence::HelpContents);
}

void CMainFrame::buildInstrumentBar() {
    const QString title = ToQString(FindCommand(ID_VIEW_TOOLBAR)->text);
    instrumentBar_ = addToolBar(title);
    instrumentBar_->setObjectName(title);
    instrumentBar_->setMovable(true);
    instrumentBar_->setIconSize(QSize(24, 24));

    for (const ToolButton& button : kInstrumentBar) {
        if (button.id == 0) {
            instrumentBar_->addSeparator();
            continue;
        }
        QAction* action = actions_.at(button.id);
        action->setIcon(QIcon::fromTheme(QString::fromLatin1(button.themeIcon),
                                         style()->standardIcon(button.fallback)));
        action->setToolTip(PlainText(action->text()));
        instrumentBar_->addAction(action);
    }

    // The bar can also be closed from its context menu; the View menu's check follows.
    connect(instrumentBar_, &QToolBar::visibilityChanged, this,
            [this] { actions_[ID_VIEW_TOOLBAR]->setChecked(!instrumentBar_->isHidden()); });
}

void CMainFrame::buildStatusBar() {
    connectionPane_ = new QLabel(this);
    connectionPane_->setObjectName(QStringLiteral("connectionPane"));
    connectionPane_->setFixedWidth(kConnectionPaneWidth);
    connectionPane_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar()->addWidget(connectionPane_);
    setConnectionStatus(texts::kStatusDisconnected);
}

QAction* CMainFrame::commandAction(int id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void CMainFrame::updateCommandStates() {
    state_.fileOpen = !app_.openFilePath.empty();
    state_.ringData = state_.fileOpen && app_.document.kind == FileKind::History;
    state_.graphMode = graphMode_;
    state_.rowsSelected = !view_->selectedRows().empty();
    state_.zoomInAvailable = graphMode_ && view_->graph() && view_->graph()->CanZoomIn();
    state_.zoomOutAvailable = graphMode_ && view_->graph() && view_->graph()->CanZoomOut();
    for (const auto& [id, action] : actions_)
        action->setEnabled(IsCommandEnabled(id, state_));
}

void CMainFrame::setConnectionStatus(const std::string& text) {
    connectionPane_->setText(ToQString(text));
}

QString CMainFrame::connectionStatus() const {
    return connectionPane_->text();
}

void CMainFrame::setTitleInstrument(std::optional<TitleInstrument> instrument) {
    titleInstrument_ = std::move(instrument);
}

void CMainFrame::titleTick() {
    setWindowTitle(ToQString(blinker_.tick(titleInstrument_, state_.recording)));
    // The toolbar has no menu opening to refresh it; the tick keeps it in step with flags
    // changed by code that did not ask for a refresh.
    updateCommandStates();
}

void CMainFrame::onSerialLine(QByteArray line) {
    replyText_ = line.toStdString();
    link_->onReply(replyText_, Now());
    afterLink();
}

void CMainFrame::onSerialFormatError() {
    prompt_.message(texts::kWrongMessageFormat, PromptIcon::Exclamation);
}

void CMainFrame::onSerialDisconnected() {
    // The device went away under the open port (a cable pulled, an adapter unplugged):
    // the link is closed so that Connect works again once the logger is back.
    if (!link_->isConnected())
        return;
    disconnectInstrument();
    setConnectionStatus(texts::kStatusConnectionFailure);
    prompt_.message(texts::kNotResponding, PromptIcon::Stop);
}

void CMainFrame::runLink() {
    link_->advance(Now());
    afterLink();
}

void CMainFrame::afterLink() {
    state_.connected = link_->isConnected();
    state_.recording = link_->isRecording();
    state_.busy = link_->isBusy();
    state_.live = link_->isLive();
    state_.infoSeen = link_->infoSeen();
    if (const auto wake = link_->nextWakeUp()) {
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(*wake - Now());
        linkTimer_->start(static_cast<int>(std::max<long long>(0, wait.count())));
    } else {
        linkTimer_->stop();
    }
    updateCommandStates();
}

void CMainFrame::connectInstrument() {
    app_.instrument.reset();
    CSerialMFC& serial = view_->serialPort();
    const auto opener = [this, &serial](const std::string& device) {
        return serial.Open(device, this, 0, 2048, 2048);
    };
    const ConnectResult result =
        ConnectInstrument(serial, opener, app_.portSettings, ComPortMap::Load(app_.workspace),
                          prompt_, [this](std::chrono::milliseconds pause) {
                              ProbeWaitWithCursor(link_->pace().probePause(pause));
                          });
    if (!result.connected) {
        setConnectionStatus(result.statusText);
        afterLink();
        return;
    }
    link_->connected(result.port, Now());
    afterLink();
}

void CMainFrame::disconnectInstrument() {
    link_->disconnect();
    view_->serialPort().Close();
    setConnectionStatus(texts::kStatusDisconnected);
    blinker_.reset();
    setWindowTitle(ToQString(FrameTitle(titleInstrument_)));
    afterLink();
}

void CMainFrame::portSettings() {
    CPortSetupDlg dialog(app_.portSettings, app_.workspace, prompt_, this);
    dialog.exec();
}

void CMainFrame::openSetupSheet() {
    const int kind = app_.instrument ? app_.instrument->GetKind() : kKindKX420;
    CSetupPropSheet sheet(app_.currentBlock, app_.newBlock, kind, *this, this);
    if (sheet.exec() == QDialog::Accepted && link_->isConnected()) {
        link_->writeSetup();
        afterLink();
    }
}

void CMainFrame::closeInstrumentInfo() {
    const auto showLowBattery = [this] {
        CLowBattWarningDlg warning(this);
        warning.exec();
    };
    if (CloseInstrumentInfo(app_, prompt_, showLowBattery) ==
        InfoCloseAction::OpenInstrumentManager)
        instrumentManager(true);
}

void CMainFrame::linkTitleChanged() {
    if (app_.instrument)
        setTitleInstrument(TitleInstrument{app_.currentBlock.model, app_.currentBlock.serialNumber,
                                           app_.currentBlock.userCode, app_.location,
                                           app_.compliant || !IsSealableLocation(app_.location)});
    refreshTitle();
}

void CMainFrame::refreshTitle() {
    blinker_.reset();
    setWindowTitle(ToQString(FrameTitle(titleInstrument_)));
}

void CMainFrame::startDownload() {
    normal_->start(ConnectedIdentity(app_), DumpFilePath(app_.workspace, link_->connectedPort()));
    afterLink();
}

void CMainFrame::downloadFinished(const DownloadOutcome& outcome) {
    const CompletedDownload done = CompleteNormalDownload(app_, outcome, prompt_);
    if (!done.loaded)
        return;
    fromDownload_ = true;
    saved_ = false;
    refreshView();
    linkTitleChanged();
}

void CMainFrame::showDownloadStatus(bool continuousMemory) {
    if (!downloadStatus_) {
        downloadStatus_ = new CDownloadStatusDlg(
            [this] {
                if (!ring_->stop())
                    normal_->stop();
                afterLink();
            },
            this);
        downloadStatus_->setCounterSource([this] {
            if (ring_->isDumping())
                return CDownloadStatusDlg::Counters{std::to_string(ring_->pageCount()),
                                                    ring_->recordsText()};
            return CDownloadStatusDlg::Counters{std::to_string(normal_->reportCount()),
                                                std::to_string(normal_->sampleCount())};
        });
    }
    downloadStatus_->start(continuousMemory);
}

void CMainFrame::ringDumpFinished(const RingDumpOutcome& outcome) {
    const CompletedRingDump done = CompleteRingDump(app_, outcome, overruns_, prompt_);
    if (!done.loaded)
        return;
    refreshView();
    linkTitleChanged();
    if (done.overrunEvents) {
        CSummaryOverrunDlg summary(overruns_, this);
        summary.exec();
    }
}

void CMainFrame::linkDownloadRequested(bool continuousMemory) {
    downloads_->linkDownloadRequested(continuousMemory);
}

void CMainFrame::linkRingStatusRead() {
    downloads_->linkRingStatusRead();
}

void CMainFrame::linkMemoryPage(int commandNumber, const std::string& page) {
    downloads_->linkMemoryPage(commandNumber, page);
}

void CMainFrame::linkDumpEnded() {
    downloads_->linkDumpEnded();
}

void CMainFrame::linkDumpInterrupted() {
    downloads_->linkDumpInterrupted();
}

void CMainFrame::chooseDataFile() {
    const std::string folder =
        app_.workspace.path(std::string(names::kNormalMemoryFolder) + link_->serialNumberText());
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Open"), ToQPath(folder),
                                     QStringLiteral("Data files (*.dlg *.txt);;All files (*)"));
    if (!path.isEmpty())
        openDataFile(QFile::encodeName(path).toStdString());
}

bool CMainFrame::openDataFile(const std::string& path) {
    const CheckedDataFile opened = ListCheckedDataFile(app_.document, path, prompt_);
    if (opened.status != DocumentStatus::Ok ||
        LoadEntry(app_.document, 1, prompt_) != DocumentStatus::Ok) {
        app_.document.Clear();
        return false;
    }
    app_.openFilePath = path;
    fromDownload_ = false;
    app_.instrument = std::make_unique<CMLInstrument>(app_.document.instrument);
    app_.compliant = opened.identity.compliant;
    setTitleInstrument(opened.identity);
    refreshTitle();
    refreshView();
    updateCommandStates();
    return true;
}

void CMainFrame::refreshView() {
    graphStale_ = true;
    showMode();
}

void CMainFrame::showMode() {
    view_->showDocument(app_.document, overruns_, graphMode_);
    // The graph is kept, zoom and all, until what it shows changes.
    if (graphMode_ && (graphStale_ || !view_->graph()))
        buildGraph();
    else
        view_->setGraphMode(graphMode_);
}

void CMainFrame::buildGraph() {
    const ReportGraphInput input =
        ReportGraphInputFor(app_.document, selectedChannel_, titleInstrument_);
    graphStale_ = false;
    CGraphWnd* graph = view_->newGraph();
    const GraphBuildResult built = graph->Build(input.build, input.legend);
    const ReportSummary& summary = app_.document.summary;
    const auto showFullSpan = [this, start = ToQString(summary.start),
                               stop = ToQString(summary.stop)] {
        view_->setGraphSpan(start, stop);
    };
    showFullSpan();
    view_->setGraphStep(ToQString(built.stepText));
    connect(graph, &CGraphWnd::zoomed, this, [this](const QString& start, const QString& stop) {
        view_->setGraphSpan(start, stop);
        updateCommandStates();
    });
    connect(graph, &CGraphWnd::zoomedOut, this, [this, showFullSpan] {
        showFullSpan();
        updateCommandStates();
    });
    connect(graph, &CGraphWnd::positionChanged, this,
            [this](const QString& text) { view_->setGraphPosition(text); });
    view_->setGraphMode(true);
}

void CMainFrame::onReportRow(int row) {
    DataDocument& doc = app_.document;
    const ReportClick click =
        ClickReportListRow(row, doc.kind, doc.entryCount(), doc.currentEntry, graphMode_, false);
    if (click.ignored || !click.load)
        return;
    if (LoadEntry(doc, click.entry, prompt_) == DocumentStatus::Ok)
        refreshView();
}

void CMainFrame::showTable() {
    // A zoomed graph leaves the table at the middle of what the graph showed.
    const CGraphWnd* graph = graphMode_ ? view_->graph() : nullptr;
    const int first = graph ? graph->Zoom().FirstVisibleRow() : -1;
    const int last = graph ? graph->Zoom().LastVisibleRow() : -1;
    graphMode_ = false;
    showMode();
    if (first >= 0 && last >= first)
        view_->scrollTableTo(first + (last - first) / 2);
}

void CMainFrame::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && graphMode_ && view_->graph()) {
        clearChannelSelection();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void CMainFrame::clearChannelSelection() {
    selectedChannel_ = -1;
    view_->channelList()->clearSelection();
    buildGraph();
}

void CMainFrame::onChannelRow(int row) {
    const int channels = app_.document.instrument.GetChannelCount();
    selectedChannel_ = ChannelAfterClick(selectedChannel_, row, channels);
    if (graphMode_)
        buildGraph();
    else
        graphStale_ = true;
}

void CMainFrame::calcAverage() {
    const std::string text =
        SelectionAverageText(view_->tableModel()->rows(), view_->selectedRows(),
                             app_.document.instrument.GetChannelNames());
    if (text.empty())
        return;
    CDisplayAvgDlg dialog(text, this);
    dialog.exec();
}

void CMainFrame::copyToClipboard() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (graphMode_ && view_->graph())
        QApplication::clipboard()->setImage(view_->graph()->ToImage());
    else
        QApplication::clipboard()->setText(ToQString(ClipboardText(view_->tableModel()->rows())));
    QApplication::restoreOverrideCursor();
}

void CMainFrame::editComments() {
    const FileComments comments = ReadComments(app_.openFilePath, prompt_);
    if (!comments.opened)
        return;
    // The leading blanks of the stored text are not shown.
    std::string shown = comments.comment;
    shown.erase(0, shown.find_first_not_of(" \t\r\n") == std::string::npos
                       ? shown.size()
                       : shown.find_first_not_of(" \t\r\n"));
    CEditCommentsDlg dialog(shown, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    WriteComments(app_.openFilePath, comments.channelDescriptions, dialog.comment(),
                  ComplianceState{IsSealableLocation(titleInstrument_ ? titleInstrument_->location
                                                                      : std::string()),
                                  app_.compliant},
                  prompt_);
}

void CMainFrame::editChannelDescriptions() {
    CModifyChannelDescDlg dialog(app_.document.instrument.GetChannelNames(), prompt_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const FileComments comments = ReadComments(app_.openFilePath, prompt_);
    if (!comments.opened)
        return;
    const auto result = WriteComments(
        app_.openFilePath, FormatChannelDescriptions(dialog.descriptions()), comments.comment,
        ComplianceState{
            IsSealableLocation(titleInstrument_ ? titleInstrument_->location : std::string()),
            app_.compliant},
        prompt_);
    if (!result.written)
        return;
    app_.document.channelDescriptions = dialog.descriptions();
    app_.document.instrument.SetChannelNames(dialog.descriptions());
    refreshView();
}

bool CMainFrame::saveAs() {
    const std::string folder =
        app_.workspace.path(std::string(names::kNormalMemoryFolder) +
                            (titleInstrument_ ? titleInstrument_->serialNumber : std::string()));
    const QString chosen = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save as"),
        ToQPath(folder + "/" + DefaultSaveAsName(app_.document.modelName) + ".dlg"),
        QStringLiteral("Quorvana7 files (*.dlg)"));
    if (chosen.isEmpty())
        return false;
    if (SaveDataFileAs(app_.openFilePath, QFile::encodeName(chosen).toStdString(), prompt_) !=
        SaveAsStatus::Saved)
        return false;
    saved_ = true;
    return true;
}

void CMainFrame::newSession() {
    const bool unsavedDownload = fromDownload_ && !saved_;
    if (unsavedDownload &&
        prompt_.askYesNo("Do you want to save current data before starting new session ?",
                         texts::kProductName, PromptIcon::Question) &&
        !saveAs())
        return;
    app_.document.Clear();
    app_.openFilePath.clear();
    overruns_.Clear();
    graphMode_ = false;
    selectedChannel_ = -1;
    saved_ = false;
    fromDownload_ = false;
    setWindowTitle(ToQString(texts::kProductName));
    view_->clearDocument();
    updateCommandStates();
}

void CMainFrame::closeDataFile() {
    fromDownload_ = false;
    saved_ = false;
    app_.document.Clear();
    app_.openFilePath.clear();
    app_.instrument.reset();
    setTitleInstrument(std::nullopt);
    refreshTitle();
    graphMode_ = false;
    selectedChannel_ = -1;
    view_->clearDocument();
    updateCommandStates();
}

void CMainFrame::instrumentManager(bool forConnectedInstrument) {
    CNewContMemInstrDlg manager(app_.workspace, prompt_, this);
    if (link_->isConnected() && app_.instrument)
        manager.setInstrument(app_.currentBlock.model, app_.currentBlock.serialNumber,
                              app_.currentBlock.userCode, forConnectedInstrument);
    manager.setLoadHistory([this](const RegistryEntry& entry) {
        openDataFile(HistoryFilePath(app_.workspace, entry));
    });
    manager.exec();
    if (link_->isConnected() && !app_.currentBlock.serialNumber.empty()) {
        app_.location = RegisteredLocation(app_.workspace, app_.currentBlock.serialNumber, prompt_);
        app_.compliant = IsSealableLocation(app_.location);
        linkTitleChanged();
    }
}

void CMainFrame::linkIdentified() {
    setConnectionStatus(ConnectedStatusText(link_->connectedPort(), app_.portSettings.baudRate,
                                            app_.portSettings.stopBits));
}

void CMainFrame::linkShowInstrumentInfo() {
    if (!info_)
        info_ = new CInstrInfoDlg([this] { closeInstrumentInfo(); }, this);
    info_->setIdentity(IdentityOf(app_.currentBlock));
    info_->show();
    info_->raise();
    link_->setInfoSeen(true);
}

void CMainFrame::linkProgressShow(const std::string& text) {
    if (!wait_)
        wait_ = new CWaitGetStatusDlg(
            prompt_, [this] { link_->cancelProgress(); }, this);
    wait_->start(text);
}

void CMainFrame::linkProgressFinish() {
    if (wait_)
        wait_->finish();
}

void CMainFrame::linkProgressClose() {
    if (wait_) {
        wait_->stopTimer();
        wait_->hide();
    }
}

void CMainFrame::linkSetupReadComplete() {
    // The sheet is modal: it opens once the reply that completed the read is handled.
    QTimer::singleShot(0, this, &CMainFrame::openSetupSheet);
}

bool CMainFrame::isRecording() const {
    return link_->isRecording();
}

bool CMainFrame::queueCommand(std::unique_ptr<CMLCommand> command) {
    const bool queued = link_->queueCommand(std::move(command));
    afterLink();
    return queued;
}

void CMainFrame::startClearMemory() {
    link_->clearMemory();
    afterLink();
}

const Workspace& CMainFrame::workspace() const {
    return app_.workspace;
}

void CMainFrame::onCommand(int id) {
    // A command whose rule forbids it can still arrive through a shortcut pressed before
    // the state changed; the rule is asked again here.
    if (!IsCommandEnabled(id, state_))
        return;
    switch (id) {
    case ID_APP_EXIT:
        close();
        break;
    case ID_INSTR_CONNECT:
        connectInstrument();
        break;
    case ID_INSTR_DISCONNECT:
        disconnectInstrument();
        break;
    case ID_INSTR_INFO:
        link_->requestInformation();
        afterLink();
        break;
    case ID_INSTR_START_RECORDING:
        link_->startRecording();
        afterLink();
        break;
    case ID_INSTR_STOP_RECORDING:
        link_->stopRecording();
        afterLink();
        break;
    case ID_INSTR_SETUP:
        link_->readSetup();
        afterLink();
        break;
    case ID_INSTR_DOWNLOAD:
        startDownload();
        break;
    case ID_FILE_OPEN:
        chooseDataFile();
        break;
    case ID_FILE_CLOSE_DATA:
        closeDataFile();
        break;
    case ID_VM_INSTRUMENT_MANAGER:
        instrumentManager(false);
        break;
    case ID_VIEW_GRAPH:
        if (graphMode_) {
            selectedChannel_ = -1;
            graphStale_ = true;
        }
        graphMode_ = true;
        showMode();
        break;
    case ID_VIEW_TABLE:
        showTable();
        break;
    case ID_TOOL_CALC_AVG:
        calcAverage();
        break;
    case ID_TOOL_COPY_CLIPBOARD:
        copyToClipboard();
        break;
    case ID_TOOL_COMMENTS:
        editComments();
        break;
    case ID_TOOL_CHANNEL_DESCRIPTION:
        editChannelDescriptions();
        break;
    case ID_FILE_SAVE_AS:
        saveAs();
        break;
    case ID_INSTR_NEW_SESSION:
        newSession();
        break;
    case ID_TOOL_ZOOM_IN:
        if (view_->graph())
            view_->graph()->RunCommand(kGraphCmdZoomIn);
        break;
    case ID_TOOL_ZOOM_OUT:
        if (view_->graph())
            view_->graph()->RunCommand(kGraphCmdZoomOut);
        break;
    case ID_OPTION_EMERGENCY_DUMP:
        actions_[id]->setChecked(ring_->toggleEmergencyDump());
        break;
    case ID_VM_OVERRUN_INFO: {
        CSummaryOverrunDlg summary(overruns_, this);
        summary.exec();
        break;
    }
    case ID_OPTION_PORT_SETTINGS:
        portSettings();
        break;
    case ID_FILE_PRINT_SETUP:
        printerSetup();
        break;
    case ID_VIEW_TOOLBAR:
        instrumentBar_->setVisible(actions_[id]->isChecked());
        break;
    case ID_VIEW_STATUS_BAR:
        statusBar()->setVisible(actions_[id]->isChecked());
        break;
    case ID_APP_ABOUT:
        showAbout();
        break;
    case ID_HELP_HANDBOOK:
        showHandbook();
        break;
    default:
        break;
    }
    // The command may have changed what the others may do.
    updateCommandStates();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    setWindowTitle(ToQString(texts::kProductName));
    if (!confirmExit()) {
        event->ignore();
        return;
    }
    shutDown();
    event->accept();
}

bool CMainFrame::confirmExit() {
    return prompt_.askYesNo(texts::kConfirmExit, texts::kProductName, PromptIcon::Question);
}

void CMainFrame::shutDown() {
    titleTimer_->stop();
    linkTimer_->stop();
    CSerialMFC& port = view_->serialPort();
    if (port.IsOpen())
        port.Close();
    // The queued commands and the one waiting for its reply go with the link.
    link_->disconnect();
    // The graph window is released here too, once the window holds it.
    if (handbook_)
        handbook_->close();
    app_.instrument.reset();
    app_.openFilePath.clear();
}

void CMainFrame::printerSetup() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPageSetupDialog dialog(printer_.get(), this);
    dialog.exec();
}

void CMainFrame::showAbout() {
    CAboutDlg about(this);
    about.exec();
}

void CMainFrame::showHandbook() {
    if (!handbook_)
        handbook_ = new CHandbookDlg(this);
    // A page that was missing may have been put in place since; the user's place in a
    // page that is there is kept.
    if (handbook_->browser()->source().isEmpty() || handbook_->showsMissingPage())
        handbook_->showPage(ToQPath(app_.workspace.path(app_.handbookPath)),
                            ToQPath(app_.handbookPath));
    handbook_->show();
    handbook_->raise();
    handbook_->activateWindow();
}

} // namespace qv7
