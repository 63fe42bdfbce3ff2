#pragma once
// "Port Setup": which COM port Connect opens, or whether it searches the ports itself.
// The line parameters are shown but fixed by start-up. OK writes "port.ini".

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace qv7 {

class Prompt;
class Workspace;
struct PortSettings;

class CPortSetupDlg : public QDialog {
    Q_OBJECT
  public:
    // settings must outlive the dialog. "Auto detect" changes settings.autoDetect as soon
    // as it is clicked, even if the dialog is then cancelled.
    CPortSetupDlg(PortSettings& settings, const Workspace& workspace, Prompt& prompt,
                  QWidget* parent = nullptr);

    // Takes the chosen values into settings and writes "port.ini"; a file that cannot be
    // written is reported, the settings in memory stay changed.
    void accept() override;

  private:
    void onAutoDetect(bool checked);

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
};

} // namespace qv7
