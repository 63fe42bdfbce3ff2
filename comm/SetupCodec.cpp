/*
 * Reads and writes the logger's setup block over the command protocol. SetupReadChain gives the
 * fixed list of read commands. Each reply, with its command, goes to StoreSetupReply, which checks
 * the reply's length, parses its digits and stores the value into both blocks alike, or leaves
 * them alone when parsing fails. SetupWriteChain compares the two blocks field by field, queues a
 * command for each difference, counts the values it cannot send and resets several sent fields of
 * next. The date, threshold and lock helpers serve both directions.
 */
#include "comm/SetupCodec.h"

#include "comm/CMLInstrument.h"
#include "common/Hex.h"
#include "common/WorkspaceNames.h"

namespace qv7 {

namespace {

// A reply that is "&" and CR LF alone is 3 characters; the logger's short replies
// ("&01" CR LF) pass "longer than 4", its word replies ("&FF83" CR LF) "longer than 6".
constexpr std::size_t kShortReplyMinLength = 5;
constexpr std::size_t kWordReplyMinLength = 7;

constexpr std::size_t kClockDigits = 12;
constexpr std::size_t kStartStopDigits = 10;
constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2255; // a year travels as one byte

// The data of a reply: without its leading "&" and its line end.
std::string_view ReplyData(std::string_view reply) {
    if (!reply.empty() && reply.front() == '&')
        reply.remove_prefix(1);
    while (!reply.empty() && (reply.back() == '\n' || reply.back() == '\r'))
        reply.remove_suffix(1);
    return reply;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

std::string WithoutTrailingBlanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return std::string(s);
}

std::optional<int> LeadingByte(std::string_view data) {
    return ParseHexByte(data.substr(0, 2));
}

std::optional<int> LeadingWord(std::string_view data, bool isSigned) {
    data = data.substr(0, 4);
    return isSigned ? ParseHexWordSigned(data) : ParseHexWordUnsigned(data);
}

// Which field of the block a threshold register holds on this kind of instrument; null
// for a register the kind does not use. The read chain asks every register of every
// kind, so the answer decides which replies count.
int SetupBlock::*ThresholdField(char reg, int kind) {
    // E and D are always the high and low temperature. G and F hold the RH pair except on a KX440.
    // V and U hold ht2/lt2 on a KX410, the RH pair on a KX440, and nothing on other kinds. So a
    // KX440's replies to G or F are dropped, and both of its replies to V (or to U) land in the
    // same field.
    switch (reg) {
    case 'E':
        return &SetupBlock::htAlarm;
    case 'D':
        return &SetupBlock::ltAlarm;
    case 'G':
        return kind == kKindKX440 ? nullptr : &SetupBlock::hrhAlarm;
    case 'F':
        return kind == kKindKX440 ? nullptr : &SetupBlock::lrhAlarm;
    case 'V':
        if (kind == kKindKX410)
            return &SetupBlock::ht2Alarm;
        return kind == kKindKX440 ? &SetupBlock::hrhAlarm : nullptr;
    case 'U':
        if (kind == kKindKX410)
            return &SetupBlock::lt2Alarm;
        return kind == kKindKX440 ? &SetupBlock::lrhAlarm : nullptr;
    default:
        return nullptr;
    }
}

SetupReplyResult StoreInt(std::optional<int> value, int SetupBlock::*field, SetupBlock& current,
                          SetupBlock& next) {
    if (!value)
        return SetupReplyResult::Malformed;
    // current and next take the same value, so a block just read shows no difference and the write
    // chain leaves the field out. On nullopt neither block changes.
    current.*field = *value;
    next.*field = *value;
    return SetupReplyResult::Stored;
}

SetupReplyResult StoreText(std::string_view data, std::string SetupBlock::*field,
                           SetupBlock& current, SetupBlock& next) {
    // Only trailing blanks go, so the right-aligned user code keeps its leading blanks; any data,
    // even empty, is Stored.
    current.*field = WithoutTrailingBlanks(data);
    next.*field = current.*field;
    return SetupReplyResult::Stored;
}

std::optional<int> DecimalPair(std::string_view data) {
    // Decimal, not hexadecimal: "01" gives 1, while "0A" is refused.
    if (data.size() < 2 || data[0] < '0' || data[0] > '9' || data[1] < '0' || data[1] > '9')
        return std::nullopt;
    return (data[0] - '0') * 10 + (data[1] - '0');
}

bool IsLeapYear(int y) {
    // Gregorian rule: 2000 is a leap year, 2100 is not.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1..12 or kDays is read out of bounds; IsRealDateTime checks the month before
    // calling this.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<SetupDateTime> DecodeDateFields(std::string_view digits, std::size_t count) {
    if (digits.size() < count)
        return std::nullopt;
    // Only count / 2 fields are filled and the rest stay 0, so a start or stop date (10 digits, 5
    // fields) has seconds 0.
    int fields[6] = {};
    for (std::size_t i = 0; i < count / 2; ++i) {
        const auto byte = ParseHexByte(digits.substr(i * 2, 2));
        if (!byte)
            return std::nullopt;
        fields[i] = *byte;
    }
    SetupDateTime t{YearFromByte(fields[0]), fields[1], fields[2], fields[3], fields[4], fields[5]};
    // A date that does not exist is still returned, with valid false; only bad or missing digits
    // give nullopt.
    t.valid = IsRealDateTime(t);
    return t;
}

bool CanSend(const SetupDateTime& t) {
    // Both the flag and the fields must pass, so a date marked valid whose fields are out of range
    // is not sent.
    return t.valid && IsRealDateTime(t);
}

std::string DateDigits(const SetupDateTime& t) {
    // Year, month, day, hour and minute, shared by both encoders: the clock adds the seconds byte,
    // a start or stop time the single "0".
    return HexYear(t.year) + HexByte(t.month) + HexByte(t.day) + HexByte(t.hour) +
           HexByte(t.minute);
}

// Adds command unless it cannot be sent; a command the table refuses must never reach
// the queue.
void Add(std::vector<CMLCommand>& chain, CMLCommand command, int& skipped) {
    if (command.IsValid())
        chain.push_back(std::move(command));
    else
        ++skipped;
}

bool DateTimeDiffers(const SetupDateTime& a, const SetupDateTime& b) {
    // Two invalid date-times are the same "no value", whatever their fields hold.
    if (!a.valid && !b.valid)
        return false;
    // When exactly one side is valid, the defaulted == compares valid too, so the pair always
    // differs.
    return !(a == b);
}

const char* DisplayCode(int displayType) {
    // The mapping is 0 to kCode02, 1 to kCode01 and 2 to kCode03, the same order in which
    // StoreSetupReply looks for the codes in a reply; any other type has no code and is counted as
    // refused.
    switch (displayType) {
    case 0:
        return names::kCode02;
    case 1:
        return names::kCode01;
    case 2:
        return names::kCode03;
    default:
        return nullptr;
    }
}

int LockCommand(int lockType) {
    // -1 stands for a lock type with no command; the write chain counts it as refused instead of
    // sending it.
    switch (lockType) {
    case 0:
        return kCmdLockNone;
    case 1:
        return kCmdLockTotal;
    case 2:
        return kCmdLockPartial;
    default:
        return -1;
    }
}
} // namespace

std::vector<CMLCommand> SetupReadChain() {
    using namespace names;
    // U and V are read twice, after D/E and again after F/G. ThresholdField maps both reads of a
    // register to the same field for a given kind, so the second reply overwrites the first.
    return {
        CMLCommand(kCmdUserCode),
        CMLCommand(kCmdModel),
        CMLCommand(kCmdSerial),
        CMLCommand(kCmdReadDateTime, kRegA),
        CMLCommand(kCmdReadDateTime, kRegB),
        CMLCommand(kCmdReadDateTime, kRegC),
        CMLCommand(kCmdReadInterval),
        CMLCommand(kCmdReadStartType),
        CMLCommand(kCmdReadDisplay),
        CMLCommand(kCmdReadLock),
        CMLCommand(kCmdReadThreshold, kRegD),
        CMLCommand(kCmdReadThreshold, kRegE),
        CMLCommand(kCmdReadThreshold, kRegU),
        CMLCommand(kCmdReadThreshold, kRegV),
        CMLCommand(kCmdReadThreshold, kRegF),
        CMLCommand(kCmdReadThreshold, kRegG),
        CMLCommand(kCmdReadThreshold, kRegU),
        CMLCommand(kCmdReadThreshold, kRegV),
        CMLCommand(kCmdReadConfig),
        CMLCommand(kCmdReadBattery),
        CMLCommand(kCmdReadUsedPages),
        CMLCommand(kCmdAlarmStatus, "", ""),
        CMLCommand(kCmdStatus),
    };
}

SetupReplyResult StoreSetupReply(const CMLCommand& command, std::string_view reply, int kind,
                                 SetupBlock& current, SetupBlock& next) {
    const std::string_view data = ReplyData(reply);
    // The length checks measure the whole reply, "&" and line end included: "&01\r\n" is 5 long
    // and passes the short check, "&FF83\r\n" is 7 and passes the word check.
    const bool shortReplyOk = reply.size() >= kShortReplyMinLength;
    const bool wordReplyOk = reply.size() >= kWordReplyMinLength;

    switch (command.GetNumber()) {
    case kCmdModel:
        return StoreText(data, &SetupBlock::model, current, next);
    case kCmdSerial:
        return StoreText(data, &SetupBlock::serialNumber, current, next);
    case kCmdUserCode:
        return StoreText(data, &SetupBlock::userCode, current, next);
    case kCmdFirmwareVersion:
        return StoreText(data, &SetupBlock::firmwareVersion, current, next);
    case kCmdFirmwareDate:
        return StoreText(data, &SetupBlock::firmwareDate, current, next);

    case kCmdReadDateTime: {
        const std::string which = command.GetParameter();
        // Register A is the instrument clock, decoded from 12 digits with seconds; B and C are
        // start and stop, decoded from 10; any other parameter is Ignored.
        SetupDateTime SetupBlock::*field = which == names::kRegA   ? &SetupBlock::instrDateTime
                                           : which == names::kRegB ? &SetupBlock::startRecDateTime
                                           : which == names::kRegC ? &SetupBlock::stopRecDateTime
                                                                   : nullptr;
        if (!field)
            return SetupReplyResult::Ignored;
        const auto t =
            field == &SetupBlock::instrDateTime ? DecodeClock(data) : DecodeStartStop(data);
        if (!t)
            return SetupReplyResult::Malformed;
        current.*field = *t;
        next.*field = *t;
        return SetupReplyResult::Stored;
    }

    case kCmdReadInterval:
        // Interval and used pages have no length check; a short reply is passed straight to the
        // hex parser.
        return StoreInt(LeadingByte(data), &SetupBlock::sampleTime, current, next);
    case kCmdReadUsedPages:
        return StoreInt(LeadingWord(data, false), &SetupBlock::usedPages, current, next);

    case kCmdReadStartType:
        if (!shortReplyOk)
            return SetupReplyResult::Ignored;
        return StoreInt(DecimalPair(data), &SetupBlock::startType, current, next);
    case kCmdReadConfig:
        if (!shortReplyOk)
            return SetupReplyResult::Ignored;
        return StoreInt(LeadingByte(data), &SetupBlock::config, current, next);
    case kCmdAlarmStatus: {
        if (!shortReplyOk)
            return SetupReplyResult::Ignored;
        // The alarm status is what the instrument shows now; the new block never sends it.
        const auto status = LeadingByte(data);
        if (!status)
            return SetupReplyResult::Malformed;
        current.alarmStatus = *status;
        return SetupReplyResult::Stored;
    }

    case kCmdReadThreshold: {
        if (!wordReplyOk)
            return SetupReplyResult::Ignored;
        const std::string reg = command.GetParameter();
        // A parameter that is not a single letter, or a register this kind does not use, is
        // Ignored rather than Malformed.
        int SetupBlock::*field = reg.size() == 1 ? ThresholdField(reg[0], kind) : nullptr;
        if (!field)
            return SetupReplyResult::Ignored;
        return StoreInt(LeadingWord(data, true), field, current, next);
    }
    case kCmdReadBattery:
        if (!wordReplyOk)
            return SetupReplyResult::Ignored;
        return StoreInt(LeadingWord(data, true), &SetupBlock::battery, current, next);

    case kCmdReadLock: {
        const auto byte = LeadingByte(data);
        // Only an unparsable byte is Malformed; every parsed byte maps to a lock type 0..2.
        return StoreInt(byte ? std::optional<int>(LockTypeOfByte(*byte)) : std::nullopt,
                        &SetupBlock::lockType, current, next);
    }
    case kCmdReadDisplay: {
        int type = -1;
        // The codes are tried in this order, so a reply holding more than one takes the first that
        // matches here; a reply holding none is Ignored, not Malformed.
        if (data.find(names::kCode02) != std::string_view::npos)
            type = 0;
        else if (data.find(names::kCode01) != std::string_view::npos)
            type = 1;
        else if (data.find(names::kCode03) != std::string_view::npos)
            type = 2;
        if (type < 0)
            return SetupReplyResult::Ignored;
        return StoreInt(type, &SetupBlock::displayType, current, next);
    }
    case kCmdStatus: {
        // Blanks around the status are trimmed first, and fewer than two characters left is
        // Ignored; only the first byte becomes flags.
        const std::string_view flags = TrimBlanks(data);
        if (flags.size() < 2)
            return SetupReplyResult::Ignored;
        return StoreInt(LeadingByte(flags), &SetupBlock::flags, current, next);
    }
    default:
        return SetupReplyResult::Ignored;
    }
}

std::vector<CMLCommand> SetupWriteChain(const SetupBlock& current, SetupBlock& next, int kind,
                                        bool recording, int* skipped) {
    using namespace names;
    std::vector<CMLCommand> chain;
    int refused = 0;

    // The user code goes whenever it differs, with no check here; CMLCommand's IsValid inside Add
    // decides whether it can be sent.
    if (next.userCode != current.userCode)
        Add(chain, CMLCommand(kCmdWriteUserCode, "", next.userCode), refused);

    struct DateWrite {
        SetupDateTime SetupBlock::*field;
        const char* letter;
        std::string (*encode)(const SetupDateTime&);
    };
    const DateWrite dates[] = {
        {&SetupBlock::instrDateTime, kRegA, EncodeClock},
        {&SetupBlock::startRecDateTime, kRegB, EncodeStartStop},
        {&SetupBlock::stopRecDateTime, kRegC, EncodeStartStop},
    };
    // Dates go in the order A, B, C. An encoder returns empty for a date it cannot send, and that
    // is counted here because Add never sees it.
    for (const DateWrite& d : dates) {
        if (!DateTimeDiffers(next.*d.field, current.*d.field))
            continue;
        const std::string digits = d.encode(next.*d.field);
        if (digits.empty()) {
            ++refused;
            continue;
        }
        Add(chain, CMLCommand(kCmdWriteDateTime, d.letter, digits), refused);
        // A sent date in next becomes the default SetupDateTime: zero fields, not valid.
        next.*d.field = SetupDateTime{};
    }

    if (next.startType != current.startType) {
        Add(chain, CMLCommand(kCmdWriteStartType, "", "0" + std::to_string(next.startType)),
            refused);
        next.startType = -1;
    }
    if (next.sampleTime != current.sampleTime) {
        Add(chain, CMLCommand(kCmdWriteInterval, "", HexByte(next.sampleTime)), refused);
        next.sampleTime = -1;
    }

    for (const ThresholdRegister& t : ThresholdRegistersWritten(kind)) {
        if (next.*t.field == current.*t.field)
            continue;
        // A value outside 16 bits is refused rather than wrapped: 40000 is counted, not sent as
        // -25536.
        if (next.*t.field < kThresholdWireMin || next.*t.field > kThresholdWireMax) {
            ++refused;
            continue;
        }
        Add(chain, CMLCommand(kCmdWriteThreshold, t.reg, HexWord(next.*t.field)), refused);
        next.*t.field = 0;
    }

    // Unlike the fields above, lockType and displayType stay unchanged in next after their command
    // is queued.
    if (next.lockType != current.lockType) {
        const int number = LockCommand(next.lockType);
        if (number < 0)
            ++refused;
        else
            Add(chain, CMLCommand(number), refused);
    }

    // Display type is only considered for kinds other than KX410 and KX440; on those a differing
    // value is neither sent nor counted.
    if (WritesDisplayType(kind) && next.displayType != current.displayType) {
        if (const char* code = DisplayCode(next.displayType))
            Add(chain, CMLCommand(kCmdWriteDisplay, "", code), refused);
        else
            ++refused;
    }

    // CONFIG is sent even when unchanged, but never while recording: the logger must not
    // change its channel layout under a running recording.
    if (!recording)
        Add(chain, CMLCommand(kCmdWriteConfig, "", HexByte(next.config)), refused);

    if (next.flags != current.flags) {
        // Any change of flags, even a single alarm bit, queues kCmdClearMemory1 before the new
        // FLAGS byte.
        Add(chain, CMLCommand(kCmdClearMemory1), refused);
        Add(chain, CMLCommand(kCmdWriteFlags, "", HexByte(next.flags)), refused);
        next.flags = 0;
    }

    if (skipped)
        *skipped = refused;
    return chain;
}

std::vector<ThresholdRegister> ThresholdRegistersWritten(int kind) {
    using namespace names;
    // E and D always go first. A KX440 then sends its RH pair as V and U; every other kind sends
    // it as G and F, and a KX410 adds ht2/lt2 as V and U.
    std::vector<ThresholdRegister> thresholds = {{&SetupBlock::htAlarm, kRegE},
                                                 {&SetupBlock::ltAlarm, kRegD}};
    if (kind == kKindKX440) {
        thresholds.push_back({&SetupBlock::hrhAlarm, kRegV});
        thresholds.push_back({&SetupBlock::lrhAlarm, kRegU});
    } else {
        thresholds.push_back({&SetupBlock::hrhAlarm, kRegG});
        thresholds.push_back({&SetupBlock::lrhAlarm, kRegF});
        if (kind == kKindKX410) {
            thresholds.push_back({&SetupBlock::ht2Alarm, kRegV});
            thresholds.push_back({&SetupBlock::lt2Alarm, kRegU});
        }
    }
    return thresholds;
}

bool WritesDisplayType(int kind) {
    return kind != kKindKX410 && kind != kKindKX440;
}

bool IsRealDateTime(const SetupDateTime& t) {
    // && stops at the first failed test, so DaysInMonth only ever sees a month in 1..12. For
    // example, 29 February 2100 fails, since 2100 is not a leap year.
    return t.year >= kFirstYear && t.year <= kLastYear && t.month >= 1 && t.month <= 12 &&
           t.day >= 1 && t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 &&
           t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

std::string EncodeClock(const SetupDateTime& t) {
    if (!CanSend(t))
        return {};
    return DateDigits(t) + HexByte(t.second);
}

std::string EncodeStartStop(const SetupDateTime& t) {
    if (!CanSend(t))
        return {};
    return DateDigits(t) + "0";
}

std::optional<SetupDateTime> DecodeClock(std::string_view digits) {
    return DecodeDateFields(digits, kClockDigits);
}

std::optional<SetupDateTime> DecodeStartStop(std::string_view digits) {
    return DecodeDateFields(digits, kStartStopDigits);
}

int LockTypeOfByte(int byte) {
    // Traced: 0x3F gives 0, 0x40 and 0xC0 give 1, 0x80 gives 2.
    if ((byte & 0xC0) == 0)
        return 0;
    return (byte & 0x40) ? 1 : 2;
}

} // namespace qv7
