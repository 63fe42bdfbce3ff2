// The GUI tests need one QApplication for the whole run; the windows are shown on
// Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise. The user's own settings
// (window geometry, recent files, activation energy) must neither steer a test nor be
// changed by one: every run gets a settings folder of its own.

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir settings;
    if (!settings.isValid())
        return 2;
    ::setenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
