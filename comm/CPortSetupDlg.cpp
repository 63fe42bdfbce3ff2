#include "comm/CPortSetupDlg.h"

#include "comm/ComPortMap.h"
#include "comm/PortSettings.h"
#include "common/Codepage.h"
#include "common/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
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

constexpr int kBaudRates[] = {300, 600, 1200, 2400, 4800, 9600, 19200};
constexpr int kDataBits[] = {7, 8};

// The lists' texts with the values they stand for, in the order they are listed.
struct Choice {
    const char* text;
    int value;
};
constexpr Choice kParities[] = {{"Odd", 1}, {"Even", 2}, {"None", 0}};
constexpr Choice kStopBits[] = {{"1", 0}, {"1,5", 1}, {"2", 2}};
struct FlowChoice {
    const char* text;
    const char* value;
};
constexpr FlowChoice kFlowControls[] = {
    {"Software(Xon/Xoff)", "S"}, {"Hardware", "H"}, {"None", "N"}};
constexpr int kFlowNone = 2;

QString Text(std::string_view cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

// The device beside each COM number, so that a user on Linux knows which cable is which.
QString PortText(int port, const ComPortMap& map) {
    return QStringLiteral("COM%1  (%2)").arg(port).arg(Text(map.devicePath(port)));
}

void SelectData(QComboBox* box, const QVariant& value) {
    box->setCurrentIndex(box->findData(value));
}

// The value of the selected entry, or keep when nothing is selected.
int SelectedInt(const QComboBox* box, int keep) {
    return box->currentIndex() < 0 ? keep : box->currentData().toInt();
}

} // namespace

CPortSetupDlg::CPortSetupDlg(PortSettings& settings, const Workspace& workspace, Prompt& prompt,
                             QWidget* parent)
    : QDialog(parent), settings_(settings), workspace_(workspace), prompt_(prompt) {
    setWindowTitle(Text(kCaption));
    auto* form = new QFormLayout(this);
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
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(Text(kCancel));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPortSetupDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPortSetupDlg::reject);

    const ComPortMap map = ComPortMap::Load(workspace_);
    for (int port = kFirstComPort; port <= kLastComPort; ++port)
        port_->addItem(PortText(port, map), port);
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
    flowControl_->setCurrentIndex(kFlowNone);

    // Every port the list offers is selected again when the dialog reopens.
    SelectData(port_, settings_.port);
    SelectData(baudRate_, settings_.baudRate);
    SelectData(dataBits_, settings_.dataBits);
    SelectData(parity_, settings_.parity);
    SelectData(stopBits_, settings_.stopBits);
    if (const int flow = flowControl_->findData(Text(settings_.flowControl)); flow >= 0)
        flowControl_->setCurrentIndex(flow);
    autoDetect_->setChecked(settings_.autoDetect);

    // Start-up fixes the line parameters; they are only shown.
    for (QComboBox* fixed : {baudRate_, dataBits_, parity_, stopBits_, flowControl_})
        fixed->setEnabled(false);
    port_->setEnabled(!settings_.autoDetect);
    connect(autoDetect_, &QCheckBox::clicked, this, &CPortSetupDlg::onAutoDetect);
}

void CPortSetupDlg::onAutoDetect(bool checked) {
    settings_.autoDetect = checked;
    port_->setEnabled(!checked);
}

void CPortSetupDlg::accept() {
    settings_.port = SelectedInt(port_, settings_.port);
    settings_.baudRate = SelectedInt(baudRate_, settings_.baudRate);
    settings_.dataBits = SelectedInt(dataBits_, settings_.dataBits);
    settings_.stopBits = SelectedInt(stopBits_, settings_.stopBits);
    settings_.parity = SelectedInt(parity_, settings_.parity);
    if (flowControl_->currentIndex() >= 0)
        settings_.flowControl = flowControl_->currentData().toString().toStdString();
    settings_.autoDetect = autoDetect_->isChecked();
    if (!WritePortSettings(workspace_, settings_))
        prompt_.message(port_texts::kSaveFailed, PromptIcon::Exclamation);
    QDialog::accept();
}

} // namespace qv7
