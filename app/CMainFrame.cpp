/*
 * Builds the main window around one view and a DocumentPresenter, then adds its command sets,
 * menus, instrument toolbar and status bar, and restores the saved layout. Each command-table
 * action carries its id and goes through onCommand, which checks IsCommandEnabled against state_
 * before calling the handler the command sets put in handlers_. It then recomputes state_ and the
 * enabling of every action. Opening, loading and archive views go through OpenDocument and end in
 * showOpenedFile, which updates the instrument, title and view, or clears the session when no file
 * is left open. Closing asks first, then stores the layout and disconnects the link.
 */
#include "app/CMainFrame.h"

#include "analysis/AppState.h"
#include "analysis/CGraphWnd.h"
#include "analysis/OpenDocument.h"
#include "app/CHandbookDlg.h"
#include "app/CQuorvana7Doc.h"
#include "app/CQuorvana7View.h"
#include "app/CommandKeys.h"
#include "app/CommandSets.h"
#include "app/DocumentPresenter.h"
#include "app/WindowMemory.h"
#include "storage/DownloadRouter.h"
#include "config/LinkControllers.h"
#include "comm/SerialLinkPort.h"
#include "common/AppTexts.h"
#include "common/Prompt.h"
#include "common/QtText.h"
#include "config/LinkControllers.h"
#include "storage/ContinuousDump.h"
#include "storage/DataFile.h"
#include "storage/DownloadRouter.h"
#include "storage/NormalDownload.h"
#include "storage/Seal.h"

#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace qv7 {

namespace {

// The commands on the instrument bar, in order; 0 puts a separator.
struct ToolButton {
    int id;
    // Looked up with QIcon::fromTheme; fallback is the style's standard icon, used where the theme
    // has none by that name.
    const char* themeIcon;
    QStyle::StandardPixmap fallback;
};

// Each nonzero id must have a menu action, since buildInstrumentBar fetches it with at(), which
// throws std::out_of_range for an absent id.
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
    // A doubled ampersand stands for a literal one, so it is parked as a control character while
    // the single mnemonic marks are removed, then put back. For example, "Save && &Close" becomes
    // "Save & Close".
    plain.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    plain.remove(QLatin1Char('&'));
    plain.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return plain.trimmed();
}

} // namespace

// The build order matters. The toolbar reuses the actions the menus create, and
// updateCommandStates needs the recent-files menu from buildMenus. restoreWindowMemory comes after
// the toolbar exists so the saved state can find the bar by its object name.
CMainFrame::CMainFrame(AppState& app, Prompt& prompt, QWidget* parent)
    : QMainWindow(parent), app_(app), prompt_(prompt), doc_(std::make_unique<CQuorvana7Doc>()),
      openDoc_(std::make_unique<OpenDocument>(app.document, app.openFilePath, prompt)) {
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowTitle(ToQString(FrameTitle(std::nullopt)));
    resize(kInitialWidth, kInitialHeight);
    setMinimumSize(kMinimumWidth, kMinimumHeight);

    view_ = new CQuorvana7View(this);
    setCentralWidget(view_);
    presenter_ = new DocumentPresenter(
        *view_, *openDoc_, [this] { return titleInstrument_; }, this);
    connect(view_, &CQuorvana7View::reportRowClicked, presenter_, &DocumentPresenter::onReportRow);
    connect(view_, &CQuorvana7View::channelRowClicked, presenter_,
            &DocumentPresenter::onChannelRow);
    connect(view_, &CQuorvana7View::tableSelectionChanged, this, &CMainFrame::updateCommandStates);
    connect(presenter_, &DocumentPresenter::commandsChanged, this,
            &CMainFrame::updateCommandStates);

    // Runs while an instrument is connected (afterLink starts and stops it).
    titleTimer_ = new QTimer(this);
    titleTimer_->setInterval(kTitleTimerMs);
    connect(titleTimer_, &QTimer::timeout, this, &CMainFrame::titleTick);

    buildLink();
    buildCommandSets();
    buildMenus();
    buildInstrumentBar();
    buildStatusBar();
    restoreWindowMemory();
    updateCommandStates();
}

// Empty saved values are skipped, so a first start keeps the initial size. Only the first
// QSplitter found under the view is restored, which is the same one storeWindowMemory saves.
void CMainFrame::restoreWindowMemory() {
    const WindowMemory memory = WindowMemory::Load(app_.workspace.path(kWindowMemoryName));
    if (!memory.geometry.isEmpty())
        restoreGeometry(memory.geometry);
    if (!memory.state.isEmpty())
        restoreState(memory.state);
    if (auto* splitter = view_->findChild<QSplitter*>(); splitter && !memory.splitter.isEmpty())
        splitter->restoreState(memory.splitter);
    presenter_->setFitToValidData(memory.fitToValidData);
}

void CMainFrame::storeWindowMemory() const {
    WindowMemory memory;
    memory.geometry = saveGeometry();
    memory.state = saveState();
    if (const auto* splitter = view_->findChild<QSplitter*>())
        memory.splitter = splitter->saveState();
    memory.fitToValidData = presenter_->fitToValidData();
    memory.store(app_.workspace.path(kWindowMemoryName));
}

CMainFrame::~CMainFrame() {
    // The command sets' windows subscribe to the link: they close before the link goes,
    // not with the frame's other children after it.
    commandSets_.clear();
}

// commandSets_ owns every set; the raw pointers kept beside it stay valid until the destructor
// clears the vector. InstrumentCommands and PrintCommands hold a reference to FileCommands, which
// lives in the same vector. Handlers are collected only once every set exists.
void CMainFrame::buildCommandSets() {
    auto files = std::make_unique<FileCommands>(*this);
    auto instrument = std::make_unique<InstrumentCommands>(*this, *files);
    auto virtualMemory = std::make_unique<VirtualMemoryCommands>(*this);
    virtualMemory_ = virtualMemory.get();
    auto help = std::make_unique<HelpCommands>(*this);
    help_ = help.get();
    auto prints = std::make_unique<PrintCommands>(*this, *files);
    prints_ = prints.get();
    commandSets_.push_back(std::move(prints));
    commandSets_.push_back(std::move(files));
    commandSets_.push_back(std::make_unique<ExportCommands>(*this));
    commandSets_.push_back(std::move(instrument));
    commandSets_.push_back(std::make_unique<ViewCommands>(*this));
    commandSets_.push_back(std::make_unique<ToolCommands>(*this));
    auto filters = std::make_unique<FilterCommands>(*this);
    filters_ = filters.get();
    commandSets_.push_back(std::move(filters));
    commandSets_.push_back(std::move(virtualMemory));
    auto archives = std::make_unique<ArchiveCommands>(*this);
    archives_ = archives.get();
    commandSets_.push_back(std::move(archives));
    commandSets_.push_back(std::make_unique<LiveCommands>(*this));
    commandSets_.push_back(std::make_unique<OptionCommands>(*this));
    auto import = std::make_unique<ImportCommands>(*this);
    import_ = import.get();
    commandSets_.push_back(std::move(import));
    auto calibration = std::make_unique<CalibrationCommands>(*this);
    calibration_ = calibration.get();
    commandSets_.push_back(std::move(calibration));
    commandSets_.push_back(std::move(help));
    for (const auto& set : commandSets_)
        set->addHandlers(handlers_);
}

void CMainFrame::buildMenus() {
    // There is one top-level menu per Menu value and one submenu per menu and submenu name. Each
    // is created by the first command-table entry that names it, so the table's order sets the
    // menus' order.
    std::map<Menu, QMenu*> menus;
    std::map<std::pair<Menu, std::string_view>, QMenu*> submenus;

    const auto refreshOnShow = [this](QMenu* menu) {
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
    };

    for (const CommandEntry& entry : CommandTable()) {
        // This is a reference into the map, so the menu created here is stored for the later
        // entries of the same Menu.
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
        // The command id rides in the action's data. The trigger goes through onCommand, which
        // checks the enabling rule again.
        action->setData(entry.id);
        if (const CommandKeys* keys = FindCommandKeys(entry.id)) {
            if (!keys->shortcut.empty())
                action->setShortcut(QKeySequence(ToQString(keys->shortcut)));
            action->setStatusTip(ToQString(keys->help));
        }
        connect(action, &QAction::triggered, this, [this, id = entry.id] { onCommand(id); });
        actions_[entry.id] = action;
    }

    // The toolbar and status bar start shown, so their View entries start checked.
    for (const int id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        actions_[id]->setCheckable(true);
        actions_[id]->setChecked(true);
    }
    actions_[ID_OPTION_EMERGENCY_DUMP]->setCheckable(true);
    // Checked while the filter is applied, and while the limit lines are drawn.
    actions_[ID_TOOL_FILTER_APPLY]->setCheckable(true);
    actions_[ID_TOOL_VIEW_LIMIT]->setCheckable(true);
    QMenu* file = menus[Menu::File];
    // The recent-files submenu and a separator go just before Exit, which must therefore already
    // be in actions_.
    recentMenu_ = new QMenu(ToQString(kRecentFilesMenu), file);
    recentMenu_->setObjectName(QStringLiteral("recentFiles"));
    file->insertMenu(actions_[ID_APP_EXIT], recentMenu_);
    file->insertSeparator(actions_[ID_APP_EXIT]);
    recentFiles_ = RecentFiles::Load(app_.workspace);
    showRecentFiles();
    // Ctrl++ is Ctrl+= on most keyboards, without the shift.
    actions_[ID_TOOL_ZOOM_IN]->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl++")), QKeySequence(QStringLiteral("Ctrl+="))});
}

void CMainFrame::buildInstrumentBar() {
    // The Toolbar command's text names the bar and is also its object name, which
    // QMainWindow::saveState and restoreState use to match the bar.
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
        // Tool tips show the menu text without its mnemonic marks.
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
    // Wide enough for the usual texts; the device name of "Connecting to ..." may need more.
    connectionPane_->setMinimumWidth(kConnectionPaneWidth);
    connectionPane_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar()->addWidget(connectionPane_);
    recordingPane_ = new QLabel(ToQString(texts::kStatusRecording), this);
    recordingPane_->setObjectName(QStringLiteral("recordingPane"));
    recordingPane_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    recordingPane_->hide();
    statusBar()->addWidget(recordingPane_);
    setConnectionStatus(texts::kStatusDisconnected);
}

// Uses find() rather than operator[], so asking about an unknown id inserts nothing and returns
// null.
QAction* CMainFrame::commandAction(int id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void CMainFrame::updateCommandStates() {
    // The flags set here are recomputed from the open document, view, presenter and filters on
    // each call. Flags not set here, such as recording, keep whatever their owners last wrote.
    state_.fileOpen = openDoc_->isOpen();
    state_.unlocked = IsProgramUnlocked(app_);
    state_.ringData = state_.fileOpen && app_.document.kind == FileKind::History;
    const bool graphMode = presenter_->graphMode();
    state_.graphMode = graphMode;
    state_.rowsSelected = !view_->selectedRows().empty();
    // The zoom flags also need the graph to exist, so graph mode with no graph built disables
    // both.
    state_.zoomInAvailable = graphMode && view_->graph() && view_->graph()->CanZoomIn();
    state_.zoomOutAvailable = graphMode && view_->graph() && view_->graph()->CanZoomOut();
    const auto& limits = openDoc_->graphLimits();
    state_.filterConfigured = openDoc_->filterSetup().configured;
    state_.filterApplied = openDoc_->filterApplied();
    // filters_ is checked for null, so the flag is false while no FilterCommands exists.
    state_.tableClicked = filters_ && filters_->tableClickedSinceApply();
    state_.limitsSet = limits.anySet();
    state_.limitsShown = limits.shown;
    // A negative selected channel means none. A four-channel file with channel 2 selected counts
    // as one channel shown, but not with no channel selected, while a one-channel file always
    // counts.
    state_.oneChannelShown =
        app_.document.instrument.GetChannelCount() == 1 || openDoc_->selectedChannel() >= 0;
    // The check marks of the two checkable tool commands follow their flags before the enabling of
    // every action is set.
    actions_[ID_TOOL_FILTER_APPLY]->setChecked(state_.filterApplied);
    actions_[ID_TOOL_VIEW_LIMIT]->setChecked(state_.limitsShown);
    for (const auto& [id, action] : actions_)
        action->setEnabled(IsCommandEnabled(id, state_));
    // A recent file is opened as File > Open opens it.
    recentMenu_->setEnabled(!recentFiles_.paths().empty() &&
                            IsCommandEnabled(ID_FILE_OPEN, state_));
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

// The title is built in layers: first the blinker's text for the instrument and recording flag,
// then the archive name, then the open file's path, which is empty when no file is open.
void CMainFrame::titleTick() {
    setWindowTitle(ToQString(TitleWithFile(
        WithArchiveName(blinker_.tick(titleInstrument_, state_.recording),
                        app_.document.archiveName),
        openDoc_->isOpen() ? openDoc_->path() : "")));
    // The toolbar has no menu opening to refresh it; the tick keeps it in step with flags
    // changed by code that did not ask for a refresh.
    updateCommandStates();
}

bool CMainFrame::titleTimerActive() const {
    return titleTimer_->isActive();
}

void CMainFrame::refreshTitle() {
    blinker_.reset();
    setWindowTitle(ToQString(
        TitleWithFile(WithArchiveName(FrameTitle(titleInstrument_), app_.document.archiveName),
                      openDoc_->isOpen() ? openDoc_->path() : "")));
}

const COverrunSummary& CMainFrame::overrunSummary() const {
    return openDoc_->overruns();
}

CHandbookDlg* CMainFrame::handbookWindow() const {
    return help_->handbookWindow();
}

// Whether the data can be sealed is judged from the title instrument's location, or from an empty
// location when there is none, and paired with the application's compliance flag.
ComplianceState CMainFrame::openDataCompliance() const {
    return ComplianceState{
        IsSealableLocation(titleInstrument_ ? titleInstrument_->location : std::string()),
        app_.compliant};
}

bool CMainFrame::openDataFile(const std::string& path) {
    // showOpenedFile runs whatever the outcome, so a failed open that leaves no file open clears
    // the session. Only a successful open enters the recent list.
    const bool opened = openDoc_->open(path);
    showOpenedFile();
    if (opened) {
        recentFiles_.add(path);
        // The list is a convenience: a workspace that cannot take it costs nothing else.
        recentFiles_.store(app_.workspace);
        showRecentFiles();
    }
    return opened;
}

void CMainFrame::showRecentFiles() {
    recentMenu_->clear();
    int number = 1;
    // Each entry gets a number mnemonic, &1 for the newest, and its path decoded with the
    // platform's file-name encoding. The handler captures the path by value because the menu is
    // rebuilt, and checks that File > Open is enabled before opening.
    for (const std::string& path : recentFiles_.paths()) {
        const QString shown = QFile::decodeName(QByteArray::fromStdString(path));
        QAction* action = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(number++).arg(shown));
        action->setData(shown);
        action->setStatusTip(shown);
        connect(action, &QAction::triggered, this, [this, path] {
            if (IsCommandEnabled(ID_FILE_OPEN, state_))
                openDataFile(path);
        });
    }
    recentMenu_->setEnabled(!recentFiles_.paths().empty() &&
                            IsCommandEnabled(ID_FILE_OPEN, state_));
}

bool CMainFrame::loadHistoryFile(const std::string& path) {
    // loadHistory reports through overrunEvents whether the file held overrun events; the summary
    // is shown after the view has the file.
    bool overrunEvents = false;
    const bool opened = openDoc_->loadHistory(path, &overrunEvents);
    showOpenedFile();
    if (overrunEvents)
        virtualMemory_->showOverrunSummary();
    return opened;
}

bool CMainFrame::openArchive(ArchiveSections archive, int entry) {
    const bool opened = openDoc_->openArchive(std::move(archive), entry);
    // An element that failed before anything was closed leaves the shown file as it was.
    if (opened || !openDoc_->isOpen())
        showOpenedFile();
    return opened;
}

void CMainFrame::showOpenedFile() {
    if (!openDoc_->isOpen()) {
        // A file that failed its checks leaves nothing open, not even the one before.
        clearSession();
        return;
    }
    // A new CMLInstrument is made from the document's instrument and replaces any earlier one.
    // Compliance is false when the file has no identity.
    app_.instrument = std::make_unique<CMLInstrument>(app_.document.instrument);
    app_.compliant = openDoc_->identity() && openDoc_->identity()->compliant;
    setTitleInstrument(openDoc_->identity());
    refreshTitle();
    presenter_->refresh();
    updateCommandStates();
}

void CMainFrame::closeDataFile() {
    openDoc_->close();
    app_.instrument.reset();
    setTitleInstrument(std::nullopt);
    refreshTitle();
    presenter_->clear();
    updateCommandStates();
}

// Unlike closeDataFile, this keeps the application's instrument and sets the title to the bare
// product name at once.
void CMainFrame::clearSession() {
    openDoc_->close();
    // Connected, the title goes on showing the instrument; otherwise nothing is left.
    if (!link_->isConnected())
        setTitleInstrument(std::nullopt);
    setWindowTitle(ToQString(texts::kProductName));
    presenter_->clear();
    updateCommandStates();
}

void CMainFrame::keyPressEvent(QKeyEvent* event) {
    // The channel selection goes and the graph is built anew, which is also at its full
    // range: one key gives back the whole report, whatever was narrowed.
    if (event->key() == Qt::Key_Escape && presenter_->clearChannelSelection())
        return;
    QMainWindow::keyPressEvent(event);
}

const Workspace& CMainFrame::workspace() const {
    return app_.workspace;
}

void CMainFrame::onCommand(int id) {
    // A command whose rule forbids it can still arrive through a shortcut pressed before
    // the state changed; the rule is asked again here.
    if (!IsCommandEnabled(id, state_))
        return;
    // An id that no set handles does nothing, but the command states are still refreshed.
    if (const auto it = handlers_.find(id); it != handlers_.end())
        it->second();
    // The command may have changed what the others may do.
    updateCommandStates();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The title is set to the product name before the question. If the user declines, ignoring the
    // event keeps the window open.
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
    // The layout is stored first, while the window still shows it. Both timers stop before the
    // port and link go, so no tick runs during the teardown.
    storeWindowMemory();
    titleTimer_->stop();
    linkTimer_->stop();
    CSerialMFC& port = view_->serialPort();
    if (port.IsOpen())
        port.Close();
    // The queued commands and the one waiting for its reply go with the link.
    link_->disconnect();
    // The graph window is released here too, once the window holds it.
    if (CHandbookDlg* handbook = help_->handbookWindow())
        handbook->close();
    app_.instrument.reset();
    app_.openFilePath.clear();
    // The link's last title refresh above still named the file.
    setWindowTitle(ToQString(texts::kProductName));
}

} // namespace qv7
