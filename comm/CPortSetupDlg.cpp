/*
 * The dialog for choosing the COM port and the auto-detect flag, and for assigning system serial
 * devices to COM numbers. The constructor builds the lists and selects the values currently in
 * settings. The line parameters are shown but disabled. "Auto detect" writes into settings as soon
 * as it is clicked. "Assign to port" changes map_ at once for display and records the change in
 * assigned_. OK copies the selections into settings, writes the port settings, and then stores
 * each device assigned in this dialog.
 */
#include "comm/CPortSetupDlg.h"

#include "comm/ComPortMap.h"
#include "comm/PortSettings.h"
#include "comm/SerialDevices.h"
#include "common/Codepage.h"
#include "common/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace qv7 {

namespace {

constexpr char kCaption[] = "Port Setup";
constexpr char kPortLabel[] = "Port";
constexpr char kBaudRateLabel[] = "Baud Rate";
constexpr char kDataBitsLabel[] = "Num Bit";
constexpr char kParityLabel[] = "Parity";
constexpr char kStopBitsLabel[] = "Bit Stop";
constexpr char kFlowControlLabel[] = "Flow Control";
constexpr char kAutoDetect[] = "Auto detect";
constexpr char kCancel[] = "Cancel";
constexpr char kDeviceLabel[] = "Device";
constexpr char kAssign[] = "Assign to port";
constexpr char kNoDevices[] = "(no serial device found)";
constexpr char kPresentMark[] = " - present";
constexpr char kComPortsSaveFailed[] = "Error : fail saving the devices of the COM ports.";

// Only these rates are listed, so a stored rate outside them leaves the list without a selection.
constexpr int kBaudRates[] = {300, 600, 1200, 2400, 4800, 9600, 19200};
constexpr int kDataBits[] = {7, 8};

// The lists' texts with the values they stand for, in the order they are listed.
struct Choice {
    const char* text;
    int value;
};
constexpr Choice kParities[] = {{"Odd", 1}, {"Even", 2}, {"None", 0}};
// The value stored for each text; the order here is the order shown.
constexpr Choice kStopBits[] = {{"1", 0}, {"1,5", 1}, {"2", 2}};
struct FlowChoice {
    const char* text;
    const char* value;
};
constexpr FlowChoice kFlowControls[] = {
    {"Software(Xon/Xoff)", "S"}, {"Hardware", "H"}, {"None", "N"}};
// Index of "None" in kFlowControls, the default when the stored flow control is not found.
constexpr int kFlowNone = 2;

// The texts are held as CP1252 and converted to UTF-8 for Qt.
QString Text(std::string_view cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

// The device beside each COM number, so that a user on Linux knows which cable is which,
// and whether that device is there at all.
QString PortText(int port, const ComPortMap& map) {
    const std::string device = map.devicePath(port);
    // For example port 3 mapped to "/dev/ttyUSB0" reads "COM3  (/dev/ttyUSB0)", with " - present"
    // added when that device exists now.
    QString text = QStringLiteral("COM%1  (%2)").arg(port).arg(Text(device));
    if (SerialDeviceExists(device))
        text += Text(kPresentMark);
    return text;
}

void SelectData(QComboBox* box, const QVariant& value) {
    // findData gives -1 for a value not in the list, and index -1 clears the selection.
    box->setCurrentIndex(box->findData(value));
}

// The value of the selected entry, or keep when nothing is selected.
int SelectedInt(const QComboBox* box, int keep) {
    // With no selection, accept keeps the old setting rather than writing 0.
    return box->currentIndex() < 0 ? keep : box->currentData().toInt();
}

} // namespace

CPortSetupDlg::CPortSetupDlg(PortSettings& settings, const Workspace& workspace, Prompt& prompt,
                             QWidget* parent, std::vector<std::string> systemDevices)
    : QDialog(parent), settings_(settings), workspace_(workspace), prompt_(prompt),
      map_(ComPortMap::Load(workspace)) {
    setWindowTitle(Text(kCaption));
    auto* form = new QFormLayout(this);
    // Each list gets an object name and its own labelled form row.
    auto list = [this, form](const char* label, const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        form->addRow(Text(label), box);
        return box;
    };
    port_ = list(kPortLabel, "port");
    baudRate_ = list(kBaudRateLabel, "baudRate");
    dataBits_ = list(kDataBitsLabel, "dataBits");
    parity_ = list(kParityLabel, "parity");
    stopBits_ = list(kStopBitsLabel, "stopBits");
    flowControl_ = list(kFlowControlLabel, "flowControl");
    autoDetect_ = new QCheckBox(Text(kAutoDetect), this);
    autoDetect_->setObjectName(QStringLiteral("autoDetect"));
    form->addRow(autoDetect_);
    device_ = new QComboBox(this);
    device_->setObjectName(QStringLiteral("device"));
    device_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    device_->setMinimumContentsLength(16);
    // Each device path is both the text and the data of its entry.
    for (const auto& path : systemDevices)
        device_->addItem(QString::fromStdString(path), QString::fromStdString(path));
    if (systemDevices.empty())
        device_->addItem(Text(kNoDevices));
    assign_ = new QPushButton(Text(kAssign), this);
    assign_->setObjectName(QStringLiteral("assignDevice"));
    // Assigning needs a real device and a fixed port choice, not auto detection.
    assign_->setEnabled(!systemDevices.empty() && !settings_.autoDetect);
    device_->setEnabled(!systemDevices.empty());
    auto* deviceRow = new QHBoxLayout;
    deviceRow->addWidget(device_, 1);
    deviceRow->addWidget(assign_);
    form->addRow(Text(kDeviceLabel), deviceRow);
    connect(assign_, &QPushButton::clicked, this, &CPortSetupDlg::onAssign);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(Text(kCancel));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPortSetupDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPortSetupDlg::reject);

    // The port number is each entry's data, which is what SelectData and SelectedInt compare.
    for (int port = kFirstComPort; port <= kLastComPort; ++port)
        port_->addItem(PortText(port, map_), port);
    for (int rate : kBaudRates)
        baudRate_->addItem(QString::number(rate), rate);
    for (int bits : kDataBits)
        dataBits_->addItem(QString::number(bits), bits);
    for (const Choice& c : kParities)
        parity_->addItem(Text(c.text), c.value);
    for (const Choice& c : kStopBits)
        stopBits_->addItem(Text(c.text), c.value);
    for (const FlowChoice& c : kFlowControls)
        flowControl_->addItem(Text(c.text), QString::fromLatin1(c.value));
    // Set before the stored value is applied, so an unknown stored flow control stays at "None".
    flowControl_->setCurrentIndex(kFlowNone);

    // Every port the list offers is selected again when the dialog reopens.
    SelectData(port_, settings_.port);
    SelectData(baudRate_, settings_.baudRate);
    SelectData(dataBits_, settings_.dataBits);
    SelectData(parity_, settings_.parity);
    SelectData(stopBits_, settings_.stopBits);
    // Flow control is compared as text, not as a number like the other lists.
    if (const int flow = flowControl_->findData(Text(settings_.flowControl)); flow >= 0)
        flowControl_->setCurrentIndex(flow);
    autoDetect_->setChecked(settings_.autoDetect);

    // Start-up fixes the line parameters; they are only shown.
    for (QComboBox* fixed : {baudRate_, dataBits_, parity_, stopBits_, flowControl_})
        fixed->setEnabled(false);
    // With auto detection there is no port to choose.
    port_->setEnabled(!settings_.autoDetect);
    connect(autoDetect_, &QCheckBox::clicked, this, &CPortSetupDlg::onAutoDetect);
}

void CPortSetupDlg::onAutoDetect(bool checked) {
    settings_.autoDetect = checked;
    port_->setEnabled(!checked);
    // The device's data check keeps the button disabled while the placeholder is shown.
    assign_->setEnabled(!checked && device_->currentData().isValid());
}

void CPortSetupDlg::onAssign() {
    // Nothing selected gives 0; no assignment is made without a selected port and a real device.
    const int port = SelectedInt(port_, 0);
    const QVariant device = device_->currentData();
    if (port < kFirstComPort || !device.isValid())
        return;
    const std::string path = device.toString().toStdString();
    // map_ drives the labels in this dialog; assigned_ holds only what this dialog changed, which
    // accept writes.
    map_.set(port, path);
    assigned_.set(port, path);
    // Only the selected port's text is refreshed, to show the new device and whether it is
    // present.
    port_->setItemText(port_->currentIndex(), PortText(port, map_));
}

void CPortSetupDlg::accept() {
    // Each list's selection, or the old value when none is selected.
    settings_.port = SelectedInt(port_, settings_.port);
    settings_.baudRate = SelectedInt(baudRate_, settings_.baudRate);
    settings_.dataBits = SelectedInt(dataBits_, settings_.dataBits);
    settings_.stopBits = SelectedInt(stopBits_, settings_.stopBits);
    settings_.parity = SelectedInt(parity_, settings_.parity);
    if (flowControl_->currentIndex() >= 0)
        settings_.flowControl = flowControl_->currentData().toString().toStdString();
    settings_.autoDetect = autoDetect_->isChecked();
    // A failed write is reported, but the device assignments are still stored.
    if (!WritePortSettings(workspace_, settings_))
        prompt_.message(port_texts::kSaveFailed, PromptIcon::Exclamation);
    bool stored = true;
    for (int port = kFirstComPort; port <= kLastComPort; ++port)
        if (assigned_.isConfigured(port))
            stored = StoreComPort(workspace_, port, assigned_.devicePath(port)) && stored;
    if (!stored)
        prompt_.message(kComPortsSaveFailed, PromptIcon::Exclamation);
    // The dialog closes even when a save failed.
    QDialog::accept();
}

} // namespace qv7
