/*
 * Drives the main window through the GuiFrameTest fixture: each test calls start() to get a frame,
 * then checks its menus, shortcuts, status bar, title and exit flow against CommandTable and the
 * command ids. The fixture's prompt records every message the frame shows and supplies the answers
 * to its questions. Its app object holds the open file path that the frame reads when it refreshes
 * command states. Tests that close a frame set prompt.answers first, because closing asks for
 * confirmation. Serial events are posted by name as queued calls and take effect only once the
 * event loop runs.
 */
#include "GuiFixture.h"

#include "app/CQuorvana7View.h"
#include "common/AppTexts.h"
#include "common/QtText.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

#include <thread>

namespace qv7 {
namespace {

// Returns the submenu of the first action whose text equals the title. Plain commands with the
// same text are passed over because they have no menu, and nullptr means no such submenu exists.
QMenu* FindSubMenu(const QList<QAction*>& actions, std::string_view title) {
    for (QAction* a : actions)
        if (a->menu() && a->text() == ToQString(title))
            return a->menu();
    return nullptr;
}

// Command actions carry their id in data(). Separators and submenu entries are skipped so that
// only command entries are compared with the id.
QAction* FindCommandIn(QMenu* menu, int id) {
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && !a->menu() && a->data().toInt() == id)
            return a;
    return nullptr;
}

// An available command must have a handler and an unavailable one must have none, so the table and
// the frame cannot disagree in either direction.
TEST_F(GuiFrameTest, EveryCommandTheBuildCarriesOutHasItsHandler) {
    CMainFrame& f = start();
    for (const CommandEntry& entry : CommandTable())
        EXPECT_EQ(f.hasHandler(entry.id), entry.available) << entry.text;
}

TEST_F(GuiFrameTest, StartsDisconnectedWithTheProductTitle) {
    CMainFrame& f = start();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Quorvana7"));
    EXPECT_EQ(f.connectionStatus(), QStringLiteral("Disconnected"));
    auto* pane = f.statusBar()->findChild<QLabel*>(QStringLiteral("connectionPane"));
    ASSERT_NE(pane, nullptr);
    // The connection pane is found by its object name in the status bar, and its width must equal
    // the fixed width the frame declares.
    EXPECT_EQ(pane->width(), CMainFrame::kConnectionPaneWidth);
    EXPECT_EQ(f.minimumSize(), QSize(500, 450));
    EXPECT_FALSE(f.view().serialPort().IsOpen());

    ASSERT_NE(f.instrumentBar(), nullptr);
    EXPECT_EQ(f.instrumentBar()->objectName(), QStringLiteral("Instrument bar"));
    EXPECT_FALSE(f.instrumentBar()->actions().isEmpty());
    // Every instrument bar button needs a tooltip; separators carry no text and are left out.
    for (QAction* a : f.instrumentBar()->actions()) {
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->toolTip().isEmpty()) << a->text().toStdString();
        }
    }
}

TEST_F(GuiFrameTest, EveryCommandSitsInItsMenuWithItsText) {
    CMainFrame& f = start();
    const QList<QAction*> bar = f.menuBar()->actions();
    for (const CommandEntry& entry : CommandTable()) {
        SCOPED_TRACE(entry.id);
        // Each entry is found by walking the menu bar: its top menu by title, then its submenu
        // when the entry names one, then the action by id. commandAction must return that same
        // action object.
        QMenu* menu = FindSubMenu(bar, MenuTitle(entry.menu));
        ASSERT_NE(menu, nullptr);
        if (!entry.submenu.empty()) {
            menu = FindSubMenu(menu->actions(), entry.submenu);
            ASSERT_NE(menu, nullptr);
        }
        QAction* action = FindCommandIn(menu, entry.id);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), ToQString(entry.text));
        EXPECT_EQ(f.commandAction(entry.id), action);
    }
}

TEST_F(GuiFrameTest, StandardShortcutsAndStatusBarHelp) {
    CMainFrame& f = start();
    // Shortcuts are compared as QKeySequence values, so the text form given here and the frame's
    // key sequence must match exactly.
    const std::pair<int, const char*> keys[] = {
        {ID_FILE_OPEN, "Ctrl+O"},           {ID_FILE_SAVE_AS, "Ctrl+Shift+S"},
        {ID_FILE_PRINT, "Ctrl+P"},          {ID_FILE_CLOSE_DATA, "Ctrl+W"},
        {ID_TOOL_COPY_CLIPBOARD, "Ctrl+C"}, {ID_APP_EXIT, "Ctrl+Q"},
        {ID_HELP_HANDBOOK, "F1"},           {ID_VIEW_GRAPH, "Ctrl+G"},
        {ID_VIEW_TABLE, "Ctrl+T"},          {ID_TOOL_ZOOM_IN, "Ctrl++"},
        {ID_TOOL_ZOOM_OUT, "Ctrl+-"}};
    for (const auto& [id, key] : keys)
        EXPECT_EQ(f.commandAction(id)->shortcut(), QKeySequence(QString::fromLatin1(key))) << key;
    // Every menu command says what it does while hovered.
    for (const CommandEntry& entry : CommandTable())
        EXPECT_FALSE(f.commandAction(entry.id)->statusTip().isEmpty()) << entry.id;
}

// Size and splitter survive a restart through settings written on close; the second start() builds
// a new frame that must restore both.
TEST_F(GuiFrameTest, SizeAndSplitterAreRememberedBetweenRuns) {
    CMainFrame& f = start();
    f.show();
    f.resize(700, 520);
    auto* split = f.view().findChild<QSplitter*>();
    ASSERT_NE(split, nullptr);
    split->setSizes({90, 500});
    const QByteArray splitState = split->saveState();
    // Closing asks for confirmation, and the Yes answer lets the close go through so the settings
    // get written.
    prompt.answers = {true};
    ASSERT_TRUE(f.close());

    CMainFrame& again = start();
    again.show();
    EXPECT_EQ(again.size(), QSize(700, 520));
    // The splitter state is compared as the saved bytes rather than as sizes, so any difference in
    // the restored layout shows up.
    EXPECT_EQ(again.view().findChild<QSplitter*>()->saveState(), splitState);
}

TEST_F(GuiFrameTest, CommandsFollowTheirRulesWhenMenusOpen) {
    CMainFrame& f = start();
    // Each case gives a command id, whether it must be enabled when idle, and whether it must be
    // enabled when busy; download is off in both states.
    struct Case {
        int id;
        bool idle;
        bool busy;
    };
    const Case cases[] = {
        {ID_APP_EXIT, true, false},        {ID_APP_ABOUT, true, true},
        {ID_HELP_HANDBOOK, true, true},    {ID_FILE_PRINT_SETUP, true, false},
        {ID_VIEW_STATUS_BAR, true, true},  {ID_INSTR_CONNECT, true, false},
        {ID_INSTR_DOWNLOAD, false, false}, {ID_FILE_OPEN, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.commandAction(c.id)->isEnabled(), c.idle) << c.id;

    // Nobody asks for a refresh: opening the menu is what must bring the rules in.
    f.frameState().busy = true;
    // Only the File menu's aboutToShow is emitted, yet every case is checked afterwards, so
    // opening that one menu must refresh all listed commands.
    QMenu* file = FindSubMenu(f.menuBar()->actions(), MenuTitle(Menu::File));
    ASSERT_NE(file, nullptr);
    emit file->aboutToShow();
    for (const Case& c : cases)
        EXPECT_EQ(f.commandAction(c.id)->isEnabled(), c.busy) << c.id;

    f.frameState().busy = false;
    // Once an open file path is set in the app, an explicit updateCommandStates must mark the
    // frame as having a file open.
    app.openFilePath = "NormalMemoryFiles/report.dlg";
    f.updateCommandStates();
    EXPECT_TRUE(f.frameState().fileOpen);
}

TEST_F(GuiFrameTest, ViewMenuShowsAndHidesTheBars) {
    CMainFrame& f = start();
    f.show();
    QAction* status = f.commandAction(ID_VIEW_STATUS_BAR);
    QAction* toolbar = f.commandAction(ID_VIEW_TOOLBAR);
    // Both view commands must be checkable so that their checked state can mirror the bar's
    // visibility.
    ASSERT_TRUE(status->isCheckable() && toolbar->isCheckable());

    // Each trigger toggles the bar: the first hides it and unchecks the action, the second shows
    // it again.
    status->trigger();
    EXPECT_TRUE(f.statusBar()->isHidden());
    EXPECT_FALSE(status->isChecked());
    status->trigger();
    EXPECT_FALSE(f.statusBar()->isHidden());

    toolbar->trigger();
    EXPECT_TRUE(f.instrumentBar()->isHidden());
    EXPECT_FALSE(toolbar->isChecked());
    toolbar->trigger();
    EXPECT_FALSE(f.instrumentBar()->isHidden());
    EXPECT_TRUE(toolbar->isChecked());
}

// While recording is set, each titleTick toggles the marker at the end of the title; with it
// clear, ticks only keep or restore the plain title.
TEST_F(GuiFrameTest, TitleBlinksOnlyWhileRecording) {
    CMainFrame& f = start();
    const QString plain = QStringLiteral("Quorvana7");
    const QString marked = plain + QStringLiteral("-RECORDING-");

    f.titleTick();
    EXPECT_EQ(f.windowTitle(), plain);

    f.frameState().recording = true;
    f.titleTick();
    EXPECT_EQ(f.windowTitle(), marked);
    f.titleTick();
    EXPECT_EQ(f.windowTitle(), plain);
    f.titleTick();
    EXPECT_EQ(f.windowTitle(), marked);

    // Cleared while the marker shows: the next tick restores the plain title for good.
    f.frameState().recording = false;
    f.titleTick();
    EXPECT_EQ(f.windowTitle(), plain);
    f.titleTick();
    EXPECT_EQ(f.windowTitle(), plain);

    // Once instrument details are set, the next tick builds the title from the product name,
    // model, serial number, user id and location in a fixed layout.
    f.setTitleInstrument(TitleInstrument{"KX420", "0012345", "LAB", "-1"});
    f.titleTick();
    EXPECT_EQ(f.windowTitle(),
              QStringLiteral("Quorvana7 KX420 - Instr SN: 0012345 - UserID: LAB - Location: -1"));
}

TEST_F(GuiFrameTest, ExitAsksAndClosesOnlyOnYes) {
    struct Case {
        const char* how;
        bool useMenu;
        bool answer;
    };
    // Both ways of exiting, the Exit command and closing the window, are tried with each answer,
    // and each case starts its own frame.
    for (const Case c : {Case{"menu, No", true, false}, Case{"menu, Yes", true, true},
                         Case{"window, No", false, false}, Case{"window, Yes", false, true}}) {
        SCOPED_TRACE(c.how);
        CMainFrame& f = start();
        app.openFilePath = "NormalMemoryFiles/report.dlg";
        f.frameState().recording = true;
        f.titleTick(); // the marker shows; asking must not show it in the caption
        f.show();
        prompt.answers = {c.answer};

        if (c.useMenu)
            f.commandAction(ID_APP_EXIT)->trigger();
        else
            f.close();

        // Exactly one question with the confirm text is shown, and the title has lost the
        // recording marker while asking. On Yes the window hides and the open file path is
        // cleared; No leaves both as they were.
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, texts::kConfirmExit);
        EXPECT_TRUE(prompt.shown[0].question);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Quorvana7"));
        EXPECT_EQ(f.isVisible(), !c.answer);
        EXPECT_EQ(app.openFilePath.empty(), c.answer);
    }
}

TEST_F(GuiFrameTest, ExitIsRefusedWhileBusy) {
    CMainFrame& f = start();
    f.show();
    f.frameState().busy = true;
    // The busy state is applied before the trigger so the Exit command is disabled; no
    // confirmation may appear and the window stays up.
    f.updateCommandStates();
    f.commandAction(ID_APP_EXIT)->trigger();
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_TRUE(f.isVisible());
}

TEST_F(GuiFrameTest, SerialLayerHandsOverThroughQueuedCalls) {
    CMainFrame& f = start();

    // As the port's event thread does it: by name, from another thread.
    std::thread eventThread([&f] {
        // invokeMethod by name with a queued connection posts an event to the frame's thread, so
        // nothing is handled until that thread processes events.
        QMetaObject::invokeMethod(&f, "onSerialLine", Qt::QueuedConnection,
                                  Q_ARG(QByteArray, QByteArrayLiteral("&0123\r\n")));
        QMetaObject::invokeMethod(&f, "onSerialFormatError", Qt::QueuedConnection);
        QMetaObject::invokeMethod(&f, "onSerialDisconnected", Qt::QueuedConnection);
    });
    eventThread.join();
    EXPECT_TRUE(f.replyText().empty()) << "handled before the window's thread ran";

    // Processing events runs the three calls in order. The line becomes the reply text, the format
    // error shows one exclamation message that asks nothing, and the disconnect adds no further
    // message.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.replyText(), "&0123\r\n");
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, texts::kWrongMessageFormat);
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Exclamation);
    EXPECT_FALSE(prompt.shown[0].question);
}

} // namespace
} // namespace qv7
