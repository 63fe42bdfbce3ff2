#pragma once
// A main window over a fresh workspace in a temporary folder, with a scripted prompt
// in place of message boxes.

#include "app/CMainFrame.h"
#include "common/ScriptedPrompt.h"
#include "common/TextStream.h"
#include "analysis/AppState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace qv7 {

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

} // namespace qv7
