#pragma once
// The logger's side of the line protocol, without any I/O: one received command line
// in, the exact bytes the logger sends back out. The port loop (SimulatorPort) feeds
// it; tests call it directly with a table of lines and expected bytes.

#include "sim/Faults.h"
#include "sim/LoggerState.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv7::sim {

// The PC's local date and time, carried as if it were UTC so that the logger's calendar
// arithmetic needs no time zone: the logger knows nothing of zones or daylight saving.
using WallClock = std::function<std::chrono::sys_seconds()>;
std::chrono::sys_seconds LocalWallTime();

class LoggerSimulator {
  public:
    // wallClock is asked whenever the logger's running clock is set or read; tests
    // pass a fixed time.
    explicit LoggerSimulator(LoggerState state, FaultPlan faults = {},
                             WallClock wallClock = LocalWallTime);

    // The answer to one command line, given without its CR LF: "&" with the data and
    // CR LF when accepted, "?" CR LF for a command the logger does not know or whose
    // parameter it cannot read. An empty result means the logger stays silent.
    std::string reply(std::string_view commandLine);

    // Spoils the checksum of the page'th memory page sent (from 1; 0 never), as a
    // bit lost on the line would. The stored page stays whole, so "KR" resends it
    // clean.
    void corruptChecksumOfPage(int page) { badChecksumPage_ = page; }

    const LoggerState& state() const { return state_; }
    // For scenarios that change the logger between commands (the user pressing its
    // start button, a battery running down).
    LoggerState& state() { return state_; }

  private:
    // A handler gets what follows the command's two letters and returns the reply.
    using Handler = std::string (LoggerSimulator::*)(std::string_view parameter);
    enum class Parameter {
        None,     // the command is exactly its two letters
        Ignored,  // whatever follows is accepted and not looked at
        Required, // the handler checks the parameter's form itself
    };
    struct Command {
        std::string_view name;
        Parameter parameter;
        Handler handle;
    };
    static const Command kCommands[];

    std::string carryOut(std::string_view commandLine);
    std::chrono::sys_seconds loggerTime() const;
    bool continuousMemory() const;
    // Takes the samples a running recording owes up to the logger's present time.
    void catchUp();
    std::string pageReply(const MemoryPage& page);
    std::string nextNormalPage();

    std::string presence(std::string_view parameter);
    std::string modelText(std::string_view parameter);
    std::string serialNumber(std::string_view parameter);
    std::string userCode(std::string_view parameter);
    std::string writeUserCode(std::string_view parameter);
    std::string firmwareVersion(std::string_view parameter);
    std::string firmwareDate(std::string_view parameter);
    std::string readClock(std::string_view parameter);
    std::string writeClock(std::string_view parameter);
    template <LoggerDateTime LoggerState::*Field> std::string readRecordingTime(std::string_view);
    template <LoggerDateTime LoggerState::*Field>
    std::string writeRecordingTime(std::string_view parameter);
    std::string readStartType(std::string_view parameter);
    std::string writeStartType(std::string_view parameter);
    std::string readSamplingCode(std::string_view parameter);
    std::string writeSamplingCode(std::string_view parameter);
    std::string readFlags(std::string_view parameter);
    std::string writeFlags(std::string_view parameter);
    std::string readFlagsExt(std::string_view parameter);
    std::string readConfig(std::string_view parameter);
    std::string writeConfig(std::string_view parameter);
    template <char Register> std::string readThreshold(std::string_view parameter);
    template <char Register> std::string writeThreshold(std::string_view parameter);
    std::string readLock(std::string_view parameter);
    template <int LockType> std::string setLock(std::string_view parameter);
    std::string readDisplay(std::string_view parameter);
    std::string writeDisplay(std::string_view parameter);
    std::string readAlarmStatus(std::string_view parameter);
    template <std::uint8_t Bit> std::string resetAlarm(std::string_view parameter);
    std::string readBattery(std::string_view parameter);
    std::string readUsedPages(std::string_view parameter);
    std::string readContinuousCounterN(std::string_view parameter);
    std::string readContinuousCounterR(std::string_view parameter);
    std::string startDump(std::string_view parameter);
    std::string nextPage(std::string_view parameter);
    std::string repeatPage(std::string_view parameter);
    std::string closeDump(std::string_view parameter);
    std::string recoverDump(std::string_view parameter);
    std::string rewindRing(std::string_view parameter);
    std::string unlock(std::string_view parameter);
    std::string clearMemory(std::string_view parameter);
    std::string startRecording(std::string_view parameter);
    std::string stopRecording(std::string_view parameter);
    std::string readChannels(std::string_view parameter);
    std::string readCalibrationCounts(std::string_view parameter);
    template <std::string CalibrationBench::*Field, std::size_t Length>
    std::string writeCalibration(std::string_view parameter);
    std::string writeSerialNumber(std::string_view parameter);
    std::string liveReading(std::string_view parameter);
    std::string acknowledge(std::string_view parameter);
    std::string startLiveReading(std::string_view parameter);
    std::string benchReading();

    LoggerState state_;
    FaultPlan faults_;
    WallClock wallClock_;
    // "K5" opens the way for the one command after it: the memory clear "K6" goes
    // through only right after it.
    bool unlocked_ = false;
    // The normal memory as it was when "KD" started the download, and the next page.
    std::vector<MemoryPage> dumpPages_;
    std::size_t dumpCursor_ = 0;
    // The page sent last, for "KR".
    std::optional<MemoryPage> lastPage_;
    int pagesSent_ = 0;
    int badChecksumPage_ = 0;
    // The "S0" replies given so far, which step of the live script comes next.
    int liveReadings_ = 0;
};

} // namespace qv7::sim
