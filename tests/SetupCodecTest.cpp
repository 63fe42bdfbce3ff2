/*
 * These tests check the codec between a logger's setup and its command texts. SetupReadChain lists
 * the read commands in order. StoreSetupReply parses each reply and stores the value into the
 * current and the next SetupBlock, or reports it Ignored or Malformed. A kind argument decides
 * which field a threshold register feeds. SetupWriteChain compares next against current and emits
 * a command for each changed field that can be encoded. It clears fields in next once their
 * command is queued, and counts the changes it could not send.
 */
#include "comm/SetupCodec.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace qv7 {
namespace {

// Turns a chain into its wire texts, so a mismatch prints as readable strings.
std::vector<std::string> Texts(const std::vector<CMLCommand>& chain) {
    std::vector<std::string> texts;
    for (const CMLCommand& c : chain)
        texts.push_back(c.GetText());
    return texts;
}

// A block as a logger might hold it, every date valid.
SetupBlock SampleBlock() {
    SetupBlock b;
    b.userCode = "         ROOM 12";
    // The fields are year, month, day, hour, minute, second and valid. EncodeClock shows the wire
    // form: 2016-03-05 14:30:15 becomes 10 03 05 0E 1E 0F, with the year counted from 2000.
    b.instrDateTime = {2016, 3, 5, 14, 30, 15, true};
    b.startRecDateTime = {2016, 3, 6, 8, 0, 0, true};
    b.stopRecDateTime = {2016, 3, 7, 18, 0, 0, true};
    b.startType = 1;
    b.sampleTime = 5;
    b.flags = 0x08;
    // With recording false and nothing changed, this config is still sent as WC06.
    b.config = 0x06;
    b.htAlarm = 300;
    b.ltAlarm = -50;
    b.ht2Alarm = 400;
    b.lt2Alarm = -100;
    b.hrhAlarm = 800;
    b.lrhAlarm = 200;
    b.lockType = 0;
    b.displayType = 2;
    return b;
}

// There are twenty-three commands; RU and RV are each asked twice. Every command must also report
// itself valid.
TEST(SetupReadChain, QueuesTheTwentyThreeReadsInOrder) {
    const std::vector<std::string> expected = {
        "G2\r\n", "G0\r\n", "G1\r\n", "FA\r\n", "FB\r\n", "FC\r\n", "RA\r\n", "RI\r\n",
        "RX\r\n", "RW\r\n", "RD\r\n", "RE\r\n", "RU\r\n", "RV\r\n", "RF\r\n", "RG\r\n",
        "RU\r\n", "RV\r\n", "RC\r\n", "RT\r\n", "RM\r\n", "RP\r\n", "RH\r\n"};
    const auto chain = SetupReadChain();
    EXPECT_EQ(Texts(chain), expected);
    for (const CMLCommand& c : chain)
        EXPECT_TRUE(c.IsValid()) << c.GetText();
}

// --- Replies ---------------------------------------------------------------------------

constexpr int kUntouched = 999;

struct ReplyCase {
    int number;
    const char* p1;
    const char* reply;
    int kind;
    // A pointer to member lets one table cover many int fields of SetupBlock.
    int SetupBlock::*field;
    int expected; // kUntouched when the field must keep its value
    SetupReplyResult result;
};

// Values are hex, in either case. Four-digit alarms are 16-bit two's complement: FF83 is 65411 -
// 65536 = -125. A reply with the wrong number of digits is Ignored, while one with a non-hex
// character is Malformed. Blanks around the digits are trimmed. Lock and display values are
// derived, not stored raw. Where register U, V, F or G lands depends on kind. A reply to command 3
// is not a setup value.
const ReplyCase kReplyCases[] = {
    {30, "", "&05\r\n", 0, &SetupBlock::sampleTime, 5, SetupReplyResult::Stored},
    {30, "", "&0Z\r\n", 0, &SetupBlock::sampleTime, kUntouched, SetupReplyResult::Malformed},
    {45, "", "&07D0\r\n", 0, &SetupBlock::usedPages, 2000, SetupReplyResult::Stored},
    {28, "", "&01\r\n", 0, &SetupBlock::startType, 1, SetupReplyResult::Stored},
    {28, "", "&1\r\n", 0, &SetupBlock::startType, kUntouched, SetupReplyResult::Ignored},
    {39, "", "&0e\r\n", 0, &SetupBlock::config, 0x0E, SetupReplyResult::Stored}, // lower case
    {39, "", "&E\r\n", 0, &SetupBlock::config, kUntouched, SetupReplyResult::Ignored},
    {34, "E", "&FF83\r\n", 0, &SetupBlock::htAlarm, -125, SetupReplyResult::Stored},
    {34, "D", "&ff83\r\n", 0, &SetupBlock::ltAlarm, -125, SetupReplyResult::Stored},
    {34, "E", "&F83\r\n", 0, &SetupBlock::htAlarm, kUntouched, SetupReplyResult::Ignored},
    {34, "E", "&FG83\r\n", 0, &SetupBlock::htAlarm, kUntouched, SetupReplyResult::Malformed},
    {34, "G", "&0320\r\n", 0, &SetupBlock::hrhAlarm, 800, SetupReplyResult::Stored},
    {34, "F", "&00C8\r\n", 1, &SetupBlock::lrhAlarm, 200, SetupReplyResult::Stored},
    {34, "G", "&0320\r\n", 4, &SetupBlock::hrhAlarm, kUntouched, SetupReplyResult::Ignored},
    {34, "V", "&0190\r\n", 3, &SetupBlock::ht2Alarm, 400, SetupReplyResult::Stored},
    {34, "U", "&FF9C\r\n", 3, &SetupBlock::lt2Alarm, -100, SetupReplyResult::Stored},
    {34, "V", "&0190\r\n", 4, &SetupBlock::hrhAlarm, 400, SetupReplyResult::Stored},
    {34, "U", "&FF9C\r\n", 4, &SetupBlock::lrhAlarm, -100, SetupReplyResult::Stored},
    {34, "V", "&0190\r\n", 0, &SetupBlock::ht2Alarm, kUntouched, SetupReplyResult::Ignored},
    {47, "", "&0AAA\r\n", 0, &SetupBlock::battery, 0x0AAA, SetupReplyResult::Stored},
    {47, "", "&AAA\r\n", 0, &SetupBlock::battery, kUntouched, SetupReplyResult::Ignored},
    {22, "", "&C0\r\n", 0, &SetupBlock::lockType, 1, SetupReplyResult::Stored},
    {22, "", "&80\r\n", 0, &SetupBlock::lockType, 2, SetupReplyResult::Stored},
    {22, "", "&3F\r\n", 0, &SetupBlock::lockType, 0, SetupReplyResult::Stored},
    {22, "", "&Q0\r\n", 0, &SetupBlock::lockType, kUntouched, SetupReplyResult::Malformed},
    {38, "", "&0102\r\n", 0, &SetupBlock::displayType, 0, SetupReplyResult::Stored},
    {38, "", "&01\r\n", 0, &SetupBlock::displayType, 1, SetupReplyResult::Stored},
    {38, "", "&03\r\n", 0, &SetupBlock::displayType, 2, SetupReplyResult::Stored},
    {38, "", "&07\r\n", 0, &SetupBlock::displayType, kUntouched, SetupReplyResult::Ignored},
    {32, "", "& 0C \r\n", 0, &SetupBlock::flags, 0x0C, SetupReplyResult::Stored},
    {32, "", "& C \r\n", 0, &SetupBlock::flags, kUntouched, SetupReplyResult::Ignored},
    {32, "", "&X6\r\n", 0, &SetupBlock::flags, kUntouched, SetupReplyResult::Malformed},
    {3, "", "&C+0235\r\n", 0, &SetupBlock::flags, kUntouched, SetupReplyResult::Ignored},
};

TEST(StoreSetupReply, StoresEachReplyInBothBlocksOrKeepsTheField) {
    for (const ReplyCase& c : kReplyCases) {
        SCOPED_TRACE(std::string(c.reply) + " kind " + std::to_string(c.kind));
        SetupBlock current, next;
        // Both blocks start at the sentinel, so each expectation below proves whether the reply
        // was stored in that block.
        current.*c.field = kUntouched;
        next.*c.field = kUntouched;
        EXPECT_EQ(StoreSetupReply(CMLCommand(c.number, c.p1), c.reply, c.kind, current, next),
                  c.result);
        EXPECT_EQ(current.*c.field, c.expected);
        EXPECT_EQ(next.*c.field, c.expected);
    }
}

// Command 36 is stored in the current block only: next keeps its 3. A reply of the wrong length is
// Ignored and leaves the stored 0x10 in place.
TEST(StoreSetupReply, AlarmStatusGoesIntoTheCurrentBlockOnly) {
    SetupBlock current, next;
    next.alarmStatus = 3;
    EXPECT_EQ(StoreSetupReply(CMLCommand(36, "", ""), "&10\r\n", 0, current, next),
              SetupReplyResult::Stored);
    EXPECT_EQ(current.alarmStatus, 0x10);
    EXPECT_EQ(next.alarmStatus, 3);
    EXPECT_EQ(StoreSetupReply(CMLCommand(36, "", ""), "&1\r\n", 0, current, next),
              SetupReplyResult::Ignored);
    EXPECT_EQ(current.alarmStatus, 0x10);
}

TEST(StoreSetupReply, TextsLoseTrailingBlanksButKeepLeadingOnes) {
    SetupBlock current, next;
    // Trailing blanks are stripped from texts, but leading blanks are part of a user code and are
    // kept.
    StoreSetupReply(CMLCommand(16), "&KX420-1   \r\n", 0, current, next);
    StoreSetupReply(CMLCommand(27), "&         ROOM 12\r\n", 0, current, next);
    StoreSetupReply(CMLCommand(17), "&00123456  \r\n", 0, current, next);
    EXPECT_EQ(next.model, "KX420-1");
    EXPECT_EQ(current.userCode, "         ROOM 12");
    EXPECT_EQ(next.serialNumber, "00123456");
}

TEST(StoreSetupReply, DateTimes) {
    struct Case {
        const char* which;
        const char* reply;
        SetupReplyResult result;
        SetupDateTime expected;
    };
    // Both blocks hold this date beforehand, so a Malformed reply must leave it unchanged.
    const SetupDateTime before{2001, 1, 1, 0, 0, 0, true};
    // Register A carries twelve digits with seconds, and B and C carry ten without. A twelve-digit
    // C reply is also accepted. 0x11, 0x02, 0x1D gives 2017-02-29, which is stored with valid
    // false, since 2017 has no 29 February. The same happens to an all-zero start.
    const Case cases[] = {
        {"A", "&1003050E1E0F\r\n", SetupReplyResult::Stored, {2016, 3, 5, 14, 30, 15, true}},
        {"A", "&1003050e1e0f\r\n", SetupReplyResult::Stored, {2016, 3, 5, 14, 30, 15, true}},
        {"B", "&1003050E1E\r\n", SetupReplyResult::Stored, {2016, 3, 5, 14, 30, 0, true}},
        {"C", "&1003050E1E00\r\n", SetupReplyResult::Stored, {2016, 3, 5, 14, 30, 0, true}},
        // A start never set: stored, but not a date anybody can send back.
        {"B", "&0000000000\r\n", SetupReplyResult::Stored, {2000, 0, 0, 0, 0, 0, false}},
        {"A", "&11021D000000\r\n", SetupReplyResult::Stored, {2017, 2, 29, 0, 0, 0, false}},
        {"A", "&10030G0E1E0F\r\n", SetupReplyResult::Malformed, before},
        {"B", "&1003\r\n", SetupReplyResult::Malformed, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        SetupBlock current, next;
        current.instrDateTime = current.startRecDateTime = current.stopRecDateTime = before;
        next = current;
        EXPECT_EQ(StoreSetupReply(CMLCommand(13, c.which), c.reply, 0, current, next), c.result);
        // Picks the date member that the register letter fills.
        const auto field = c.which[0] == 'A'   ? &SetupBlock::instrDateTime
                           : c.which[0] == 'B' ? &SetupBlock::startRecDateTime
                                               : &SetupBlock::stopRecDateTime;
        EXPECT_EQ(current.*field, c.expected);
        EXPECT_EQ(next.*field, c.expected);
    }
}

// The whole read chain answered register by register: which threshold ends up where.
TEST(StoreSetupReply, ThresholdRegistersByKind) {
    struct Expected {
        int kind, ht, lt, hrh, lrh, ht2, lt2;
    };
    // Each register answers with its own value; U and V answer differently the second time.
    const Expected cases[] = {
        {0, 0x0E, 0x0D, 0x0A, 0x0F, kUntouched, kUntouched},
        {1, 0x0E, 0x0D, 0x0A, 0x0F, kUntouched, kUntouched},
        {3, 0x0E, 0x0D, 0x0A, 0x0F, 0x0B, 0x02},
        {4, 0x0E, 0x0D, 0x0B, 0x02, kUntouched, kUntouched}, // the later U and V win
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE("kind " + std::to_string(e.kind));
        SetupBlock current, next;
        for (SetupBlock* b : {&current, &next})
            b->htAlarm = b->ltAlarm = b->hrhAlarm = b->lrhAlarm = b->ht2Alarm = b->lt2Alarm =
                kUntouched;
        // Counts how often each register has been asked, so the second U or V gets its second
        // answer.
        std::map<std::string, int> asked;
        const std::map<std::string, std::vector<int>> answers = {
            {"E", {0x0E}}, {"D", {0x0D}},       {"G", {0x0A}},
            {"F", {0x0F}}, {"U", {0x01, 0x02}}, {"V", {0x0C, 0x0B}}};
        for (const CMLCommand& c : SetupReadChain()) {
            if (c.GetNumber() != 34)
                continue;
            const std::string reg = c.GetParameter();
            // at throws if the chain asks a register that is not in the map, or asks one more
            // often than answers exist, which fails the test loudly.
            const int value = answers.at(reg).at(asked[reg]++);
            char reply[16];
            // Formats the reply as the logger would: four uppercase hex digits after the
            // ampersand.
            std::snprintf(reply, sizeof reply, "&%04X\r\n", value);
            StoreSetupReply(c, reply, e.kind, current, next);
        }
        for (const SetupBlock* b : {&current, &next}) {
            EXPECT_EQ(b->htAlarm, e.ht);
            EXPECT_EQ(b->ltAlarm, e.lt);
            EXPECT_EQ(b->hrhAlarm, e.hrh);
            EXPECT_EQ(b->lrhAlarm, e.lrh);
            EXPECT_EQ(b->ht2Alarm, e.ht2);
            EXPECT_EQ(b->lt2Alarm, e.lt2);
        }
    }
}

// --- Writing ---------------------------------------------------------------------------

TEST(SetupWriteChain, NoChangeSendsOnlyConfigAndNothingWhileRecording) {
    // With next equal to current, only the config goes out while not recording, and nothing at all
    // goes out while recording.
    const SetupBlock current = SampleBlock();
    SetupBlock next = current;
    int skipped = -1;
    EXPECT_EQ(Texts(SetupWriteChain(current, next, 0, false, &skipped)),
              std::vector<std::string>{"WC06\r\n"});
    EXPECT_EQ(skipped, 0);
    EXPECT_TRUE(SetupWriteChain(current, next, 0, true).empty());

    // Two dates that are both unset are no change, whatever their fields hold.
    SetupBlock unsetCurrent = current;
    // Two unset dates compare equal even when their fields differ, as here with 2000-0-0 against a
    // default date.
    unsetCurrent.startRecDateTime = {2000, 0, 0, 0, 0, 0, false};
    next.startRecDateTime = SetupDateTime{};
    EXPECT_TRUE(SetupWriteChain(unsetCurrent, next, 0, true).empty());
}

// Each case applies its change to a copy of the sample block and expects exactly its texts: T2 and
// the user code, DA/DB/DC and the date digits, W plus a register letter and hex digits, K commands
// for locks, and nothing when the field cannot be sent for that kind.
struct WriteCase {
    const char* what;
    int kind;
    std::function<void(SetupBlock&)> change;
    std::vector<std::string> texts;
};

TEST(SetupWriteChain, EachChangedFieldGoesWithItsEncoding) {
    // The clock 2017-12-31 23:59:58 encodes as 11 0C 1F 17 3B 3A. Start and stop dates drop the
    // last digit, giving eleven. An alarm of -125 is sent as FF83. Locks 1 and 2 send KA and KC. A
    // flags change sends K5 before WH.
    const std::vector<WriteCase> cases = {
        {"user code",
         0,
         [](SetupBlock& b) { b.userCode = "      COLD ROOM"; },
         {"T2      COLD ROOM\r\n"}},
        {"clock",
         0,
         [](SetupBlock& b) { b.instrDateTime = {2016, 3, 5, 14, 30, 15, true}; },
         {}}, // equal to current
        {"clock",
         0,
         [](SetupBlock& b) { b.instrDateTime = {2017, 12, 31, 23, 59, 58, true}; },
         {"DA110C1F173B3A\r\n"}},
        {"start",
         0,
         [](SetupBlock& b) { b.startRecDateTime = {2016, 3, 5, 14, 30, 0, true}; },
         {"DB1003050E1E0\r\n"}},
        {"stop",
         0,
         [](SetupBlock& b) { b.stopRecDateTime = {2016, 3, 5, 14, 30, 0, true}; },
         {"DC1003050E1E0\r\n"}},
        {"start type", 0, [](SetupBlock& b) { b.startType = 0; }, {"WI00\r\n"}},
        {"interval", 0, [](SetupBlock& b) { b.sampleTime = 10; }, {"WA0A\r\n"}},
        {"high", 0, [](SetupBlock& b) { b.htAlarm = -125; }, {"WEFF83\r\n"}},
        {"low", 0, [](SetupBlock& b) { b.ltAlarm = 50; }, {"WD0032\r\n"}},
        {"RH high", 0, [](SetupBlock& b) { b.hrhAlarm = 900; }, {"WG0384\r\n"}},
        {"ch2 low", 1, [](SetupBlock& b) { b.lrhAlarm = 10; }, {"WF000A\r\n"}},
        {"ch2 high KX440", 4, [](SetupBlock& b) { b.hrhAlarm = 900; }, {"WV0384\r\n"}},
        {"ch2 low KX440", 4, [](SetupBlock& b) { b.lrhAlarm = 10; }, {"WU000A\r\n"}},
        {"ext high KX410", 3, [](SetupBlock& b) { b.ht2Alarm = 900; }, {"WV0384\r\n"}},
        {"ext low KX410", 3, [](SetupBlock& b) { b.lt2Alarm = 10; }, {"WU000A\r\n"}},
        {"ext high KX420", 0, [](SetupBlock& b) { b.ht2Alarm = 900; }, {}},
        {"total lock", 0, [](SetupBlock& b) { b.lockType = 1; }, {"KA\r\n"}},
        {"partial lock", 0, [](SetupBlock& b) { b.lockType = 2; }, {"KC\r\n"}},
        {"display 0", 1, [](SetupBlock& b) { b.displayType = 0; }, {"WB02\r\n"}},
        {"display 1", 0, [](SetupBlock& b) { b.displayType = 1; }, {"WB01\r\n"}},
        {"display KX410", 3, [](SetupBlock& b) { b.displayType = -1; }, {}},
        {"display KX440", 4, [](SetupBlock& b) { b.displayType = 0; }, {}},
        {"flags", 0, [](SetupBlock& b) { b.flags = 0x0C; }, {"K5\r\n", "WH0C\r\n"}},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SetupBlock current = SampleBlock();
        SetupBlock next = current;
        c.change(next);
        // Recording is true here so that the unchanged config is not sent, leaving each case's own
        // command alone in the chain.
        EXPECT_EQ(Texts(SetupWriteChain(current, next, c.kind, /*recording=*/true)), c.texts);
    }
    // Going from lock type 2 back to no lock sends KB.
    SetupBlock current = SampleBlock();
    current.lockType = 2;
    SetupBlock next = SampleBlock();
    EXPECT_EQ(Texts(SetupWriteChain(current, next, 0, true)), std::vector<std::string>{"KB\r\n"});
}

TEST(SetupWriteChain, EverythingChangedGoesInTheLoggersOrderAndClearsWhatWasSent) {
    // A default-constructed current makes every field of the sample block count as changed.
    const SetupBlock current;
    SetupBlock next = SampleBlock();
    next.lockType = 1;
    next.flags = 0x2C;
    int skipped = -1;
    // The commands follow a fixed order, whatever order the fields change in. Kind 3 sends the
    // second-channel limits as WV and WU.
    EXPECT_EQ(Texts(SetupWriteChain(current, next, 3, false, &skipped)),
              (std::vector<std::string>{"T2         ROOM 12\r\n", "DA1003050E1E0F\r\n",
                                        "DB10030608000\r\n", "DC10030712000\r\n", "WI01\r\n",
                                        "WA05\r\n", "WE012C\r\n", "WDFFCE\r\n", "WG0320\r\n",
                                        "WF00C8\r\n", "WV0190\r\n", "WUFF9C\r\n", "KA\r\n",
                                        "WC06\r\n", "K5\r\n", "WH2C\r\n"}));
    EXPECT_EQ(skipped, 0);

    // Once their commands are queued, the dates go back to default, the start type and interval to
    // -1, and the alarms and flags to zero in next.
    EXPECT_EQ(next.instrDateTime, SetupDateTime{});
    EXPECT_EQ(next.startRecDateTime, SetupDateTime{});
    EXPECT_EQ(next.stopRecDateTime, SetupDateTime{});
    EXPECT_EQ(next.startType, -1);
    EXPECT_EQ(next.sampleTime, -1);
    EXPECT_EQ(next.htAlarm, 0);
    EXPECT_EQ(next.ltAlarm, 0);
    EXPECT_EQ(next.hrhAlarm, 0);
    EXPECT_EQ(next.lrhAlarm, 0);
    EXPECT_EQ(next.ht2Alarm, 0);
    EXPECT_EQ(next.lt2Alarm, 0);
    EXPECT_EQ(next.flags, 0);
    // Fields without such a side effect keep the user's values.
    EXPECT_EQ(next.userCode, "         ROOM 12");
    EXPECT_EQ(next.lockType, 1);
    EXPECT_EQ(next.config, 0x06);
}

// Six changes cannot be encoded: an invalid clock, a year before 2000, lock type 5, display type
// 7, and alarms outside the 16-bit range (65536 and -32769). Each is skipped and counted. Interval
// 3 and the largest alarm, 32767 (7FFF), still go out.
TEST(SetupWriteChain, ValuesThatCannotTravelAreSkippedAndCounted) {
    const SetupBlock current = SampleBlock();
    SetupBlock next = current;
    next.instrDateTime.valid = false;                      // never read, never set
    next.startRecDateTime = {1999, 12, 31, 0, 0, 0, true}; // before the logger's years
    next.lockType = 5;
    next.displayType = 7;
    next.sampleTime = 3;
    next.htAlarm = 65536; // would arrive as 0
    next.ltAlarm = -32769;
    next.hrhAlarm = 32767; // the largest that fits
    int skipped = 0;
    EXPECT_EQ(Texts(SetupWriteChain(current, next, 0, true, &skipped)),
              (std::vector<std::string>{"WA03\r\n", "WG7FFF\r\n"}));
    EXPECT_EQ(skipped, 6);
    // What was not sent is still there to correct.
    EXPECT_EQ(next.startRecDateTime.year, 1999);
    EXPECT_EQ(next.htAlarm, 65536);
}

TEST(SetupEncodings, DatesAndBattery) {
    // EncodeStartStop gives the clock text with the last digit dropped: 1003050E1E0F becomes
    // 1003050E1E0.
    EXPECT_EQ(EncodeClock({2016, 3, 5, 14, 30, 15, true}), "1003050E1E0F");
    EXPECT_EQ(EncodeStartStop({2016, 3, 5, 14, 30, 15, true}), "1003050E1E0");
    // Year 2255 is 0xFF plus 2000, the last year that fits in two digits. Year 2256, and a day
    // that does not exist, both give an empty text.
    EXPECT_EQ(EncodeClock({2255, 12, 31, 23, 59, 59, true}), "FF0C1F173B3B");
    EXPECT_EQ(EncodeClock({2256, 1, 1, 0, 0, 0, true}), "");
    EXPECT_EQ(EncodeClock({2016, 2, 30, 0, 0, 0, true}), "");
    // IsRealDateTime judges only the calendar and ignores the valid flag. 2016 is a leap year, but
    // 2100 is not, being a century year not divisible by 400.
    EXPECT_TRUE(IsRealDateTime({2016, 2, 29, 0, 0, 0, false}));
    EXPECT_FALSE(IsRealDateTime({2100, 2, 29, 0, 0, 0, true}));
    EXPECT_EQ(DecodeClock("1003050E1E0F"), (SetupDateTime{2016, 3, 5, 14, 30, 15, true}));
    // Worked battery values: 2730 counts give 0.739 V, and 11084 counts give 3.0 V within a
    // millivolt.
    EXPECT_NEAR(BatteryVolts(2730), 0.739, 1e-9);
    EXPECT_NEAR(BatteryVolts(11084), 3.0, 0.001);
}

} // namespace
} // namespace qv7
