#include "app/CMainFrame.h"

#include "app/AppState.h"
#include "app/AppTexts.h"
#include "app/CAboutDlg.h"
#include "app/CHandbookDlg.h"
#include "app/CQuorvana7Doc.h"
#include "app/CQuorvana7View.h"
#include "app/QtText.h"
#include "common/Prompt.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QStyle>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>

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

} // namespace

CMainFrame::CMainFrame(AppState& app, Prompt& prompt, QWidget* parent)
    : QMainWindow(parent), app_(app), prompt_(prompt), doc_(std::make_unique<CQuorvana7Doc>()) {
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowTitle(ToQString(FrameTitle(std::nullopt)));
    resize(kInitialWidth, kInitialHeight);
    setMinimumSize(kMinimumWidth, kMinimumHeight);

    view_ = new CQuorvana7View(this);
    setCentralWidget(view_);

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
    // The reply dispatcher takes the line from here: it checks the reply's first
    // character and routes the data by the current command's number.
}

void CMainFrame::onSerialFormatError() {
    prompt_.message(texts::kWrongMessageFormat, PromptIcon::Exclamation);
}

void CMainFrame::onSerialDisconnected() {
    // The device went away under the open port (a cable pulled, an adapter unplugged);
    // the connection handling closes the link and tells the user.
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
    CSerialMFC& port = view_->serialPort();
    if (port.IsOpen())
        port.Close();
    // The graph window and the command queue are released here too, once the window
    // holds them.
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
