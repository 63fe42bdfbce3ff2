#pragma once
// A main window over a fresh workspace in a temporary folder, with a scripted prompt
// in place of message boxes; and the same window talking to the simulator.

#include "ChildProcess.h"
#include "DocumentFixtures.h"

#include "analysis/AppState.h"
#include "app/CMainFrame.h"
#include "comm/PortSettings.h"
#include "common/ScriptedPrompt.h"
#include "common/TextStream.h"
#include "storage/Seal.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv7 {

// Runs action on the modal dialog of type D that the next command opens.
template <class D> void WhenDialogOpens(std::function<void(D&)> action) {
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        action(*dialog);
    });
}

class GuiFrameTest : public ::testing::Test {
  protected:
    // Writes a file of the workspace before start-up; text is written as given, so a
    // test states its own line ends.
    void writeFile(const QString& relative, const QByteArray& text) {
        const QString path = dir.filePath(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Registers the KX420 of test::kHeaderKX420 (serial 00123456) and writes its history,
    // sealed: the given sample lines, as on disk, after one download heading. path
    // receives the history's path.
    void writeRegisteredHistory(const QByteArray& samples, std::string& path) {
        writeFile(QStringLiteral("Instr_ContMem.txt"),
                  "KX420-2;00123456;ROOM 12#Lab 3;00123456_HistoryFile.dlg\r\r\n");
        const QString relative =
            QStringLiteral("ContMemoryFiles/00123456/00123456_HistoryFile.dlg");
        writeFile(relative, QByteArray(test::kHeaderKX420) + test::kHistoryPreamble +
                                "#### 00123456 - 2024/05/01 08:00:00 ####\r\r\n" + samples);
        path = QFile::encodeName(dir.filePath(relative)).toStdString();
        ASSERT_TRUE(SealFile(path));
    }

    // Runs the start-up steps in the temporary folder and opens a main window over it.
    CMainFrame& start() {
        EXPECT_TRUE(dir.isValid());
        frame.reset();
        app = AppState{};
        // The password file an installation brings, unless the test wrote its own.
        if (!QFile::exists(dir.filePath(QStringLiteral("MFC_42.DLL"))))
            writeFile(QStringLiteral("MFC_42.DLL"), ToDiskText(DefaultPasswordFileText()).c_str());
        StartUp(app, QFile::encodeName(dir.path()).toStdString(), prompt);
        prompt.shown.clear();
        frame = std::make_unique<CMainFrame>(app, prompt);
        return *frame;
    }

    QTemporaryDir dir;
    AppState app;
    ScriptedPrompt prompt;
    std::unique_ptr<CMainFrame> frame;
};

// Runs the event loop until the condition holds. Gives up at the time-out, and at once
// when the simulator, whose answers the condition needs, has ended: then it cannot come.
inline ::testing::AssertionResult
WaitFor(const char* what, const std::function<bool()>& condition, test::ChildProcess* simulator,
        std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (simulator && simulator->exited() && !condition())
            return ::testing::AssertionFailure()
                   << "waited for " << what << ", but the simulator ended: " << simulator->errors();
        if (clock.elapsed() > timeout.count())
            return ::testing::AssertionFailure()
                   << "waited " << timeout.count() << " ms for " << what << " in vain";
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return ::testing::AssertionSuccess();
}

// Only the test programs built beside the simulator know where it is.
#ifdef QV7_SIM_BINARY
// The window connected through the workspace's COM1 to the simulator, which plays the
// logger on a pseudo-terminal under that name.
class GuiSimulatorTest : public GuiFrameTest {
  protected:
    void TearDown() override {
        frame.reset();
        if (sim_.running())
            sim_.stop(SIGTERM, std::chrono::seconds(5));
    }

    CMainFrame& startWithSimulator(std::vector<std::string> options, int comPort = 1) {
        options.insert(options.end(), {"--no-pacing", "--com", std::to_string(comPort),
                                       "--workspace", QFile::encodeName(dir.path()).toStdString()});
        EXPECT_TRUE(sim_.start(QV7_SIM_BINARY, options));
        EXPECT_FALSE(sim_.readLine(std::chrono::seconds(10)).empty()) << sim_.errors();
        PortSettings settings;
        settings.port = 1;
        EXPECT_TRUE(
            WritePortSettings(Workspace(QFile::encodeName(dir.path()).toStdString()), settings));
        CMainFrame& f = start();
        if (!realPace_)
            f.link().setPace(LinkPace::Test());
        return f;
    }

    ::testing::AssertionResult
    waitFor(const char* what, const std::function<bool()>& condition,
            std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        return WaitFor(what, condition, &sim_, timeout);
    }

    test::ChildProcess sim_;
    // One run of each path at the logger's own pace; the rest at the test pace.
    bool realPace_ = false;
};
#endif

} // namespace qv7
