// The Port Setup dialog over a temporary workspace: what it preselects, the immediate
// effect of "Auto detect", and the "port.ini" it writes.

#include "comm/CPortSetupDlg.h"
#include "comm/PortSettings.h"
#include "comm/SerialDevices.h"
#include "common/ScriptedPrompt.h"
#include "common/Workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qv7 {
namespace {

// Members are built in declaration order, so the temporary folder exists before workspace is built
// from its absolute path.
class PortSetupDlgTest : public ::testing::Test {
  protected:
    QComboBox* box(CPortSetupDlg& dialog, const char* name) {
        // Looks up a child combo box by its object name.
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
    // comports.ini maps a COM number to a device path, one CRLF line per port.
    map.write("COM7=/dev/ttyS3\r\n");
    map.close();
    settings.port = 7;
    CPortSetupDlg dialog(settings, workspace, prompt);

    QComboBox* port = box(dialog, "port");
    // Twenty ports are listed. COM3, absent from the map, shows /dev/ttyUSB2, while COM7 shows its
    // mapped device and is preselected from settings.port.
    ASSERT_EQ(port->count(), 20);
    EXPECT_EQ(port->itemText(2), "COM3  (/dev/ttyUSB2)");
    EXPECT_EQ(port->currentText(), "COM7  (/dev/ttyS3)");
    EXPECT_TRUE(port->isEnabled());
    EXPECT_EQ(box(dialog, "baudRate")->currentText(), "9600");
    EXPECT_EQ(box(dialog, "parity")->currentText(), "None");
    EXPECT_EQ(box(dialog, "stopBits")->currentText(), "1");
    EXPECT_EQ(box(dialog, "flowControl")->currentText(), "Hardware");
    // Only the port is editable; the line parameters are shown but fixed.
    for (const char* fixed : {"baudRate", "dataBits", "parity", "stopBits", "flowControl"})
        EXPECT_FALSE(box(dialog, fixed)->isEnabled()) << fixed;
}

// The list marks COM numbers whose device is there, and a device the system has can be
// assigned to a COM number; OK writes it to "comports.ini", keeping the other ports.
TEST_F(PortSetupDlgTest, MarksPresentDevicesAndAssignsASystemDeviceToAPort) {
    const QString cable = dir.filePath("ttyUSB7");
    // Creating the file makes its path exist, so COM2 is marked present while COM5, whose path
    // does not exist, is not.
    QFile(cable).open(QIODevice::WriteOnly);
    QFile map(dir.filePath("comports.ini"));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    map.write(("COM2=" + cable + "\r\nCOM5=/dev/qv7-gone\r\n").toUtf8());
    map.close();
    settings.port = 3;
    // The last argument is the list of system devices offered in the device box, in the given
    // order.
    CPortSetupDlg dialog(settings, workspace, prompt, nullptr,
                         {"/dev/serial/by-id/usb-KX-if00", cable.toStdString()});

    QComboBox* port = box(dialog, "port");
    EXPECT_EQ(port->itemText(1), "COM2  (" + cable + ") - present");
    EXPECT_EQ(port->itemText(4), "COM5  (/dev/qv7-gone)");
    QComboBox* device = box(dialog, "device");
    ASSERT_EQ(device->count(), 2);
    device->setCurrentIndex(0);
    // Assigning puts the chosen device on the port currently selected, COM3, and updates its label
    // at once.
    dialog.findChild<QPushButton*>("assignDevice")->click();
    EXPECT_EQ(port->currentText(), "COM3  (/dev/serial/by-id/usb-KX-if00)");
    // Nothing is written before OK.
    EXPECT_FALSE(ComPortMap::Load(workspace).isConfigured(3));
    // Accepting saves the map: COM3 gets the new device, and COM2 and COM5 keep theirs even though
    // COM5's device is absent.
    dialog.accept();
    const ComPortMap stored = ComPortMap::Load(workspace);
    EXPECT_EQ(stored.devicePath(3), "/dev/serial/by-id/usb-KX-if00");
    EXPECT_EQ(stored.devicePath(2), cable.toStdString());
    EXPECT_EQ(stored.devicePath(5), "/dev/qv7-gone");
    EXPECT_EQ(settings.port, 3);
    EXPECT_TRUE(prompt.texts().empty());
}

TEST_F(PortSetupDlgTest, SystemDevicesAreListedStableNamesFirst) {
    QDir root(dir.path());
    ASSERT_TRUE(root.mkpath("serial/by-id"));
    for (const char* node : {"ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS0", "tty1"})
        QFile(root.filePath(node)).open(QIODevice::WriteOnly);
    // The by-id link points at ttyUSB2, and both names are listed, with the link first.
    ASSERT_TRUE(QFile::link(root.filePath("ttyUSB2"), root.filePath("serial/by-id/usb-KX-if00")));
    // Expected order: by-id names, then ttyUSB nodes by number (2 before 10), then ttyACM; tty1 is
    // not listed.
    const std::string base = root.absolutePath().toStdString();
    // A plain file named ttyS0 is no UART and does not answer.
    EXPECT_EQ(ListSerialDevices(base),
              (std::vector<std::string>{base + "/serial/by-id/usb-KX-if00", base + "/ttyUSB2",
                                        base + "/ttyUSB10", base + "/ttyACM0"}));
    // A root that does not exist gives an empty list.
    EXPECT_TRUE(ListSerialDevices(base + "/none").empty());
}

TEST_F(PortSetupDlgTest, AutoDetectTakesEffectAtOnceEvenOnCancel) {
    CPortSetupDlg dialog(settings, workspace, prompt);
    auto* autoDetect = dialog.findChild<QCheckBox*>("autoDetect");
    // The click sets settings.autoDetect at once and disables the port choice.
    QTest::mouseClick(autoDetect, Qt::LeftButton);
    EXPECT_TRUE(settings.autoDetect);
    EXPECT_FALSE(box(dialog, "port")->isEnabled());
    dialog.reject();
    EXPECT_TRUE(settings.autoDetect);
    // Cancelling keeps the flag but writes no port.ini.
    EXPECT_FALSE(QFile::exists(dir.filePath("port.ini")));

    // A new dialog shows the flag it is given, and unchecking it enables the port choice again.
    CPortSetupDlg again(settings, workspace, prompt);
    EXPECT_TRUE(again.findChild<QCheckBox*>("autoDetect")->isChecked());
    QTest::mouseClick(again.findChild<QCheckBox*>("autoDetect"), Qt::LeftButton);
    EXPECT_FALSE(settings.autoDetect);
    EXPECT_TRUE(box(again, "port")->isEnabled());
}

TEST_F(PortSetupDlgTest, OkWritesTheChosenPort) {
    CPortSetupDlg dialog(settings, workspace, prompt);
    // The index is the port number minus one, so item 11 is COM12.
    box(dialog, "port")->setCurrentIndex(11);
    dialog.accept();
    EXPECT_EQ(settings.port, 12);
    QFile file(dir.filePath("port.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("COM= COM12\r\n"));
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(PortSetupDlgTest, OkReportsAPortFileThatCannotBeWritten) {
    // A workspace folder that does not exist makes the write fail.
    Workspace missing(dir.filePath("no/such/folder").toStdString());
    CPortSetupDlg dialog(settings, missing, prompt);
    box(dialog, "port")->setCurrentIndex(4);
    dialog.accept();
    // The choice still reaches settings and the dialog still closes as accepted; the failure is
    // reported once through the prompt.
    EXPECT_EQ(settings.port, 5);
    EXPECT_EQ(prompt.texts(), std::vector<std::string>{port_texts::kSaveFailed});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
} // namespace qv7
