/*
 * Routes the link's download events: the ring dump is offered each page, end and interruption
 * first, and the normal download gets one only when the ring dump declines it.
 */
#include "app/DownloadRouter.h"

#include "app/AppState.h"
#include "storage/ContinuousDump.h"
#include "storage/NormalDownload.h"

namespace qv7 {

DumpFileIdentity ConnectedIdentity(const AppState& app) {
    DumpFileIdentity identity;
    // With no instrument object the model type falls back to kKindKX420; the other fields come
    // from the current block and the app's location.
    identity.modelType = app.instrument ? app.instrument->GetKind() : kKindKX420;
    identity.model = app.currentBlock.model;
    identity.serialNumber = app.currentBlock.serialNumber;
    identity.userCode = app.currentBlock.userCode;
    identity.location = app.location;
    return identity;
}

void DownloadRouter::linkDownloadRequested(bool continuousMemory) {
    // The normal download declines a ring memory; the ring dump starts from here.
    if (normal_.onDownloadRequested(continuousMemory) || !continuousMemory)
        return;
    ring_.start(ConnectedIdentity(app_));
}

void DownloadRouter::linkRingStatusRead() {
    ring_.onRingStatusRead();
}

void DownloadRouter::linkMemoryPage(int commandNumber, const std::string& page) {
    if (!ring_.onMemoryPage(commandNumber, page))
        normal_.onMemoryPage(commandNumber, page);
}

void DownloadRouter::linkDumpEnded() {
    if (!ring_.onDumpEnded())
        normal_.onDumpEnded();
}

void DownloadRouter::linkDumpInterrupted() {
    if (!ring_.onDumpInterrupted())
        normal_.onDumpInterrupted();
}

} // namespace qv7
