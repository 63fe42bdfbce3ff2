/*
 * Checks that Help > Handbook opens a non-modal window showing the page named by the first line of
 * the workspace's Quorvana7.ini. It also checks that the window explains, rather than stays blank,
 * when that line or page is missing, and that the shipped settings file and help pages form a set
 * of pages all reachable through links that resolve. The window tests use GuiFrameTest's temporary
 * workspace and write their files before start(), so the start-up steps see them. The last test
 * reads the source tree through QV7_SOURCE_DIR and opens no window.
 */
#include "GuiFixture.h"

#include "app/CHandbookDlg.h"
#include "common/Workspace.h"
#include "common/WorkspaceNames.h"

#include <QAction>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>

namespace qv7 {
namespace {

// The handbook line byte for byte as the settings file holds it, with a backslash in the path and
// a CR LF line end; both the written fixtures and the shipped file are compared against it.
const QByteArray kHandbookLine = "HANDBOOK = Help_Quorvana7\\HomeQV7.htm\r\n";

TEST_F(GuiFrameTest, HandbookShowsThePageTheSettingsFileNames) {
    // The handbook line comes first and another setting follows it, as in the shipped file.
    writeFile(QStringLiteral("Quorvana7.ini"), kHandbookLine + "PRINT_GRAPH_TYPE=AUTO\r\n");
    writeFile(QStringLiteral("Help_Quorvana7/HomeQV7.htm"),
              "<html><body><h1>Welcome to the logger handbook</h1></body></html>");
    CMainFrame& f = start();
    // No handbook window exists until the command first asks for one.
    EXPECT_EQ(f.handbookWindow(), nullptr);

    f.commandAction(ID_HELP_HANDBOOK)->trigger();
    CHandbookDlg* handbook = f.handbookWindow();
    ASSERT_NE(handbook, nullptr);
    EXPECT_TRUE(handbook->isVisible());
    // Not modal: the handbook stays open beside the main window, which remains usable.
    EXPECT_FALSE(handbook->isModal());
    EXPECT_FALSE(handbook->showsMissingPage());
    EXPECT_TRUE(handbook->browser()->toPlainText().contains("Welcome to the logger handbook"));

    // A second request raises the same window.
    f.commandAction(ID_HELP_HANDBOOK)->trigger();
    EXPECT_EQ(f.handbookWindow(), handbook);
}

TEST_F(GuiFrameTest, HandbookExplainsAMissingPageInsteadOfStayingBlank) {
    struct Case {
        const char* what;
        QByteArray ini; // empty: no settings file
        const char* expectedMention;
    };
    // In the first two cases the window names the settings line it wanted, backslash included; in
    // the last it names the page path it looked for, with forward slashes.
    const Case cases[] = {
        {"no settings file", {}, "HANDBOOK = Help_Quorvana7\\HomeQV7.htm"},
        {"first line is not the handbook line", "PRINT_GRAPH_TYPE=AUTO\r\n" + kHandbookLine,
         "HANDBOOK = Help_Quorvana7\\HomeQV7.htm"},
        {"page not there", kHandbookLine, "Help_Quorvana7/HomeQV7.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one folder, so the previous case's settings file is removed first; an
        // empty ini then leaves no settings file at all.
        QFile::remove(dir.filePath(QStringLiteral("Quorvana7.ini")));
        if (!c.ini.isEmpty())
            writeFile(QStringLiteral("Quorvana7.ini"), c.ini);
        // start() drops the old window and resets the application state, so each case reads the
        // settings anew.
        CMainFrame& f = start();
        f.commandAction(ID_HELP_HANDBOOK)->trigger();
        ASSERT_NE(f.handbookWindow(), nullptr);
        EXPECT_TRUE(f.handbookWindow()->showsMissingPage());
        const QString shown = f.handbookWindow()->browser()->toPlainText();
        EXPECT_TRUE(shown.contains(QString::fromLatin1(c.expectedMention))) << shown.toStdString();
    }
}

// The settings file and handbook that ship with the program: the settings file names
// the home page, and every page is reachable from it through links that lead somewhere.
TEST(ShippedHandbook, SettingsFileNamesTheHomePageAndEveryLinkResolves) {
    const QString source = QStringLiteral(QV7_SOURCE_DIR);
    QFile ini(source + QStringLiteral("/Quorvana7.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray first = ini.readLine();
    EXPECT_EQ(first, kHandbookLine) << "written by Windows: CR LF";
    // The value must come back with forward slashes, so that it resolves as a path under the
    // source folder below.
    const std::string home = HandbookValueOfLine(first.toStdString());
    ASSERT_EQ(home, "Help_Quorvana7/HomeQV7.htm");

    // Capture 1 is the link target up to any '#', and capture 2 the optional fragment; href="#top"
    // gives an empty capture 1, and href="a.htm#x" gives "a.htm".
    const QRegularExpression href(QStringLiteral("href=\"([^\"#]*)(#[^\"]*)?\""),
                                  QRegularExpression::CaseInsensitiveOption);
    QSet<QString> reached;
    // A breadth-first walk over canonical paths, so one page reached by different relative links
    // is visited and counted once.
    QStringList toVisit{QFileInfo(source + '/' + QString::fromStdString(home)).canonicalFilePath()};
    while (!toVisit.isEmpty()) {
        const QString page = toVisit.takeFirst();
        if (reached.contains(page))
            continue;
        reached.insert(page);
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
        const QString html = QString::fromUtf8(file.readAll());
        for (auto m = href.globalMatch(html); m.hasNext();) {
            const QString target = m.next().captured(1);
            if (target.isEmpty() || target.contains(':'))
                continue; // an anchor on the same page, or a web address
            // A relative target resolves against the folder of the page that links to it.
            const QFileInfo linked(QFileInfo(page).dir(), target);
            // Every local target must be an existing file, images included; only pages whose
            // suffix starts with "htm" are followed further.
            ASSERT_TRUE(linked.isFile()) << page.toStdString() << " -> " << target.toStdString();
            if (linked.suffix().startsWith(QStringLiteral("htm")))
                toVisit << linked.canonicalFilePath();
        }
    }

    // Every .htm page in the help folder must have been reached from the home page; the filter
    // matches "*.htm" only.
    QDirIterator pages(source + QStringLiteral("/Help_Quorvana7"), {QStringLiteral("*.htm")});
    while (pages.hasNext()) {
        const QString page = QFileInfo(pages.next()).canonicalFilePath();
        EXPECT_TRUE(reached.contains(page)) << page.toStdString() << " is linked from nowhere";
    }
}

} // namespace
} // namespace qv7
