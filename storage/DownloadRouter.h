#pragma once
// Which download takes the link's events: the normal-memory download, or the ring-memory
// dump once the status read has shown a ring memory. The window and the command line
// both subscribe this one router to their link.

#include "comm/InstrumentLink.h"
#include "storage/DumpFileFormat.h"

namespace qv7 {

class ContinuousDump;
class NormalDownload;

// The identity of the connected instrument, as dump files and history files carry it.
DumpFileIdentity ConnectedIdentity(const ConnectedInstrument& instrument);

class DownloadRouter : private LinkListener {
  public:
    DownloadRouter(InstrumentLink& link, const ConnectedInstrument& instrument,
                   NormalDownload& normal, ContinuousDump& ring);
    ~DownloadRouter() override;
    DownloadRouter(const DownloadRouter&) = delete;
    DownloadRouter& operator=(const DownloadRouter&) = delete;

  private:
    void linkDownloadRequested(bool continuousMemory) override;
    void linkRingStatusRead() override;
    void linkMemoryPage(int commandNumber, const std::string& page) override;
    void linkDumpEnded() override;
    void linkDumpInterrupted() override;

    InstrumentLink& link_;
    const ConnectedInstrument& instrument_;
    NormalDownload& normal_;
    ContinuousDump& ring_;
};

} // namespace qv7
