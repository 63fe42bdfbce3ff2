#pragma once
// "Port Setup": which COM port Connect opens, or whether it searches the ports itself.
// The line parameters are shown but fixed by start-up. OK writes "port.ini".

#include "comm/ComPortMap.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace qv7 {

class Prompt;
class Workspace;
struct PortSettings;

class CPortSetupDlg : public QDialog {
    Q_OBJECT
  public:
    // settings must outlive the dialog. "Auto detect" changes settings.autoDetect as soon
    // as it is clicked, even if the dialog is then cancelled.
    // systemDevices: the serial devices offered for assigning to a COM number.
    CPortSetupDlg(PortSettings& settings, const Workspace& workspace, Prompt& prompt,
                  QWidget* parent = nullptr, std::vector<std::string> systemDevices = {});

    // Takes the chosen values into settings and writes "port.ini", and the devices
    // assigned to COM numbers into "comports.ini"; a file that cannot be written is
    // reported, the settings in memory stay changed.
    void accept() override;

  private:
    void onAutoDetect(bool checked);
    // The chosen system device becomes the selected COM number's.
    void onAssign();

    PortSettings& settings_;
    const Workspace& workspace_;
    Prompt& prompt_;
    QComboBox* port_;
    QComboBox* baudRate_;
    QComboBox* dataBits_;
    QComboBox* parity_;
    QComboBox* stopBits_;
    QComboBox* flowControl_;
    QCheckBox* autoDetect_;
    QComboBox* device_;
    QPushButton* assign_;
    ComPortMap map_;
    ComPortMap assigned_; // chosen in this dialog, written on OK
};

} // namespace qv7
