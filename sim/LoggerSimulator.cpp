#include "sim/LoggerSimulator.h"

#include "common/Format.h"
#include "common/Hex.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <iterator>
#include <optional>

namespace qv7::sim {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kAccepted = "&";
constexpr std::string_view kNotRecognized = "?";
constexpr std::string_view kLostSync = "!";
// The answer to a page command when the memory has no more pages.
constexpr std::string_view kEndOfData = "#";
// Spoils a checksum for sure: any bit flipped will do.
constexpr std::uint8_t kChecksumDamage = 0x55;
// Starts with none of "&", "?", "!" and "#", so the program can only call it unknown.
constexpr std::string_view kGarbage = "%$@";
// Stands in for every data character of a bad-hex reply: a letter no hexadecimal
// reading takes for a digit.
constexpr char kBadDigit = 'Z';

// The coefficients of the calibration writes: Z and four coefficients of four
// hexadecimal digits each, or two humidity coefficients of eight.
constexpr std::size_t kTemperatureCoefficientsLength = 20;
constexpr std::size_t kHumidityCoefficientsLength = 16;

// The channels a calibration bench shows while it stands at room conditions: the room's
// temperature inside, 19.8 degrees on the external probe, 50 %RH.
constexpr std::string_view kBenchExternal = "+0198";
constexpr std::string_view kBenchHumidity = "+0500";
// Status characters: no alarm, battery fine.
constexpr std::string_view kQuietStatus5 = "00000";
constexpr std::string_view kQuietStatus7 = "0000000";

// Every command is two characters ("P0", "G1", "RC", "WC"...), possibly followed by
// its parameter; the logger finds the command by those two alone.
constexpr std::size_t kCommandNameLength = 2;

std::string Accepted(std::string_view data = {}) {
    std::string line(kAccepted);
    line += data;
    line += kLineEnd;
    return line;
}

std::string NotRecognized() {
    std::string line(kNotRecognized);
    line += kLineEnd;
    return line;
}

std::string Line(std::string_view text) {
    std::string line(text);
    line += kLineEnd;
    return line;
}

// The same reply with each of its data characters spoiled, so the program sees a reply
// of the right length that it cannot decode. A page after the line goes out as it is.
std::string WithBadDigits(std::string reply) {
    const std::size_t lineEnd = reply.find(kLineEnd);
    if (reply.starts_with(kAccepted) && lineEnd != std::string::npos)
        std::fill(reply.begin() + kAccepted.size(), reply.begin() + std::ptrdiff_t(lineEnd),
                  kBadDigit);
    return reply;
}

std::string PaddedRight(const std::string& text, std::size_t width) {
    std::string field = text.substr(0, width);
    field.resize(width, ' ');
    return field;
}

std::string PaddedLeft(const std::string& text, std::size_t width) {
    const std::string field = text.substr(0, width);
    return std::string(width - field.size(), ' ') + field;
}

// The logger's date fields are one byte each and its year counts from 2000.
constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2255;
// "DA" carries six bytes; "DB" and "DC" the five of the date and the minute, then one
// more digit that the logger does not keep (it keeps the start and stop to the minute)
// and sends back as "0".
constexpr std::size_t kClockDigits = 12;
constexpr std::size_t kRecordingTimeDigits = 10;
constexpr std::string_view kRecordingTimeTail = "0";

bool IsRealDateTime(const LoggerDateTime& t) {
    using namespace std::chrono;
    const year_month_day date{year{t.year}, month{static_cast<unsigned>(t.month)},
                              day{static_cast<unsigned>(t.day)}};
    return t.year >= kFirstYear && t.year <= kLastYear && date.ok() && t.hour >= 0 &&
           t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

// Date-time digits as the program sends them: year - 2000, month, day, hour, minute and
// second, each a byte of two hexadecimal digits; count is 12, or 10 without seconds.
// nullopt for a digit that is not hexadecimal or a date and time that do not exist.
std::optional<LoggerDateTime> ParseDateTime(std::string_view digits, std::size_t count) {
    if (digits.size() != count)
        return std::nullopt;
    int fields[6] = {};
    for (std::size_t i = 0; i < count / 2; ++i) {
        const auto byte = ParseHexByte(digits.substr(i * 2, 2));
        if (!byte)
            return std::nullopt;
        fields[i] = *byte;
    }
    const LoggerDateTime t{
        kFirstYear + fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
    if (!IsRealDateTime(t))
        return std::nullopt;
    return t;
}

std::string DateTimeDigits(const LoggerDateTime& t, bool withSeconds) {
    std::string digits = HexByte(t.year - kFirstYear) + HexByte(t.month) + HexByte(t.day) +
                         HexByte(t.hour) + HexByte(t.minute);
    if (withSeconds)
        digits += HexByte(t.second);
    return digits;
}

std::chrono::sys_seconds ToTimePoint(const LoggerDateTime& t) {
    using namespace std::chrono;
    const sys_days date = year{t.year} / t.month / t.day;
    return date + hours{t.hour} + minutes{t.minute} + seconds{t.second};
}

LoggerDateTime FromTimePoint(std::chrono::sys_seconds time) {
    using namespace std::chrono;
    const sys_days date = floor<days>(time);
    const year_month_day ymd{date};
    const hh_mm_ss clock{time - date};
    return {int(ymd.year()),
            int(unsigned(ymd.month())),
            int(unsigned(ymd.day())),
            int(clock.hours().count()),
            int(clock.minutes().count()),
            int(clock.seconds().count())};
}

bool IsPrintable(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c >= 0x20 && c <= 0x7E; });
}

std::optional<int> ParseDecimalPair(std::string_view digits) {
    if (digits.size() != 2 || !std::isdigit(static_cast<unsigned char>(digits[0])) ||
        !std::isdigit(static_cast<unsigned char>(digits[1])))
        return std::nullopt;
    return (digits[0] - '0') * 10 + (digits[1] - '0');
}

} // namespace

std::chrono::sys_seconds LocalWallTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return ToTimePoint({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, std::min(local.tm_sec, 59)});
}

LoggerSimulator::LoggerSimulator(LoggerState state, FaultPlan faults, WallClock wallClock)
    : state_(std::move(state)), faults_(std::move(faults)), wallClock_(std::move(wallClock)) {}

// One entry per command the logger knows; every other line is answered "?".
const LoggerSimulator::Command LoggerSimulator::kCommands[] = {
    {"P0", Parameter::Ignored, &LoggerSimulator::presence},
    // Identity.
    {"G0", Parameter::None, &LoggerSimulator::modelText},
    {"G1", Parameter::None, &LoggerSimulator::serialNumber},
    {"G2", Parameter::None, &LoggerSimulator::userCode},
    {"T2", Parameter::Required, &LoggerSimulator::writeUserCode},
    {"G3", Parameter::None, &LoggerSimulator::firmwareVersion},
    {"G4", Parameter::None, &LoggerSimulator::firmwareDate},
    // Clock, recording start and stop.
    {"FA", Parameter::None, &LoggerSimulator::readClock},
    {"DA", Parameter::Required, &LoggerSimulator::writeClock},
    {"FB", Parameter::None, &LoggerSimulator::readRecordingTime<&LoggerState::recordingStart>},
    {"DB", Parameter::Required, &LoggerSimulator::writeRecordingTime<&LoggerState::recordingStart>},
    {"FC", Parameter::None, &LoggerSimulator::readRecordingTime<&LoggerState::recordingStop>},
    {"DC", Parameter::Required, &LoggerSimulator::writeRecordingTime<&LoggerState::recordingStop>},
    {"RI", Parameter::None, &LoggerSimulator::readStartType},
    {"WI", Parameter::Required, &LoggerSimulator::writeStartType},
    {"RA", Parameter::None, &LoggerSimulator::readSamplingCode},
    {"WA", Parameter::Required, &LoggerSimulator::writeSamplingCode},
    // Status and configuration bytes.
    {"RH", Parameter::None, &LoggerSimulator::readFlags},
    {"WH", Parameter::Required, &LoggerSimulator::writeFlags},
    {"RQ", Parameter::None, &LoggerSimulator::readFlagsExt},
    {"RC", Parameter::None, &LoggerSimulator::readConfig},
    {"WC", Parameter::Required, &LoggerSimulator::writeConfig},
    // Alarm thresholds.
    {"RD", Parameter::None, &LoggerSimulator::readThreshold<'D'>},
    {"RE", Parameter::None, &LoggerSimulator::readThreshold<'E'>},
    {"RF", Parameter::None, &LoggerSimulator::readThreshold<'F'>},
    {"RG", Parameter::None, &LoggerSimulator::readThreshold<'G'>},
    {"RU", Parameter::None, &LoggerSimulator::readThreshold<'U'>},
    {"RV", Parameter::None, &LoggerSimulator::readThreshold<'V'>},
    {"WD", Parameter::Required, &LoggerSimulator::writeThreshold<'D'>},
    {"WE", Parameter::Required, &LoggerSimulator::writeThreshold<'E'>},
    {"WF", Parameter::Required, &LoggerSimulator::writeThreshold<'F'>},
    {"WG", Parameter::Required, &LoggerSimulator::writeThreshold<'G'>},
    {"WU", Parameter::Required, &LoggerSimulator::writeThreshold<'U'>},
    {"WV", Parameter::Required, &LoggerSimulator::writeThreshold<'V'>},
    // Keyboard lock and display.
    {"RW", Parameter::None, &LoggerSimulator::readLock},
    {"KB", Parameter::None, &LoggerSimulator::setLock<kLockNone>},
    {"KA", Parameter::None, &LoggerSimulator::setLock<kLockTotal>},
    {"KC", Parameter::None, &LoggerSimulator::setLock<kLockPartial>},
    {"RX", Parameter::None, &LoggerSimulator::readDisplay},
    {"WB", Parameter::Required, &LoggerSimulator::writeDisplay},
    // Alarms, battery, memory.
    {"RP", Parameter::None, &LoggerSimulator::readAlarmStatus},
    {"K1", Parameter::None, &LoggerSimulator::resetAlarm<kAlarmLowChannel1>},
    {"K2", Parameter::None, &LoggerSimulator::resetAlarm<kAlarmHighChannel1>},
    {"K3", Parameter::None, &LoggerSimulator::resetAlarm<kAlarmLowChannel2>},
    {"K4", Parameter::None, &LoggerSimulator::resetAlarm<kAlarmHighChannel2>},
    {"K9", Parameter::None, &LoggerSimulator::resetAlarm<kAlarmLowChannel3>},
    {"K0", Parameter::None, &LoggerSimulator::resetAlarm<kAlarmHighChannel3>},
    {"RT", Parameter::None, &LoggerSimulator::readBattery},
    {"RM", Parameter::None, &LoggerSimulator::readUsedPages},
    {"RN", Parameter::None, &LoggerSimulator::readContinuousCounterN},
    {"RR", Parameter::None, &LoggerSimulator::readContinuousCounterR},
    // Memory pages: "KD" starts a download, "KN" sends the next page, "KR" the last one
    // again. The continuous memory also has "KE" (the dump is done), "KF" (dump again
    // what the interrupted dump had) and "KG" (the next dump takes the whole ring).
    {"KD", Parameter::None, &LoggerSimulator::startDump},
    {"KN", Parameter::None, &LoggerSimulator::nextPage},
    {"KR", Parameter::None, &LoggerSimulator::repeatPage},
    {"KE", Parameter::None, &LoggerSimulator::closeDump},
    {"KF", Parameter::None, &LoggerSimulator::recoverDump},
    {"KG", Parameter::None, &LoggerSimulator::rewindRing},
    // Recording and memory clear.
    {"K5", Parameter::None, &LoggerSimulator::unlock},
    {"K6", Parameter::None, &LoggerSimulator::clearMemory},
    {"K7", Parameter::None, &LoggerSimulator::startRecording},
    {"K8", Parameter::None, &LoggerSimulator::stopRecording},
    // Live reading: "KH" before the first reading, "S0" each reading, "KI" at the end; the
    // same reading gives the bench's inputs while a calibration runs.
    {"KH", Parameter::None, &LoggerSimulator::startLiveReading},
    {"S0", Parameter::None, &LoggerSimulator::readChannels},
    {"KI", Parameter::None, &LoggerSimulator::acknowledge},
    // The service calibration.
    {"S1", Parameter::None, &LoggerSimulator::readCalibrationCounts},
    {"WJ", Parameter::Required,
     &LoggerSimulator::writeCalibration<&CalibrationBench::internalCoefficients,
                                        kTemperatureCoefficientsLength>},
    {"WS", Parameter::Required,
     &LoggerSimulator::writeCalibration<&CalibrationBench::externalCoefficients,
                                        kTemperatureCoefficientsLength>},
    {"WK", Parameter::Required,
     &LoggerSimulator::writeCalibration<&CalibrationBench::humidityCoefficients,
                                        kHumidityCoefficientsLength>},
    {"T1", Parameter::Required, &LoggerSimulator::writeSerialNumber},
};

std::string LoggerSimulator::reply(std::string_view commandLine) {
    // Samples are due whatever the command and whether the logger understands it.
    catchUp();
    const auto fault = faults_.find(commandLine.substr(0, kCommandNameLength));
    if (fault == faults_.end())
        return carryOut(commandLine);
    switch (fault->second) {
    case Fault::Silent:
        return {};
    case Fault::Reject:
        return NotRecognized();
    case Fault::LostSync:
        return Line(kLostSync);
    case Fault::Garbage:
        return Line(kGarbage);
    case Fault::BadHex:
        return WithBadDigits(carryOut(commandLine));
    }
    return {};
}

std::string LoggerSimulator::liveReading(std::string_view) {
    return Accepted(LiveReadingData(state_, loggerTime(), liveReadings_++));
}

std::string LoggerSimulator::acknowledge(std::string_view) {
    return Accepted();
}

std::string LoggerSimulator::startLiveReading(std::string_view) {
    state_.calibration.begun = false;
    return Accepted();
}

std::chrono::sys_seconds LoggerSimulator::loggerTime() const {
    return wallClock_() + state_.clockOffset;
}

bool LoggerSimulator::continuousMemory() const {
    return state_.flags & kFlagContinuousMemory;
}

void LoggerSimulator::catchUp() {
    if (!(state_.flags & kFlagRecording))
        return;
    // A full normal memory ends the recording, as on the logger's display.
    if (!state_.memory.recordUntil(continuousMemory(), loggerTime()))
        state_.flags &= static_cast<std::uint8_t>(~kFlagRecording);
}

std::string LoggerSimulator::carryOut(std::string_view commandLine) {
    const std::string_view name =
        commandLine.substr(0, std::min(commandLine.size(), kCommandNameLength));
    const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [name](const Command& c) { return c.name == name; });
    const std::string_view parameter =
        commandLine.size() > kCommandNameLength ? commandLine.substr(kCommandNameLength) : "";
    // A read with something after it is a garbled line; a logger that answered it
    // anyway would hide a fault in the sender.
    const bool readable = command != std::end(kCommands) &&
                          !(command->parameter == Parameter::None && !parameter.empty()) &&
                          !(command->parameter == Parameter::Required && parameter.empty());
    if (!readable) {
        unlocked_ = false;
        return NotRecognized();
    }
    std::string answer = (this->*command->handle)(parameter);
    if (command->handle != &LoggerSimulator::unlock)
        unlocked_ = false;
    return answer;
}

// The program sends the presence check with an empty parameter and accepts nothing
// but these three bytes; whatever follows "P0" does not change the answer.
std::string LoggerSimulator::presence(std::string_view) {
    return Accepted();
}

std::string LoggerSimulator::modelText(std::string_view) {
    return Accepted(PaddedRight(state_.modelText, kModelTextWidth));
}

std::string LoggerSimulator::serialNumber(std::string_view) {
    return Accepted(PaddedRight(state_.serialNumber, kSerialNumberWidth));
}

std::string LoggerSimulator::userCode(std::string_view) {
    return Accepted(PaddedLeft(state_.userCode, kUserCodeWidth));
}

// The program sends the code already right-aligned in 16 characters; a shorter one is
// aligned by the logger, a longer one does not fit its field.
std::string LoggerSimulator::writeUserCode(std::string_view parameter) {
    if (parameter.size() > kUserCodeWidth || !IsPrintable(parameter))
        return NotRecognized();
    state_.userCode = std::string(parameter);
    return Accepted();
}

std::string LoggerSimulator::firmwareVersion(std::string_view) {
    return Accepted(PaddedRight(state_.firmwareVersion, kFirmwareVersionWidth));
}

std::string LoggerSimulator::firmwareDate(std::string_view) {
    return Accepted(PaddedRight(state_.firmwareDate, kFirmwareDateWidth));
}

std::string LoggerSimulator::readClock(std::string_view) {
    return Accepted(DateTimeDigits(FromTimePoint(wallClock_() + state_.clockOffset), true));
}

// A date that does not exist is refused rather than kept: the logger's clock could not
// run from it.
std::string LoggerSimulator::writeClock(std::string_view parameter) {
    const auto time = ParseDateTime(parameter, kClockDigits);
    if (!time)
        return NotRecognized();
    const std::chrono::seconds offset = ToTimePoint(*time) - wallClock_();
    // A running recording keeps its rhythm: its next sample moves with the clock.
    state_.memory.recorder.nextSample += offset - state_.clockOffset;
    state_.clockOffset = offset;
    return Accepted();
}

template <LoggerDateTime LoggerState::*Field>
std::string LoggerSimulator::readRecordingTime(std::string_view) {
    return Accepted(DateTimeDigits(state_.*Field, false) + std::string(kRecordingTimeTail));
}

template <LoggerDateTime LoggerState::*Field>
std::string LoggerSimulator::writeRecordingTime(std::string_view parameter) {
    const std::size_t length = kRecordingTimeDigits + kRecordingTimeTail.size();
    if (parameter.size() != length || !ParseHex(parameter.substr(kRecordingTimeDigits)))
        return NotRecognized();
    const auto time =
        ParseDateTime(parameter.substr(0, kRecordingTimeDigits), kRecordingTimeDigits);
    if (!time)
        return NotRecognized();
    state_.*Field = *time;
    return Accepted();
}

// The start type travels in decimal, "0" and the type, unlike every other number.
std::string LoggerSimulator::readStartType(std::string_view) {
    const std::string digits{char('0' + state_.startType / 10), char('0' + state_.startType % 10)};
    return Accepted(digits);
}

std::string LoggerSimulator::writeStartType(std::string_view parameter) {
    const auto type = ParseDecimalPair(parameter);
    if (!type || (*type != kStartManual && *type != kStartByDate))
        return NotRecognized();
    state_.startType = *type;
    return Accepted();
}

std::string LoggerSimulator::readSamplingCode(std::string_view) {
    return Accepted(HexByte(state_.samplingCode));
}

std::string LoggerSimulator::writeSamplingCode(std::string_view parameter) {
    const auto code = ParseHexByte(parameter);
    if (!code || *code > kLastSamplingCode)
        return NotRecognized();
    state_.samplingCode = *code;
    // The program calibrates at one reading a second and sets that first.
    if (*code == 0)
        state_.calibration.restart();
    return Accepted();
}

std::string LoggerSimulator::readFlags(std::string_view) {
    return Accepted(HexByte(state_.flags));
}

// "K5" should come first, but the logger takes a FLAGS byte without it too. Whether it
// is recording stays its own business: the program writes back the byte it read, and
// only "K7" and "K8" start and stop a recording.
std::string LoggerSimulator::writeFlags(std::string_view parameter) {
    const auto value = ParseHexByte(parameter);
    if (!value)
        return NotRecognized();
    state_.flags =
        static_cast<std::uint8_t>((*value & ~kFlagRecording) | (state_.flags & kFlagRecording));
    return Accepted();
}

std::string LoggerSimulator::readFlagsExt(std::string_view) {
    return Accepted(HexByte(continuousMemory() ? state_.memory.ring.status() : 0));
}

std::string LoggerSimulator::readConfig(std::string_view) {
    return Accepted(HexByte(state_.config));
}

std::string LoggerSimulator::writeConfig(std::string_view parameter) {
    const auto value = ParseHexByte(parameter);
    if (!value)
        return NotRecognized();
    state_.config = static_cast<std::uint8_t>(*value);
    return Accepted();
}

template <char Register> std::string LoggerSimulator::readThreshold(std::string_view) {
    return Accepted(HexWord(state_.thresholds[Register]));
}

template <char Register> std::string LoggerSimulator::writeThreshold(std::string_view parameter) {
    const auto value = ParseHexWordSigned(parameter);
    if (!value)
        return NotRecognized();
    state_.thresholds[Register] = static_cast<std::int16_t>(*value);
    return Accepted();
}

// Bits 6 and 7 of the keyboard byte hold the lock: 0x40 total, 0x80 partial.
std::string LoggerSimulator::readLock(std::string_view) {
    return Accepted(HexByte(state_.lockType << 6));
}

template <int LockType> std::string LoggerSimulator::setLock(std::string_view) {
    state_.lockType = LockType;
    return Accepted();
}

// The KX410 has no display setting and answers a byte that names no display code, so
// the program's read of it changes nothing.
std::string LoggerSimulator::readDisplay(std::string_view) {
    return Accepted(HexByte(state_.displayCode));
}

std::string LoggerSimulator::writeDisplay(std::string_view parameter) {
    const auto code = ParseHexByte(parameter);
    const bool known = code && (*code == kDisplayChannel1 || *code == kDisplayChannel2 ||
                                *code == kDisplayAlternate);
    if (!known || state_.displayCode == kNoDisplay)
        return NotRecognized();
    state_.displayCode = *code;
    return Accepted();
}

std::string LoggerSimulator::readAlarmStatus(std::string_view) {
    return Accepted(HexByte(state_.alarmStatus));
}

// A reset clears the alarm's indication; the logger raises it again at the next sample
// that crosses the threshold.
template <std::uint8_t Bit> std::string LoggerSimulator::resetAlarm(std::string_view) {
    state_.alarmStatus &= static_cast<std::uint8_t>(~Bit);
    return Accepted();
}

std::string LoggerSimulator::readBattery(std::string_view) {
    return Accepted(HexWord(state_.batteryReading));
}

// In the continuous memory the page being written: every page is in use there.
std::string LoggerSimulator::readUsedPages(std::string_view) {
    const LoggerMemory& memory = state_.memory;
    return Accepted(
        HexWord(continuousMemory() ? memory.ring.writePointer() : memory.normal.usedPages()));
}

// The first page of the last dump, which the program asks for again when that dump
// was interrupted.
std::string LoggerSimulator::readContinuousCounterN(std::string_view) {
    return Accepted(HexWord(continuousMemory() ? state_.memory.ring.recoveryPointer() : 0));
}

// The first page not dumped yet.
std::string LoggerSimulator::readContinuousCounterR(std::string_view) {
    return Accepted(HexWord(continuousMemory() ? state_.memory.ring.readPointer() : 0));
}

std::string LoggerSimulator::pageReply(const MemoryPage& page) {
    lastPage_ = page;
    MemoryPage sent = page;
    if (++pagesSent_ == badChecksumPage_)
        sent[kChecksumOffset] ^= kChecksumDamage;
    std::string reply = Accepted();
    reply.append(sent.begin(), sent.end());
    return reply;
}

std::string LoggerSimulator::nextNormalPage() {
    if (dumpCursor_ < dumpPages_.size())
        return pageReply(dumpPages_[dumpCursor_++]);
    dumpPages_.clear();
    dumpCursor_ = 0;
    return Line(kEndOfData);
}

// A normal memory answers with its first page at once, or with the end line when it
// holds nothing. A continuous memory only acknowledges: its pages come with "KN".
std::string LoggerSimulator::startDump(std::string_view) {
    if (continuousMemory()) {
        state_.memory.ring.beginDump();
        return Accepted();
    }
    dumpPages_ = state_.memory.normal.pages();
    dumpCursor_ = 0;
    return nextNormalPage();
}

std::string LoggerSimulator::nextPage(std::string_view) {
    if (!continuousMemory())
        return nextNormalPage();
    const std::optional<MemoryPage> page = state_.memory.ring.nextDumpPage();
    return page ? pageReply(*page) : Line(kEndOfData);
}

std::string LoggerSimulator::repeatPage(std::string_view) {
    if (!lastPage_)
        return Line(kEndOfData);
    const MemoryPage page = *lastPage_;
    return pageReply(page);
}

std::string LoggerSimulator::closeDump(std::string_view) {
    if (!continuousMemory())
        return NotRecognized();
    if (state_.memory.ring.dumping())
        state_.memory.ring.closeDump();
    return Accepted();
}

std::string LoggerSimulator::recoverDump(std::string_view) {
    if (!continuousMemory())
        return NotRecognized();
    state_.memory.ring.beginRecovery();
    return Accepted();
}

std::string LoggerSimulator::rewindRing(std::string_view) {
    if (!continuousMemory())
        return NotRecognized();
    state_.memory.ring.rewindToOldest();
    return Accepted();
}

std::string LoggerSimulator::unlock(std::string_view) {
    unlocked_ = true;
    return Accepted();
}

// Two commands in a row, so that no single garbled byte can wipe the memory; and never
// under a running recording.
std::string LoggerSimulator::clearMemory(std::string_view) {
    if (!unlocked_ || (state_.flags & kFlagRecording))
        return NotRecognized();
    state_.memory.clear();
    dumpPages_.clear();
    dumpCursor_ = 0;
    lastPage_.reset();
    return Accepted();
}

// A new report in the normal memory, or more pages in the ring, from the first sample
// taken at once. A full normal memory takes no new report: the logger stays idle.
std::string LoggerSimulator::startRecording(std::string_view) {
    if (state_.flags & kFlagRecording)
        return Accepted();
    const bool started = state_.memory.startRecording(
        continuousMemory(), loggerTime(), state_.samplingCode, state_.config,
        RecordedQuantities(ModelOrDefault(state_.modelText), state_.config),
        SeedOf(state_.serialNumber));
    if (started) {
        state_.flags |= kFlagRecording;
        catchUp();
    }
    return Accepted();
}

std::string LoggerSimulator::stopRecording(std::string_view) {
    if (state_.flags & kFlagRecording)
        state_.memory.stopRecording(continuousMemory());
    state_.flags &= static_cast<std::uint8_t>(~kFlagRecording);
    return Accepted();
}

// The channel reading: unit and value of each channel, then the alarm status, laid out
// by the model as the program cuts it.
std::string LoggerSimulator::readChannels(std::string_view parameter) {
    return state_.calibration.begun ? benchReading() : liveReading(parameter);
}

std::string LoggerSimulator::benchReading() {
    const LoggerModel& model = ModelOrDefault(state_.modelText);
    const int room = state_.calibration.roomTenths;
    std::string data = "C" + FormatText("%c%04d", room < 0 ? '-' : '+', room < 0 ? -room : room);
    switch (model.layout) {
    case ChannelLayout::TemperatureHumidity:
        data += "%" + std::string(kBenchHumidity) + " " + std::string(kQuietStatus5);
        break;
    case ChannelLayout::TwoTemperatures:
        data += "C" + std::string(kBenchExternal);
        // The KX440 reports the status of its three-channel family, at position 20.
        data += model.name.starts_with("KX440") ? "       " + std::string(kQuietStatus7)
                                                : " " + std::string(kQuietStatus5);
        break;
    case ChannelLayout::ThreeChannels:
        data += "%" + std::string(kBenchHumidity) + "C" + std::string(kBenchExternal) + " " +
                std::string(kQuietStatus7);
        break;
    }
    return Accepted(data);
}

std::string LoggerSimulator::readCalibrationCounts(std::string_view) {
    return Accepted(state_.calibration.counts(state_.modelText == "KX420-2"));
}

template <std::string CalibrationBench::*Field, std::size_t Length>
std::string LoggerSimulator::writeCalibration(std::string_view parameter) {
    const auto hexDigit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
    if (parameter.size() != Length || !std::all_of(parameter.begin(), parameter.end(), hexDigit))
        return NotRecognized();
    state_.calibration.*Field = std::string(parameter);
    return Accepted();
}

std::string LoggerSimulator::writeSerialNumber(std::string_view parameter) {
    if (parameter.empty() ||
        !IdentityFieldProblem(std::string(parameter), kSerialNumberWidth).empty())
        return NotRecognized();
    state_.serialNumber = std::string(parameter);
    return Accepted();
}

} // namespace qv7::sim
