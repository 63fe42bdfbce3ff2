// The main window's link side: the serial layer's lines and faults, connecting and
// disconnecting, the link's listener (progress, information and setup windows), and the
// wiring of the normal and ring-memory downloads to their status window and completion.

#include "app/CMainFrame.h"

#include "analysis/AppState.h"
#include "analysis/DownloadCompletion.h"
#include "analysis/OpenDocument.h"
#include "app/CQuorvana7View.h"
#include "app/CommandSets.h"
#include "app/DocumentPresenter.h"
#include "comm/CInstrInfoDlg.h"
#include "comm/CLowBattWarningDlg.h"
#include "comm/CWaitGetStatusDlg.h"
#include "comm/ComPortMap.h"
#include "comm/InstrumentConnector.h"
#include "comm/InstrumentInfo.h"
#include "comm/LinkTexts.h"
#include "comm/PortOpenFailure.h"
#include "comm/SerialLinkPort.h"
#include "common/AppTexts.h"
#include "common/Prompt.h"
#include "common/QtText.h"
#include "config/CSetupPropSheet.h"
#include "config/LinkControllers.h"
#include "storage/CContMemDumpStatusInfoDlg.h"
#include "storage/CDownloadStatusDlg.h"
#include "storage/ContinuousDump.h"
#include "storage/DataFile.h"
#include "storage/DownloadRouter.h"
#include "storage/NormalDownload.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <thread>

namespace qv7 {

namespace {

InstrumentLink::TimePoint Now() {
    return InstrumentLink::Clock::now();
}

// The presence probe's pauses: the wait cursor shows, the window keeps painting.
void ProbeWaitWithCursor(std::chrono::milliseconds pause) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::this_thread::sleep_for(pause);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
}

} // namespace

void CMainFrame::buildLink() {
    linkPort_ = std::make_unique<SerialLinkPort>(view_->serialPort());
    link_ = std::make_unique<InstrumentLink>(app_, prompt_, *linkPort_,
                                             static_cast<LinkListener&>(*this));
    controllers_ = std::make_unique<LinkControllers>(*link_, app_.workspace, app_, prompt_);

    linkTimer_ = new QTimer(this);
    linkTimer_->setSingleShot(true);
    connect(linkTimer_, &QTimer::timeout, this, &CMainFrame::runLink);

    normal_ = std::make_unique<NormalDownload>(*link_, prompt_);
    normal_->onStatusShow = [this] { showDownloadStatus(false); };
    normal_->onStatusUpdate = [this](bool restartTimer) {
        if (restartTimer && downloadStatus_)
            downloadStatus_->restartTimer();
        if (isMinimized())
            setWindowTitle(ToQString(normal_->progressTitle()));
    };
    normal_->onStatusClose = [this] {
        if (downloadStatus_)
            downloadStatus_->finish();
        refreshTitle();
    };
    normal_->onFinished = [this](const DownloadOutcome& outcome) { downloadFinished(outcome); };

    ring_ = std::make_unique<ContinuousDump>(*link_, app_.workspace, app_, prompt_);
    ring_->onChoose = [this](const RingChoiceView& view) -> std::optional<int> {
        const std::optional<int> choice = CContMemDumpStatusInfoDlg::Ask(view, this);
        // The logger may have gone while the window was read; a dump begun now would wait
        // for ever on a closed link.
        if (!link_->isConnected())
            return std::nullopt;
        return choice;
    };
    ring_->onRegisterInstrument = [this](const DumpFileIdentity&) {
        virtualMemory_->instrumentManager(true);
    };
    // "OK to archive old data": the stored data go into an archive before the dump is
    // stored.
    ring_->onArchiveStoredData = [this] {
        return archives_->archiveInstrument(app_.currentBlock.serialNumber);
    };
    ring_->onStatusShow = [this] { showDownloadStatus(true); };
    ring_->onStatusUpdate = [this](bool restartTimer) {
        if (restartTimer && downloadStatus_)
            downloadStatus_->restartTimer();
    };
    ring_->onStatusClose = normal_->onStatusClose;
    ring_->onFinished = [this](const RingDumpOutcome& outcome) { ringDumpFinished(outcome); };
    downloads_ = std::make_unique<DownloadRouter>(*link_, app_, *normal_, *ring_);
}

void CMainFrame::onSerialLine(QByteArray line) {
    replyText_ = line.toStdString();
    link_->onReply(replyText_, Now());
    afterLink();
}

void CMainFrame::onSerialFormatError() {
    prompt_.message(texts::kWrongMessageFormat, PromptIcon::Exclamation);
}

void CMainFrame::onSerialDisconnected() {
    // The device went away under the open port (a cable pulled, an adapter unplugged):
    // the link is closed so that Connect works again once the logger is back.
    if (!link_->isConnected())
        return;
    disconnectInstrument();
    setConnectionStatus(texts::kStatusConnectionFailure);
    prompt_.message(texts::kNotResponding, PromptIcon::Stop);
}

void CMainFrame::runLink() {
    // A reply line that the serial thread has already handed over is taken before the
    // link looks at its deadline: on a busy machine the timer can come before the queued
    // line, and a reply that arrived in time would be taken for a time-out.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    link_->advance(Now());
    afterLink();
}

void CMainFrame::afterLink() {
    state_.connected = link_->isConnected();
    state_.recording = link_->isRecording();
    state_.busy = link_->isBusy();
    state_.live = link_->isLive();
    state_.infoSeen = link_->infoSeen();
    recordingPane_->setVisible(state_.connected && state_.recording);
    if (const auto wake = link_->nextWakeUp()) {
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(*wake - Now());
        linkTimer_->start(static_cast<int>(std::max<long long>(0, wait.count())));
    } else {
        linkTimer_->stop();
    }
    if (state_.connected && !titleTimer_->isActive())
        titleTimer_->start();
    else if (!state_.connected)
        titleTimer_->stop();
    updateCommandStates();
}

void CMainFrame::connectInstrument() {
    app_.instrument.reset();
    CSerialMFC& serial = view_->serialPort();
    const auto opener = [this, &serial](const std::string& device) {
        return serial.Open(device, this, 0, 2048, 2048);
    };
    // Opening a port and waiting for the logger's answer takes a moment on every port tried;
    // the user sees which one and that the program is at work.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto trying = [this](int port, const std::string& device) {
        setConnectionStatus(ConnectingText(port, device));
        connectionPane_->repaint();
    };
    const ConnectResult result = ConnectInstrument(
        serial, opener, app_.portSettings, ComPortMap::Load(app_.workspace), prompt_,
        [this](std::chrono::milliseconds pause) {
            ProbeWaitWithCursor(link_->pace().probePause(pause));
        },
        trying);
    QApplication::restoreOverrideCursor();
    if (!result.connected) {
        setConnectionStatus(result.statusText);
        afterLink();
        return;
    }
    link_->connected(result.port, Now());
    afterLink();
}

void CMainFrame::disconnectInstrument() {
    link_->disconnect();
    view_->serialPort().Close();
    setConnectionStatus(texts::kStatusDisconnected);
    // The title shows the instrument of the data still open, or nothing.
    if (!openDoc_->isOpen())
        setTitleInstrument(std::nullopt);
    refreshTitle();
    afterLink();
}

void CMainFrame::openSetupSheet() {
    const int kind = app_.instrument ? app_.instrument->GetKind() : kKindKX420;
    CSetupPropSheet sheet(app_.currentBlock, app_.newBlock, kind, *this, this);
    if (sheet.exec() == QDialog::Accepted && link_->isConnected()) {
        link_->writeSetup();
        afterLink();
    }
}

void CMainFrame::closeInstrumentInfo() {
    const auto showLowBattery = [this] {
        CLowBattWarningDlg warning(this);
        warning.exec();
    };
    if (CloseInstrumentInfo(app_.workspace, app_.currentBlock, prompt_, showLowBattery) ==
        InfoCloseAction::OpenInstrumentManager)
        virtualMemory_->instrumentManager(true);
}

void CMainFrame::linkTitleChanged() {
    if (app_.instrument)
        setTitleInstrument(TitleInstrument{app_.currentBlock.model, app_.currentBlock.serialNumber,
                                           app_.currentBlock.userCode, app_.location,
                                           app_.compliant || !IsSealableLocation(app_.location)});
    refreshTitle();
}

void CMainFrame::startDownload() {
    normal_->start(ConnectedIdentity(app_), DumpFilePath(app_.workspace, link_->connectedPort()));
    afterLink();
}

void CMainFrame::downloadFinished(const DownloadOutcome& outcome) {
    const CompletedDownload done = CompleteNormalDownload(app_, outcome, prompt_);
    if (!done.loaded)
        return;
    openDoc_->adoptDownload(true);
    presenter_->refresh();
    linkTitleChanged();
    // Chosen at "Dump finished": the file dialog opens once the reply that ended the
    // download is handled, as File > Save as.
    if (outcome.saveAsRequested)
        QTimer::singleShot(0, this, [this] { onCommand(ID_FILE_SAVE_AS); });
}

void CMainFrame::showDownloadStatus(bool continuousMemory) {
    if (!downloadStatus_) {
        downloadStatus_ = new CDownloadStatusDlg(
            [this] {
                if (!ring_->stop())
                    normal_->stop();
                afterLink();
            },
            this);
        downloadStatus_->setCounterSource([this] {
            if (ring_->isDumping())
                return CDownloadStatusDlg::Counters{std::to_string(ring_->pageCount()),
                                                    ring_->recordsText()};
            return CDownloadStatusDlg::Counters{std::to_string(normal_->reportCount()),
                                                std::to_string(normal_->sampleCount())};
        });
    }
    downloadStatus_->start(continuousMemory);
}

void CMainFrame::ringDumpFinished(const RingDumpOutcome& outcome) {
    const CompletedRingDump done = CompleteRingDump(app_, outcome, openDoc_->overruns(), prompt_);
    if (!done.loaded)
        return;
    openDoc_->adoptDownload(false);
    presenter_->refresh();
    linkTitleChanged();
    if (done.overrunEvents)
        virtualMemory_->showOverrunSummary();
    // Past the size limit the history takes no further dump until it is archived.
    if (done.archiveNeeded)
        archives_->archiveInstrument(app_.currentBlock.serialNumber);
}

void CMainFrame::linkIdentified() {
    setConnectionStatus(ConnectedStatusText(link_->connectedPort(), app_.portSettings.baudRate,
                                            app_.portSettings.stopBits));
}

void CMainFrame::linkShowInstrumentInfo() {
    if (!info_)
        info_ = new CInstrInfoDlg([this] { closeInstrumentInfo(); }, this);
    info_->setIdentity(IdentityOf(app_.currentBlock));
    info_->show();
    info_->raise();
    link_->setInfoSeen(true);
}

void CMainFrame::linkProgressShow(const std::string& text) {
    if (!wait_)
        wait_ = new CWaitGetStatusDlg(
            prompt_, [this] { link_->cancelProgress(); }, this);
    wait_->start(text);
}

void CMainFrame::linkProgressFinish() {
    if (wait_)
        wait_->finish();
}

void CMainFrame::linkProgressClose() {
    if (wait_) {
        wait_->stopTimer();
        wait_->hide();
    }
}

void CMainFrame::linkSetupReadComplete() {
    // The sheet is modal: it opens once the reply that completed the read is handled.
    QTimer::singleShot(0, this, &CMainFrame::openSetupSheet);
}

bool CMainFrame::isRecording() const {
    return link_->isRecording();
}

bool CMainFrame::queueCommand(std::unique_ptr<CMLCommand> command) {
    const bool queued = link_->queueCommand(std::move(command));
    afterLink();
    return queued;
}

void CMainFrame::startClearMemory() {
    link_->clearMemory();
    afterLink();
}

} // namespace qv7
