// The simulator's memory: pages laid out byte for byte as the logger sends them, made-up
// samples that look like a real installation, and the continuous memory's ring with its
// pointers, counters and status.

#include "sim/GeneratedMemory.h"
#include "sim/LoggerMemory.h"
#include "sim/MemoryPage.h"
#include "sim/SampleGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace qv7::sim {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// 2024/06/15 10:20:30.
constexpr sys_seconds kStart = sys_days{year{2024} / 6 / 15} + 10h + 20min + 30s;

// Sample n's word of column c: (n, c) readable in the page bytes.
std::uint16_t WordOf(int sample, int column) {
    // Sample n, column c gives n * 4 + c, so sample 10 column 1 is 41. These tests use at most
    // three columns, so no two (sample, column) pairs share a word, and a misplaced word shows
    // which one it was.
    return static_cast<std::uint16_t>(sample * 4 + column);
}

// Words go sample by sample, every column of one sample before the next sample, which is the order
// the layout test reads them back in. The start is always kStart, and the defaults give config
// 0x06 and interval code 7.
SampleRun Report(int columns, int samples, std::uint8_t config = 0x06, int intervalCode = 7) {
    SampleRun report{kStart, intervalCode, config, columns, {}};
    for (int n = 0; n < samples; ++n)
        for (int c = 0; c < columns; ++c)
            report.words.push_back(WordOf(n, c));
    return report;
}

std::uint16_t WordAt(const MemoryPage& page, std::size_t offset) {
    // Big-endian: the byte at offset is the high half, so bytes 0x01 0x2C read as 300.
    return static_cast<std::uint16_t>(page[offset] << 8 | page[offset + 1]);
}

// XOR of every byte except index 1, which is where each page keeps its checksum; the tests compare
// the result with page[1].
std::uint8_t XorOfAllButChecksum(const MemoryPage& page) {
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < page.size(); ++i)
        sum ^= i == 1 ? 0 : page[i];
    return sum;
}

// One layout expectation: types lists the first byte of each page in order, and lastCount is byte
// 2 of the last page, the number of sample bytes it holds.
struct LayoutCase {
    const char* what;
    int columns;
    int samples;
    std::vector<std::uint8_t> types;
    int lastCount;
};

TEST(MemoryPage, ReportsAreLaidOutInPagesOfTheirTypes) {
    // A page holds 240 sample bytes, so two columns fit 60 samples, three fit 40 and one fits 120.
    // 100 two-column samples give 60 then 40, with a last count of 40 * 4 = 160. 150 three-column
    // samples give 40, 40, 40 and 30, with a last count of 30 * 6 = 180. A report that fits one
    // page gets type 0x3C. Longer ones open with 0xA5, close with 0x5A and use 0xC3 between.
    const LayoutCase cases[] = {
        {"100 two-column samples: 60 on the first page, 40 on the last", 2, 100, {0xA5, 0x5A}, 160},
        {"one page exactly", 2, 60, {0x3C}, 240},
        {"a few samples", 2, 10, {0x3C}, 40},
        {"three columns, 40 a page", 3, 150, {0xA5, 0xC3, 0xC3, 0x5A}, 180},
        {"a last page filled up", 3, 120, {0xA5, 0xC3, 0x5A}, 240},
        {"one column, one sample over a page", 1, 121, {0xA5, 0x5A}, 2},
        {"no column recorded", 0, 0, {0x3C}, 0},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SampleRun report = Report(c.columns, c.samples);
        const std::vector<MemoryPage> pages = ReportPages(report);
        std::vector<std::uint8_t> types;
        for (const MemoryPage& page : pages) {
            types.push_back(page[0]);
            EXPECT_EQ(page[1], XorOfAllButChecksum(page));
            EXPECT_EQ(page[3], 0x06) << "every page carries CONFIG";
        }
        EXPECT_EQ(types, c.types);
        EXPECT_EQ(pages.back()[2], c.lastCount);

        // The samples follow one another across the pages with no gap, big-endian.
        const int perPage = SamplesPerPage(c.columns);
        // Every seventh sample is checked. Its page is n / perPage and its word sits at 24 plus
        // twice its index on that page, so with three columns, sample 49 column 0 is on page 1 at
        // 24 + (9 * 3) * 2 = 78.
        for (int n = 0; n < c.samples; n += 7) {
            const MemoryPage& page = pages[std::size_t(n / perPage)];
            for (int col = 0; col < c.columns; ++col)
                EXPECT_EQ(WordAt(page, 24 + std::size_t((n % perPage) * c.columns + col) * 2),
                          WordOf(n, col))
                    << "sample " << n << " column " << col;
        }
    }
}

TEST(MemoryPage, OnlyHeaderPagesCarryTheStartAndInterval) {
    // 130 three-column samples at 40 a page make pages of 40, 40, 40 and 10 samples, so the last
    // page holds 10 * 6 = 60 bytes.
    const std::vector<MemoryPage> pages = ReportPages(Report(3, 130, 0x2E, 7));
    ASSERT_EQ(pages.size(), 4u);
    // 2024/06/15 10:20:30, 10 minutes.
    const std::vector<std::uint8_t> header{0x18, 0x06, 0x0F, 0x0A, 0x14, 0x1E, 0x07};
    // Bytes 4 to 10 of the first page hold the start as plain binary numbers, with the year
    // counted from 2000 (0x18 is 24, 0x0F is 15), followed by the interval code.
    EXPECT_EQ(std::vector<std::uint8_t>(pages[0].begin() + 4, pages[0].begin() + 11), header);
    // Later pages of the same report leave the whole header area, bytes 4 to 23, erased at 0xFF.
    for (std::size_t p = 1; p < pages.size(); ++p)
        EXPECT_TRUE(std::all_of(pages[p].begin() + 4, pages[p].begin() + 24,
                                [](std::uint8_t b) { return b == 0xFF; }))
            << "page " << p;
    // Past the byte count the page stays erased.
    EXPECT_EQ(pages[3][2], 60);
    EXPECT_TRUE(std::all_of(pages[3].begin() + 24 + 60, pages[3].end(),
                            [](std::uint8_t b) { return b == 0xFF; }));

    // A continuous page is a single page with its own header: 0x77 while more follows and 0x99
    // when it is the last. 13 two-column samples fill 13 * 4 = 52 bytes.
    const MemoryPage full = ContinuousPage(Report(2, 60), false);
    const MemoryPage last = ContinuousPage(Report(2, 13), true);
    EXPECT_EQ(full[0], 0x77);
    EXPECT_EQ(full[2], 240);
    EXPECT_EQ(last[0], 0x99);
    EXPECT_EQ(last[2], 52);
    // Both kinds carry the start's year byte at 4, the interval code at 10 and a valid checksum.
    for (const MemoryPage& page : {full, last}) {
        EXPECT_EQ(page[4], 0x18);
        EXPECT_EQ(page[10], 0x07);
        EXPECT_EQ(page[1], XorOfAllButChecksum(page));
    }
    // A filler page has type 0x84 and a checksum, while an empty page is simply every byte at
    // 0xFF.
    const MemoryPage filler = FillerPage();
    EXPECT_EQ(filler[0], 0x84);
    EXPECT_EQ(filler[1], XorOfAllButChecksum(filler));
    EXPECT_EQ(EmptyPage(), [] {
        MemoryPage erased;
        erased.fill(0xFF);
        return erased;
    }());
}

// Dereferences the model lookup directly, so each name passed here must be a known model.
std::vector<Quantity> Quantities(const char* model, std::uint8_t config) {
    return RecordedQuantities(*FindLoggerModel(model), config);
}

// The configuration byte is read bit by bit for each model. On the KX420-2, 0x06 sets bits 1 and 2
// and gives two columns, 0x04 keeps only humidity, and 0x01 alone records nothing.
TEST(SampleGenerator, ColumnsFollowTheConfigurationByteOfEachModel) {
    using Q = Quantity;
    EXPECT_EQ(Quantities("KX420-2", 0x06), (std::vector{Q::RoomTemperature, Q::RoomHumidity}));
    EXPECT_EQ(Quantities("KX420-2", 0x04), (std::vector{Q::RoomHumidity}));
    EXPECT_EQ(Quantities("KX430", 0x06),
              (std::vector{Q::ColdStoreTemperature, Q::FreezerTemperature}));
    // The KX440 stores its second column under bit 3.
    EXPECT_EQ(Quantities("KX440", 0x0A),
              (std::vector{Q::ColdStoreTemperature, Q::FreezerTemperature}));
    // Bit 2 gives the KX440 no second column, so 0x06 leaves it one. The KX410-2's 0x2E sets bits
    // 1, 2, 3 and 5 for three quantities.
    EXPECT_EQ(Quantities("KX440", 0x06), (std::vector{Q::ColdStoreTemperature}));
    EXPECT_EQ(Quantities("KX410-2", 0x2E),
              (std::vector{Q::RoomTemperature, Q::RoomHumidity, Q::ColdStoreTemperature}));
    EXPECT_EQ(Quantities("KX410-1", 0x16), (std::vector{Q::RoomTemperature, Q::RoomHumidity}));
    EXPECT_TRUE(Quantities("KX420-2", 0x01).empty());
}

// A day of one-minute readings of the quantity, in tenths, without the sensor errors.
struct Day {
    // Holds the readings that were not errors, each word read as a signed 16-bit number; errors
    // counts the sensor-error words left out.
    std::vector<int> values;
    int errors = 0;
};

// Samples 2024/03/04 from midnight once a minute, 1440 readings. The signed cast makes freezer
// words below zero come out as negative tenths.
Day OneDay(Quantity quantity, bool fahrenheit, std::uint32_t seed = 7) {
    Day day;
    const sys_seconds midnight = sys_days{year{2024} / 3 / 4};
    for (sys_seconds t = midnight; t < midnight + 24h; t += 1min) {
        const std::uint16_t word = SampleWord(quantity, t, fahrenheit, seed);
        if (word == kWordSensorError)
            ++day.errors;
        else
            day.values.push_back(static_cast<std::int16_t>(word));
    }
    return day;
}

// Takes a copy because nth_element reorders it; with an even count it returns the upper of the two
// middle values.
int Median(std::vector<int> values) {
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

TEST(SampleGenerator, SamplesLookLikeARealInstallation) {
    struct Expectation {
        Quantity quantity;
        bool fahrenheit;
        int lowest, median, highest; // tenths, with some slack
    };
    // Bounds are in tenths of the quantity's unit, so 192 is 19.2 degrees; the Fahrenheit row is
    // the same room in tenths of a Fahrenheit degree.
    const Expectation cases[] = {
        // A room: 19.4 to 22.6 degrees, a little noise.
        {Quantity::RoomTemperature, false, 192, 210, 228},
        {Quantity::RoomTemperature, true, 665, 698, 733},
        {Quantity::RoomHumidity, false, 370, 450, 530},
        // A cold store at +4 whose defrosts reach +9, a freezer whose defrosts reach -11.
        {Quantity::ColdStoreTemperature, false, 30, 40, 96},
        {Quantity::FreezerTemperature, false, -197, -185, -100},
    };
    for (const Expectation& c : cases) {
        // The trace label is the quantity's enum value times ten, plus one for Fahrenheit, so a
        // failing case can be told apart.
        SCOPED_TRACE(int(c.quantity) * 10 + c.fahrenheit);
        const Day day = OneDay(c.quantity, c.fahrenheit);
        const auto [low, high] = std::minmax_element(day.values.begin(), day.values.end());
        EXPECT_GE(*low, c.lowest);
        EXPECT_LE(*high, c.highest);
        // The median may sit up to 8 tenths from the expected one.
        EXPECT_NEAR(Median(day.values), c.median, 8);
        // Sensor errors are rare: none to a handful in 1440 readings.
        EXPECT_LT(day.errors, 10);
    }
    // The defrosts are there: the cold store goes above +7 several times a day.
    const Day store = OneDay(Quantity::ColdStoreTemperature, false);
    // More than 20 of the 1440 minutes must be above 70 tenths, that is +7.0 degrees.
    EXPECT_GT(std::count_if(store.values.begin(), store.values.end(), [](int v) { return v > 70; }),
              20);

    // Over a longer run some readings are sensor errors, and the same time always gives
    // the same word.
    int errors = 0;
    // 20000 readings five seconds apart cover a little under 28 hours of humidity with seed 3.
    for (int i = 0; i < 20000; ++i)
        errors += SampleWord(Quantity::RoomHumidity, kStart + i * 5s, false, 3) == kWordSensorError;
    EXPECT_GT(errors, 5);
    EXPECT_LT(errors, 100);
    // Equal arguments must give an equal word, while a different seed must change the whole day.
    EXPECT_EQ(SampleWord(Quantity::RoomTemperature, kStart, false, 3),
              SampleWord(Quantity::RoomTemperature, kStart, false, 3));
    EXPECT_NE(OneDay(Quantity::RoomTemperature, false, 1).values,
              OneDay(Quantity::RoomTemperature, false, 2).values);
}

TEST(SampleGenerator, HumidityMovesAgainstTheRoomTemperature) {
    // Warmest mid-afternoon, coldest before dawn.
    const sys_seconds day = sys_days{year{2024} / 3 / 4};
    // Adds 30 one-minute readings from t with seed 9, counting an error as zero. Both calls add 30
    // terms, so the sums stand in for averages.
    const auto at = [](Quantity q, sys_seconds t) {
        int sum = 0;
        for (int i = 0; i < 30; ++i) {
            const std::uint16_t word = SampleWord(q, t + i * 1min, false, 9);
            sum += word == kWordSensorError ? 0 : static_cast<std::int16_t>(word);
        }
        return sum;
    };
    EXPECT_GT(at(Quantity::RoomTemperature, day + 15h), at(Quantity::RoomTemperature, day + 3h));
    EXPECT_LT(at(Quantity::RoomHumidity, day + 15h), at(Quantity::RoomHumidity, day + 3h));
}

// A ring written from a clear memory at one sample a minute, two columns (60 a page).
struct Ring {
    LoggerMemory memory;
    sys_seconds now = kStart;

    // Clears the ring so that writing begins at firstPage, then starts recording at kStart with
    // interval code 5, config 0x06 and the room's two quantities.
    explicit Ring(int firstPage = 0) {
        memory.ring.clear(firstPage);
        memory.startRecording(true, now, 5, 0x06,
                              {Quantity::RoomTemperature, Quantity::RoomHumidity}, 1);
    }
    // Records that many more samples.
    void record(int samples) {
        // The clock moves on by samples minutes and recording stops one minute short, so calls add
        // up exactly. For example, 205 samples from page 1998 leave pages 1998, 1999 and 0 full
        // and 25 samples on page 1.
        now += minutes(samples);
        memory.recordUntil(true, now - 1min);
    }
    // The types of every page of a whole dump.
    std::vector<std::uint8_t> dump() {
        // Runs one dump from the read pointer to its end, keeping only each page's type byte.
        memory.ring.beginDump();
        std::vector<std::uint8_t> types;
        while (const auto page = memory.ring.nextDumpPage())
            types.push_back((*page)[0]);
        return types;
    }
};

TEST(RingMemory, PointersFollowTheWritingAndTheDumps) {
    // Starting two pages before the end of the 2000-page ring makes the write pointer pass from
    // 1999 back to 0.
    Ring ring(1998);
    ring.record(3 * 60 + 25);
    const RingMemory& r = ring.memory.ring;
    // Pages 1998, 1999, 0 complete, page 1 being written: the write pointer wraps.
    EXPECT_EQ(r.writePointer(), 1);
    EXPECT_EQ(r.readPointer(), 1998);
    EXPECT_EQ(r.newPages(), 3);
    EXPECT_EQ(r.status(), 0);

    // The page being written comes last, as a last page of what it has so far.
    EXPECT_EQ(ring.dump(), (std::vector<std::uint8_t>{0x77, 0x77, 0x77, 0x99}));
    EXPECT_EQ(r.readPointer(), 1) << "the page being written is sent again next time";
    EXPECT_EQ(r.recoveryPointer(), 1998);
    EXPECT_EQ(r.status(), 0);

    // 60 more samples fill page 1 with 35 and put 25 on page 2, so the next dump sends page 1 as a
    // full page and page 2 as the last.
    ring.record(60);
    EXPECT_EQ(ring.dump(), (std::vector<std::uint8_t>{0x77, 0x99}));
    // Stopped: the page is closed as the last one and nothing is new after the dump.
    ring.memory.stopRecording(true);
    EXPECT_EQ(r.writePointer(), 3);
    EXPECT_EQ(ring.dump(), (std::vector<std::uint8_t>{0x99}));
    // A second dump right after sends nothing, which leaves the read pointer on the write pointer.
    EXPECT_EQ(ring.dump(), (std::vector<std::uint8_t>{}));
    EXPECT_EQ(r.readPointer(), r.writePointer());
}

TEST(RingMemory, AnInterruptedDumpCanBeRecovered) {
    Ring ring;
    // 360 samples fill pages 0 to 5 exactly, so the write pointer is 6 and no page is partly
    // written.
    ring.record(6 * 60);
    RingMemory& r = ring.memory.ring;
    r.beginDump();
    ASSERT_TRUE(r.nextDumpPage());
    ASSERT_TRUE(r.nextDumpPage());
    // The program went quiet here.
    EXPECT_EQ(r.status(), kRingDumpInterrupted);
    // The recovery pointer keeps where the dump began, while the read pointer has moved past the
    // two pages sent, leaving 4 of the 6 counted as new.
    EXPECT_EQ(r.recoveryPointer(), 0);
    EXPECT_EQ(r.readPointer(), 2);
    EXPECT_EQ(r.newPages(), 4);

    // Recovery restarts from the recovery pointer, so all six pages are sent again, page 0 first.
    // The empty page at 6 is not sent, and finishing clears the interrupted status.
    r.beginRecovery();
    const auto first = r.nextDumpPage();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, r.page(0));
    int pages = 1;
    while (r.nextDumpPage())
        ++pages;
    EXPECT_EQ(pages, 6);
    EXPECT_EQ(r.status(), 0);
}

TEST(RingMemory, WritingOverUndumpedPagesIsAnOverrun) {
    Ring ring(5);
    RingMemory& r = ring.memory.ring;
    // Every page but the one being written is new: the next page overruns.
    ring.record((kMemoryPages - 1) * 60 + 30);
    // 1999 full pages from page 5 put the write pointer at (5 + 1999) % 2000 = 4, with 30 samples
    // on it, and the read pointer just after it at 5.
    EXPECT_EQ(r.status(), 0);
    EXPECT_EQ(r.readPointer(), (r.writePointer() + 1) % kMemoryPages);
    EXPECT_EQ(r.newPages(), kMemoryPages - 1);

    // 30 more samples close page 4 and 180 fill pages 5 to 7, each written over an undumped page.
    // The write pointer ends at 8 and the read pointer is pushed to 9.
    ring.record(30 + 60 * 3);
    EXPECT_EQ(r.status(), kRingOverrun);
    EXPECT_EQ(r.writePointer(), 8);
    EXPECT_EQ(r.readPointer(), 9) << "the oldest page still there";

    // The dump runs from page 9 round to page 7, 1999 full pages; page 8 holds no samples and is
    // not sent.
    const std::vector<std::uint8_t> types = ring.dump();
    EXPECT_EQ(types.size(), std::size_t(kMemoryPages - 1));
    EXPECT_EQ(r.status(), 0) << "a finished dump clears the overrun";
}

TEST(RingMemory, DumpAllMemoryGoesRoundTheWholeRing) {
    Ring ring;
    // 130 samples leave pages 0 and 1 full and 10 samples on page 2.
    ring.record(2 * 60 + 10);
    ring.dump();
    // Rewinding puts the read pointer on the page after the one being written, the oldest in the
    // ring, so the next dump goes all the way round.
    ring.memory.ring.rewindToOldest();
    EXPECT_EQ(ring.memory.ring.readPointer(), 3);
    const std::vector<std::uint8_t> types = ring.dump();
    ASSERT_EQ(types.size(), std::size_t(kMemoryPages));
    // Pages 3 to 1999 were never written; then pages 0 and 1, and the current one.
    EXPECT_EQ(std::count(types.begin(), types.end(), 0xFF), kMemoryPages - 3);
    EXPECT_EQ(std::vector<std::uint8_t>(types.end() - 3, types.end()),
              (std::vector<std::uint8_t>{0x77, 0x77, 0x99}));
}

// Starts from the model's factory state and replaces only its flags.
LoggerState LoggerOf(const char* model, std::uint8_t flags) {
    LoggerState logger = FactoryState(*FindLoggerModel(model));
    logger.flags = flags;
    return logger;
}

TEST(GeneratedMemory, NormalReportsEndBeforeNowOrRunOn) {
    const sys_seconds now = kStart;
    LoggerState logger = LoggerOf("KX420-2", 0);
    // An empty plan takes the defaults: two reports of 300 two-column samples, five pages each at
    // 60 a page. A flags value of 0 leaves the recorder stopped.
    FillMemory(logger, {}, now);
    const auto& reports = logger.memory.normal.reports;
    ASSERT_EQ(reports.size(), 2u);
    for (const SampleRun& report : reports) {
        EXPECT_EQ(report.sampleCount(), 300);
        EXPECT_EQ(report.intervalCode, 5);
        EXPECT_EQ(report.columns, 2);
    }
    EXPECT_EQ(logger.memory.normal.usedPages(), 10);
    // The reports do not overlap: the first's start plus 299 minutes is before the second's start,
    // and the second likewise ends before now.
    EXPECT_LT(reports[0].start + 299min, reports[1].start);
    EXPECT_LT(reports[1].start + 299min, now);
    EXPECT_FALSE(logger.memory.recorder.running);

    LoggerState recording = LoggerOf("KX410-2", kFlagRecording);
    recording.samplingCode = 0;
    MemoryPlan plan;
    plan.reports = 3;
    plan.samples = 100;
    plan.fillerPages = 2;
    FillMemory(recording, plan, now);
    ASSERT_EQ(recording.memory.normal.reports.size(), 3u);
    EXPECT_EQ(recording.memory.normal.reports.back().columns, 3);
    EXPECT_TRUE(recording.memory.recorder.running);
    // With recording on, the recorder keeps running, and its next sample falls within the minute
    // before now, up to a second after it.
    EXPECT_LE(recording.memory.recorder.nextSample, now + 1s);
    EXPECT_GT(recording.memory.recorder.nextSample, now - 1min);
    const std::vector<MemoryPage> pages = recording.memory.normal.pages();
    // The KX410-2 records three columns at 40 a page, so 100 samples take 40, 40 and 20, which is
    // three pages a report. With the two filler pages that makes 3 * 3 + 2 = 11.
    EXPECT_EQ(pages.size(), 3u * 3 + 2);
    EXPECT_EQ(pages[1][0], 0x84);
    EXPECT_EQ(pages[3][0], 0x84);

    // The given start, and the last report cut short by a full memory.
    plan = {};
    plan.reports = 2;
    // 1999 * 60 two-column samples make 1999 pages, so two such reports cannot both fit in the
    // 2000 pages and the memory ends full.
    plan.samples = 1999 * 60;
    plan.firstStart = sys_days{year{2023} / 1 / 2} + 8h;
    LoggerState full = LoggerOf("KX420-2", kFlagRecording);
    FillMemory(full, plan, now);
    EXPECT_EQ(full.memory.normal.reports.size(), 2u);
    EXPECT_EQ(full.memory.normal.reports[0].start, *plan.firstStart);
    EXPECT_EQ(full.memory.normal.usedPages(), kMemoryPages);
    EXPECT_EQ(full.flags & kFlagRecording, 0) << "a full memory stops the recording";
}

TEST(GeneratedMemory, RingSituationsAsTheProgramFindsThem) {
    // Each case gives the pointers and status after FillMemory and whether the recorder runs.
    // Normal leaves read at 1998 and write at 3, the five new pages being 1998, 1999, 0, 1 and 2.
    // The interrupted dump has sent two of them, moving read to 0 while recovery stays at 1998. In
    // both overrun cases read is one page past write.
    struct SituationCase {
        RingSituation situation;
        bool recording;
        int read, recovery, write;
        std::uint8_t status;
    };
    // 300 new samples of two columns are five pages after 24 dumped ones, from page 1974.
    const SituationCase cases[] = {
        {RingSituation::Normal, false, 1998, 1998, 3, 0},
        {RingSituation::Normal, true, 1998, 1998, 3, 0},
        {RingSituation::InterruptedDump, false, 0, 1998, 3, kRingDumpInterrupted},
        {RingSituation::ImminentOverrun, true, 1974, 1974, 1973, 0},
        {RingSituation::ImminentOverrun, false, 1974, 1974, 1973, 0},
        {RingSituation::Overrun, true, 1980, 1980, 1979, kRingOverrun},
    };
    for (const SituationCase& c : cases) {
        // Labels the case by the situation's enum value times ten, plus one when recording.
        SCOPED_TRACE(int(c.situation) * 10 + c.recording);
        LoggerState logger =
            LoggerOf("KX420-2", kFlagContinuousMemory | (c.recording ? kFlagRecording : 0));
        MemoryPlan plan;
        plan.ringSituation = c.situation;
        FillMemory(logger, plan, kStart);
        const RingMemory& ring = logger.memory.ring;
        EXPECT_EQ(ring.readPointer(), c.read);
        EXPECT_EQ(ring.recoveryPointer(), c.recovery);
        EXPECT_EQ(ring.writePointer(), c.write);
        EXPECT_EQ(ring.status(), c.status);
        EXPECT_EQ(logger.memory.recorder.running, c.recording);
        // In every case, the page just before the write pointer is a full continuous page, 0x77.
        EXPECT_EQ(ring.page(ring.writePointer() - 1)[0], 0x77);
        // Only a recording ring outside the Normal situation has samples on the page being
        // written.
        EXPECT_EQ(ring.currentPage().sampleCount() > 0,
                  c.recording && c.situation != RingSituation::Normal);
    }
}

} // namespace
} // namespace qv7::sim
