/*
 * A live-reading window with a heading, a readout and high/low alarm lamps per channel, plus a
 * scrolling chart, the alarm history, storing to file, battery lamps and a close button. The
 * reading and its state live in live_, which calls this dialog back as its listener.
 * liveReplyShown updates the readouts, chart, lamps and history from each reply, and the first
 * reply also sets up the chart lines and headings. startReading resets the widgets and shows the
 * window, keeping the history and storing choice when the window was already visible. closeWindow
 * hands the file choices to live_.close and hides the window; linkChanged_, when set, is called
 * after starting, closing and each alarm reset.
 */
#include "config/CReadCHDlg.h"

#include "comm/CMLInstrument.h"
#include "comm/ConnectedInstrument.h"
#include "common/Codepage.h"
#include "common/Format.h"
#include "common/QtText.h"
#include "config/CDigiDisplay.h"
#include "config/CLed.h"
#include "config/CLineChartCtrl.h"
#include "config/LiveTexts.h"
#include "config/ReadoutText.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv7 {

namespace {
// Indexed by channel number, so build can make at most three channel columns.
const QColor kChannelColours[] = {QColor(255, 0, 0), QColor(0, 255, 255), QColor(255, 0, 255)};
// The activity lamps flash this long at each reading, the writing lamp at each line stored.
constexpr int kActivityFlashMs = 500;
constexpr int kWritingFlashMs = 200;

// Chooses the row of live_texts::kAlarmGroups: 2 for KX410, 1 for KX430 and KX440, and 0 for any
// other kind.
int TextGroup(int kind) {
    if (kind == kKindKX410)
        return 2;
    return kind == kKindKX430 || kind == kKindKX440 ? 1 : 0;
}

QString Heading(const char* format, char unit) {
    // The single unit character is turned into a C string and passed with the degree sign to the
    // heading format.
    return ToQString(FormatText(format, kDegreeSign, std::string(1, unit).c_str()));
}
} // namespace

CReadCHDlg::CReadCHDlg(InstrumentLink& link, ConnectedInstrument& instrument,
                       const Workspace& workspace, Prompt& prompt, QWidget* parent)
    : CReadCHDlg(2, link, instrument, workspace, prompt, parent) {}

CReadCHDlg::CReadCHDlg(int channels, InstrumentLink& link, ConnectedInstrument& instrument,
                       const Workspace& workspace, Prompt& prompt, QWidget* parent)
    : QDialog(parent), live_(link, instrument, workspace, prompt), prompt_(prompt),
      chooseFile_([this](const QString& name, const QString& filter) {
          // Every record and history file choice passes through chooseFile_, which here opens a
          // save-file dialog on this window; an empty result means cancelled.
          return QFileDialog::getSaveFileName(this, {}, name, filter);
      }) {
    setWindowTitle(live_texts::kWindowTitle);
    live_.setListener(this);
    build(channels);
}

CReadCHDlg::~CReadCHDlg() {
    // The listener is cleared so live_, a member destroyed after this body runs, cannot call back
    // into the dying dialog.
    live_.setListener(nullptr);
}

void CReadCHDlg::build(int channels) {
    auto* top = new QVBoxLayout(this);
    auto* channelRow = new QHBoxLayout;
    // Row 0 of each channel is its high alarm and row 1 its low. leds_ and resets_ are indexed by
    // these alarm ids; slots for channels not built are not filled here, so later loops test each
    // slot.
    const int alarmIds[3][2] = {{kAlarmChannel1High, kAlarmChannel1Low},
                                {kAlarmChannel2High, kAlarmChannel2Low},
                                {kAlarmChannel3High, kAlarmChannel3Low}};
    for (int c = 0; c < channels; ++c) {
        auto* column = new QVBoxLayout;
        auto* heading = new QLabel(this);
        auto* readout = new CDigiDisplay(this);
        readout->setColour(kChannelColours[c]);
        auto* group = new QGroupBox(this);
        // The object name lets startReading find this box again to give it the title for the kind.
        group->setObjectName(QString("alarmGroup%1").arg(c));
        auto* grid = new QGridLayout(group);
        for (int row = 0; row < 2; ++row) {
            const int alarm = alarmIds[c][row];
            leds_[alarm] = new CLed(Qt::red, group);
            resets_[alarm] = new QPushButton(live_texts::kReset, group);
            grid->addWidget(leds_[alarm], row, 0);
            grid->addWidget(
                new QLabel(row == 0 ? live_texts::kHighThreshold : live_texts::kLowThreshold,
                           group),
                row, 1);
            grid->addWidget(resets_[alarm], row, 2);
            // After a reset, the link observer is told first, then the lamps and history are
            // refreshed from live_.
            connect(resets_[alarm], &QPushButton::clicked, this, [this, alarm] {
                live_.resetAlarm(static_cast<LiveAlarm>(alarm));
                if (linkChanged_)
                    linkChanged_();
                showAlarms();
                refreshHistory();
            });
        }
        column->addWidget(heading);
        column->addWidget(readout);
        column->addWidget(group);
        channelRow->addLayout(column);
        headings_.push_back(heading);
        readouts_.push_back(readout);
    }
    top->addLayout(channelRow);

    // The chart's point count is fixed by the channel count of the window, not by the kind
    // reported later.
    chart_ = new CLineChartCtrl(
        channels == 3 ? LiveReading::kThreeChannelPoints : LiveReading::kTwoChannelPoints, this);
    top->addWidget(chart_, 1);

    auto* lower = new QHBoxLayout;
    auto* historyBox = new QGroupBox(live_texts::kAlarmHistory, this);
    auto* historyLayout = new QVBoxLayout(historyBox);
    history_ = new QListWidget(historyBox);
    clearHist_ = new QPushButton(live_texts::kClearHist, historyBox);
    saveHist_ = new QPushButton(live_texts::kSaveHist, historyBox);
    auto* historyButtons = new QHBoxLayout;
    historyButtons->addWidget(clearHist_);
    historyButtons->addWidget(saveHist_);
    historyLayout->addWidget(history_);
    historyLayout->addLayout(historyButtons);
    connect(clearHist_, &QPushButton::clicked, this, [this] {
        live_.clearHistory();
        refreshHistory();
    });
    connect(saveHist_, &QPushButton::clicked, this, &CReadCHDlg::saveHistory);
    lower->addWidget(historyBox, 1);

    auto* side = new QVBoxLayout;
    auto* storeBox = new QGroupBox(live_texts::kStoreDataOnFile, this);
    auto* storeLayout = new QHBoxLayout(storeBox);
    storing_ = new QCheckBox(live_texts::kEnableStoring, storeBox);
    writing_ = new QLabel(live_texts::kWriting, storeBox);
    writingLed_ = new CLed(Qt::green, storeBox);
    storeLayout->addWidget(storing_);
    storeLayout->addWidget(writing_);
    storeLayout->addWidget(writingLed_);
    // The handler uses clicked, not toggled, so the setChecked calls in startReading,
    // storingToggled and closeWindow do not re-enter storingToggled.
    connect(storing_, &QCheckBox::clicked, this, &CReadCHDlg::storingToggled);
    side->addWidget(storeBox);

    auto* batteryBox = new QGroupBox(live_texts::kBatteryLevel, this);
    auto* batteryLayout = new QGridLayout(batteryBox);
    normalBattery_ = new CLed(Qt::green, batteryBox);
    // The low-battery lamp shares leds_ with the channel alarms so showAlarms handles it in the
    // same loop; normalBattery_ is lit as its inverse.
    leds_[kAlarmBattery] = new CLed(Qt::red, batteryBox);
    batteryLayout->addWidget(normalBattery_, 0, 0);
    batteryLayout->addWidget(new QLabel(live_texts::kNormal, batteryBox), 0, 1);
    batteryLayout->addWidget(leds_[kAlarmBattery], 1, 0);
    batteryLayout->addWidget(new QLabel(live_texts::kLow, batteryBox), 1, 1);
    side->addWidget(batteryBox);

    auto* closeRow = new QHBoxLayout;
    activity_ = new CLed(Qt::yellow, this);
    auto* close = new QPushButton(live_texts::kClose, this);
    connect(close, &QPushButton::clicked, this, &CReadCHDlg::closeWindow);
    closeRow->addWidget(activity_);
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    status_->setStyleSheet(QStringLiteral("color: red"));
    closeRow->addWidget(status_, 1);
    closeRow->addWidget(close);
    side->addLayout(closeRow);
    lower->addLayout(side);
    top->addLayout(lower);
}

void CReadCHDlg::startReading() {
    // This is decided before show(). A window already on screen restarts without clearing the
    // history or the storing choice, while a hidden one starts fresh.
    const bool fresh = !isVisible();
    live_.start(fresh);
    const int group = TextGroup(live_.kind());
    for (std::size_t c = 0; c < headings_.size(); ++c) {
        // Headings stay hidden until setUpChart fills them from the first reply, which carries
        // each channel's unit.
        headings_[c]->setVisible(false);
        readouts_[c]->setText({});
        if (auto* box = findChild<QGroupBox*>(QString("alarmGroup%1").arg(c)))
            box->setTitle(live_texts::kAlarmGroups[group][c]);
    }
    // Every lamp goes dark and every reset button is disabled until showAlarms reads the state
    // after a reply.
    for (std::size_t a = 0; a < leds_.size(); ++a) {
        if (leds_[a])
            leds_[a]->setLit(false);
        if (resets_[a])
            resets_[a]->setEnabled(false);
    }
    normalBattery_->setLit(true);
    chart_->clear();
    status_->clear();
    if (fresh) {
        storing_->setChecked(false);
        storing_->setEnabled(true);
        clearHist_->setEnabled(true);
        saveHist_->setEnabled(true);
        history_->setEnabled(true);
        writing_->setEnabled(false);
        refreshHistory();
    }
    show();
    raise();
    if (linkChanged_)
        linkChanged_();
}

// Runs on the first reply of a start. Each displayed channel gets a chart line on the temperature
// or humidity range that points at live_'s plotted deque, and each channel gets a heading chosen
// by kind and position.
void CReadCHDlg::setUpChart(const LiveReply& reply) {
    const int kind = live_.kind();
    std::vector<CLineChartCtrl::Line> lines;
    // The loop is bounded by both the reply and the built columns, so extra channels in a reply
    // are ignored.
    for (std::size_t c = 0; c < reply.channels.size() && c < readouts_.size(); ++c) {
        const bool temperature = IsTemperatureChannel(kind, int(c));
        if (reply.channels[c].displayed)
            lines.push_back({kChannelColours[c],
                             temperature ? kTemperaturePlotTop : kHumidityPlotTop,
                             &live_.plotted(int(c))});
        const char unit = reply.channels[c].unit;
        QString heading;
        if (kind == kKindKX410)
            heading = c == 0   ? Heading(live_texts::kHeadingInternal, unit)
                      : c == 1 ? QString(live_texts::kHeadingHumidity)
                               : Heading(live_texts::kHeadingExternal, unit);
        else if (kind == kKindKX430 || kind == kKindKX440)
            heading =
                Heading(c == 0 ? live_texts::kHeadingInternal : live_texts::kHeadingExternal, unit);
        else
            heading = c == 0 ? Heading(live_texts::kHeadingTemperature, unit)
                             : QString(live_texts::kHeadingHumidity);
        headings_[c]->setText(heading);
        headings_[c]->setVisible(true);
    }
    chart_->setLines(std::move(lines));
    // The temperature axis follows channel 0's unit; an empty reply gives the Fahrenheit labels.
    const bool celsius = !reply.channels.empty() && reply.channels[0].unit == kCelsiusUnit;
    const QString top = celsius ? live_texts::kAxisCelsiusTop : live_texts::kAxisFahrenheitTop;
    const QString bottom =
        celsius ? live_texts::kAxisCelsiusBottom : live_texts::kAxisFahrenheitBottom;
    // For KX430 and KX440 both axes carry the temperature labels; the other kinds put humidity on
    // the right.
    const bool humiditySecond = kind != kKindKX430 && kind != kKindKX440;
    chart_->setLabels(top, bottom, humiditySecond ? live_texts::kAxisHumidityTop : top,
                      humiditySecond ? live_texts::kAxisHumidityBottom : bottom);
}

void CReadCHDlg::liveReplyShown(const LiveUpdate& update) {
    // The lamp flashes at every reply, whether or not anything is stored.
    activity_->flash(kActivityFlashMs);
    if (update.firstReply)
        setUpChart(update.reply);
    for (std::size_t c = 0; c < readouts_.size() && c < update.readouts.size(); ++c)
        readouts_[c]->setText(ToQString(update.readouts[c]));
    // A repaint is needed every time, because the chart reads live_'s deques directly and setLines
    // ran only on the first reply.
    chart_->update();
    showAlarms();
    // The history list is rebuilt only when this reply logged lines.
    if (!update.logged.empty())
        refreshHistory();
    if (update.recorded)
        writingLed_->flash(kWritingFlashMs);
}

void CReadCHDlg::liveStalled() {
    // The readouts would otherwise go on showing the last reading as if it were current.
    status_->setText(live_texts::kReadingStopped);
}

QString CReadCHDlg::statusText() const {
    return status_->text();
}

void CReadCHDlg::showAlarms() {
    for (int a = 0; a < kLiveAlarmCount; ++a) {
        const auto alarm = static_cast<LiveAlarm>(a);
        if (leds_[a])
            leds_[a]->setLit(live_.lit(alarm));
        if (resets_[a])
            resets_[a]->setEnabled(live_.resetEnabled(alarm));
    }
    normalBattery_->setLit(!live_.lit(kAlarmBattery));
}

// The list is rebuilt in full from live_.history each time, then scrolled to the newest line.
void CReadCHDlg::refreshHistory() {
    history_->clear();
    for (const std::string& line : live_.history())
        history_->addItem(ToQString(line));
    history_->scrollToBottom();
}

void CReadCHDlg::storingToggled(bool on) {
    if (on) {
        writing_->setEnabled(true);
        // The Writing label is enabled first, then rolled back along with the checkbox if live_
        // refuses to start storing.
        if (!live_.enableStoring()) {
            storing_->setChecked(false);
            writing_->setEnabled(false);
        }
        return;
    }
    writing_->setEnabled(false);
    // The lambda lets live_ open the record-file dialog only if it needs one when storing stops.
    live_.disableStoring([this] { return chooseRecordFile(); });
}

std::optional<std::string> CReadCHDlg::chooseRecordFile() {
    // Both the record and history filters are offered, joined by ";;" as QFileDialog expects.
    const QString path =
        chooseFile_(live_texts::kRecordDefaultName,
                    QString("%1;;%2").arg(live_texts::kRecordFilter, live_texts::kHistoryFilter));
    if (path.isEmpty())
        return std::nullopt;
    // toStdString gives the path in UTF-8.
    return path.toStdString();
}

std::optional<std::string> CReadCHDlg::chooseHistoryFile() {
    const QString path = chooseFile_(live_texts::kHistoryDefaultName, live_texts::kHistoryFilter);
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

void CReadCHDlg::saveHistory() {
    if (const auto path = chooseHistoryFile())
        live_.saveHistory(*path);
}

void CReadCHDlg::closeWindow() {
    // This guards against re-entry: the file dialogs opened inside live_.close run their own event
    // loop, during which another close request can arrive.
    if (closing_)
        return;
    closing_ = true;
    live_.close([this] { return chooseRecordFile(); }, [this] { return chooseHistoryFile(); });
    // setChecked does not emit clicked, so storingToggled does not run again after live_.close.
    storing_->setChecked(false);
    refreshHistory();
    chart_->clear();
    hide();
    closing_ = false;
    if (linkChanged_)
        linkChanged_();
}

void CReadCHDlg::closeEvent(QCloseEvent* event) {
    closeWindow();
    // closeWindow has already hidden the window; accepting the event lets the close go ahead.
    event->accept();
}

void CReadCHDlg::reject() {
    // Escape and other rejections go through closeWindow instead of QDialog::reject, so the dialog
    // is only hidden and no result is set.
    closeWindow();
}

QString CReadCHDlg::readoutText(int channel) const {
    // at() throws std::out_of_range for a channel the window did not build.
    return readouts_.at(std::size_t(channel))->text();
}

bool CReadCHDlg::ledLit(LiveAlarm alarm) const {
    // Returns false for alarm slots that have no lamp.
    return leds_[alarm] && leds_[alarm]->isLit();
}

QStringList CReadCHDlg::historyLines() const {
    QStringList lines;
    for (int i = 0; i < history_->count(); ++i)
        lines << history_->item(i)->text();
    return lines;
}

// This is the same window with three channel columns and the three-channel chart length.
CReadCH_ND_Dlg::CReadCH_ND_Dlg(InstrumentLink& link, ConnectedInstrument& instrument,
                               const Workspace& workspace, Prompt& prompt, QWidget* parent)
    : CReadCHDlg(3, link, instrument, workspace, prompt, parent) {}

} // namespace qv7
