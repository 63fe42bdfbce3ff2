#pragma once
// Which download takes the link's events: the normal-memory download, or the ring-memory
// dump once the status read has shown a ring memory. The window and the command line
// both pass the link's download events through this one router.

#include "comm/InstrumentLink.h"
#include "storage/DumpFileFormat.h"

namespace qv7 {

struct AppState;
class ContinuousDump;
class NormalDownload;

// The identity of the connected instrument, as dump files and history files carry it.
DumpFileIdentity ConnectedIdentity(const AppState& app);

class DownloadRouter : public LinkListener {
  public:
    DownloadRouter(const AppState& app, NormalDownload& normal, ContinuousDump& ring)
        : app_(app), normal_(normal), ring_(ring) {}

    void linkDownloadRequested(bool continuousMemory) override;
    void linkRingStatusRead() override;
    void linkMemoryPage(int commandNumber, const std::string& page) override;
    void linkDumpEnded() override;
    void linkDumpInterrupted() override;

  private:
    const AppState& app_;
    NormalDownload& normal_;
    ContinuousDump& ring_;
};

} // namespace qv7
