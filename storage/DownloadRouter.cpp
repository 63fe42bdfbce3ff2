/*
 * Routes each link event to one of two downloads. On a download request the normal download is
 * asked first, and the ring dump starts only when it declined and the memory is continuous. Page,
 * end and interrupt events go to the ring dump first and reach the normal download only when the
 * ring dump does not take them. The router holds references to the link, the instrument and both
 * downloads, so they must outlive it; it subscribes on construction and unsubscribes on
 * destruction.
 */
#include "storage/DownloadRouter.h"

#include "storage/ContinuousDump.h"
#include "storage/NormalDownload.h"

namespace qv7 {

DumpFileIdentity ConnectedIdentity(const ConnectedInstrument& instrument) {
    DumpFileIdentity identity;
    identity.modelType = instrument.kind();
    identity.model = instrument.currentBlock.model;
    identity.serialNumber = instrument.currentBlock.serialNumber;
    identity.userCode = instrument.currentBlock.userCode;
    identity.location = instrument.location;
    return identity;
}

DownloadRouter::DownloadRouter(InstrumentLink& link, const ConnectedInstrument& instrument,
                               NormalDownload& normal, ContinuousDump& ring)
    : link_(link), instrument_(instrument), normal_(normal), ring_(ring) {
    link_.subscribe(*this);
}

DownloadRouter::~DownloadRouter() {
    link_.unsubscribe(*this);
}

void DownloadRouter::linkDownloadRequested(bool continuousMemory) {
    // The normal download declines a ring memory; the ring dump starts from here.
    if (normal_.onDownloadRequested(continuousMemory) || !continuousMemory)
        return;
    // The identity is read from the instrument at this moment, so the dump carries its current
    // block and location.
    ring_.start(ConnectedIdentity(instrument_));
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
