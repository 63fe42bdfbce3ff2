#pragma once
// The logger's sample memory: 2000 pages of 264 bytes, used either as the normal
// memory, one report after the other until it is full, or as the continuous memory, a
// ring that is written on and on while the PC dumps what is new. Both are kept, and the
// FLAGS byte says which one the logger records into and dumps from.

#include "sim/MemoryPage.h"
#include "sim/SampleGenerator.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace qv7::sim {

inline constexpr int kMemoryPages = 2000;

// The sampling interval of an interval code 0 to 10; a minute for any other code.
std::chrono::seconds SamplingInterval(int code);

// Reports laid out one after the other, each starting on a page of its own.
struct NormalMemory {
    std::vector<SampleRun> reports;
    // Pages the logger skipped; one follows each of the first pages of the memory.
    int fillerPages = 0;

    // Every page in use, in the order "KD" and "KN" send them.
    std::vector<MemoryPage> pages() const;
    int usedPages() const;
    // Opens a new report; false when not one more page is free.
    bool beginReport(std::chrono::sys_seconds start, int intervalCode, std::uint8_t config,
                     int columns);
    // Adds a sample to the last report; false when it needs a page the memory does not have.
    bool append(const std::vector<std::uint16_t>& words);
    void clear();
};

// Bits of the continuous-memory status byte, FLAGS_EXT, read with "RQ".
inline constexpr std::uint8_t kRingOverrun = 0x01;
inline constexpr std::uint8_t kRingDumpInterrupted = 0x02;

// The continuous memory. Pages from the read pointer up to the one before the write
// pointer are complete and not dumped yet; the page at the write pointer is the one
// being written, kept as its samples until it is full or the recording stops.
class RingMemory {
  public:
    int writePointer() const { return write_; }
    int readPointer() const { return read_; }
    int recoveryPointer() const { return recovery_; }
    std::uint8_t status() const { return status_; }
    // Complete pages not dumped yet.
    int newPages() const;
    bool dumping() const { return dump_.has_value(); }
    // The stored page; pages never written are empty.
    MemoryPage page(int index) const;
    // The samples of the page being written.
    const SampleRun& currentPage() const { return current_; }

    // Adds a sample at that time to the page being written; a full page is closed and
    // writing moves to the next one, overwriting the oldest page when the ring is full.
    void append(std::chrono::sys_seconds time, int intervalCode, std::uint8_t config,
                const std::vector<std::uint16_t>& words);
    // The recording stopped: the page being written is closed as a last page.
    void closeRun();

    // "KD": a dump of the new pages starts at the read pointer. "KF": it starts again
    // at the first page of the last dump, which was never finished.
    void beginDump();
    void beginRecovery();
    // "KG": the read pointer goes back round the whole ring, so the next dump sends all
    // of the memory.
    void rewindToOldest();
    // The next page of the running dump; nullopt when the dump is over (or none runs),
    // which ends it as finished.
    std::optional<MemoryPage> nextDumpPage();
    // "KE": the dump ends where it got to, as finished.
    void closeDump();

    // Pointers and status as left by earlier dumps, for setting up a situation.
    void setPointers(int read, int recovery, std::uint8_t status);
    // Erases every page; writing starts on firstPage, where all pointers stand.
    void clear(int firstPage = 0);

  private:
    struct Dump {
        int cursor;
        // Complete pages still to send; pages completed during the dump wait for the next.
        int remaining;
        bool currentSent;
    };
    void closePage(bool last);
    void startDumpAt(int page);

    // Allocated at the first write: an unused ring costs nothing.
    std::vector<MemoryPage> pages_;
    int write_ = 0;
    int read_ = 0;
    int recovery_ = 0;
    std::uint8_t status_ = 0;
    SampleRun current_;
    std::optional<Dump> dump_;
};

// The sampling of a running recording.
struct Recorder {
    bool running = false;
    std::chrono::sys_seconds nextSample{};
    int intervalCode = 5;
    std::uint8_t config = 0;
    std::vector<Quantity> quantities;
    std::uint32_t seed = 0;
};

struct LoggerMemory {
    NormalMemory normal;
    RingMemory ring;
    Recorder recorder;

    // The first sample is taken at once. False when the normal memory is full.
    bool startRecording(bool continuous, std::chrono::sys_seconds now, int intervalCode,
                        std::uint8_t config, std::vector<Quantity> quantities, std::uint32_t seed);
    // Takes every sample due up to now. False when the normal memory filled up, which
    // ends the recording.
    bool recordUntil(bool continuous, std::chrono::sys_seconds now);
    void stopRecording(bool continuous);
    void clear();
};

} // namespace qv7::sim
