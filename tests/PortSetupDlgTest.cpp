// The Port Setup dialog over a temporary workspace: what it preselects, the immediate
// effect of "Auto detect", and the "port.ini" it writes.

#include "common/Workspace.h"
#include "comm/CPortSetupDlg.h"
#include "comm/PortSettings.h"
#include "common/ScriptedPrompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qv7 {
namespace {

class PortSetupDlgTest : public ::testing::Test {
  protected:
    QComboBox* box(CPortSetupDlg& dialog, const char* name) {
        return dialog.findChild<QComboBox*>(QString::fromLatin1(name));
    }

    QTemporaryDir dir;
    Workspace workspace{QDir(dir.path()).absolutePath().toStdString()};
    ScriptedPrompt prompt;
    PortSettings settings;
};

TEST_F(PortSetupDlgTest, ShowsEveryPortWithItsDeviceAndFixesTheLineParameters) {
    QFile map(dir.filePath("comports.ini"));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    map.write("COM7=/dev/ttyS3\r\n");
    map.close();
    settings.port = 7;
    CPortSetupDlg dialog(settings, workspace, prompt);

    QComboBox* port = box(dialog, "port");
    ASSERT_EQ(port->count(), 20);
    EXPECT_EQ(port->itemText(2), "COM3  (/dev/ttyUSB2)");
    EXPECT_EQ(port->currentText(), "COM7  (/dev/ttyS3)");
    EXPECT_TRUE(port->isEnabled());
    EXPECT_EQ(box(dialog, "baudRate")->currentText(), "9600");
    EXPECT_EQ(box(dialog, "parity")->currentText(), "None");
    EXPECT_EQ(box(dialog, "stopBits")->currentText(), "1");
    EXPECT_EQ(box(dialog, "flowControl")->currentText(), "Hardware");
    for (const char* fixed : {"baudRate", "dataBits", "parity", "stopBits", "flowControl"})
        EXPECT_FALSE(box(dialog, fixed)->isEnabled()) << fixed;
}

TEST_F(PortSetupDlgTest, AutoDetectTakesEffectAtOnceEvenOnCancel) {
    CPortSetupDlg dialog(settings, workspace, prompt);
    auto* autoDetect = dialog.findChild<QCheckBox*>("autoDetect");
    QTest::mouseClick(autoDetect, Qt::LeftButton);
    EXPECT_TRUE(settings.autoDetect);
    EXPECT_FALSE(box(dialog, "port")->isEnabled());
    dialog.reject();
    EXPECT_TRUE(settings.autoDetect);
    EXPECT_FALSE(QFile::exists(dir.filePath("port.ini")));

    CPortSetupDlg again(settings, workspace, prompt);
    EXPECT_TRUE(again.findChild<QCheckBox*>("autoDetect")->isChecked());
    QTest::mouseClick(again.findChild<QCheckBox*>("autoDetect"), Qt::LeftButton);
    EXPECT_FALSE(settings.autoDetect);
    EXPECT_TRUE(box(again, "port")->isEnabled());
}

TEST_F(PortSetupDlgTest, OkWritesTheChosenPort) {
    CPortSetupDlg dialog(settings, workspace, prompt);
    box(dialog, "port")->setCurrentIndex(11);
    dialog.accept();
    EXPECT_EQ(settings.port, 12);
    QFile file(dir.filePath("port.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("COM= COM12\r\n"));
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(PortSetupDlgTest, OkReportsAPortFileThatCannotBeWritten) {
    Workspace missing(dir.filePath("no/such/folder").toStdString());
    CPortSetupDlg dialog(settings, missing, prompt);
    box(dialog, "port")->setCurrentIndex(4);
    dialog.accept();
    EXPECT_EQ(settings.port, 5);
    EXPECT_EQ(prompt.texts(), std::vector<std::string>{port_texts::kSaveFailed});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
} // namespace qv7
