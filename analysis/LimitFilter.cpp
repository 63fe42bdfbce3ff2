/*
 * Runs the limit filter in one pass over the rows: each selected condition has a ConditionTrack
 * that counts matching samples and separate intervals and keeps the longest and shortest, while
 * FilterPass notes matching row numbers, with a separator marker before each new interval. After
 * the pass the filtered table is built from those numbers, and Finish turns each track's counts
 * into duration texts from the sampling interval's number and unit. A single-channel run may track
 * over, under and window together on the same rows; the combined run tracks only the window.
 */
#include "analysis/LimitFilter.h"

#include "common/Format.h"
#include "common/TextTrim.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace qv7 {

namespace {

// The filtered table starts at this size and grows as rows come.
constexpr std::size_t kFilteredTableStart = 1000;
// Longer texts are not numbers the loggers or the entry rules produce.
constexpr std::size_t kLongestNumber = 32;

// One condition's counters and intervals while the samples pass.
struct ConditionTrack {
    bool newInterval = true;
    CDataOutLimit current;
    CDataOutLimit longest;
    CDataOutLimit shortest;
    int samples = 0;
    int intervals = 0;

    // Called at every non-matching sample and after the last row, so it must do nothing while no
    // interval is open.
    void close() {
        newInterval = true;
        if (current.count <= 0)
            return;
        // The first finished interval seeds both longest and shortest; the comparisons below then
        // change neither.
        if (longest.count == 0)
            longest = current;
        if (shortest.count == 0)
            shortest = current;
        // Equal lengths keep the earlier interval.
        if (current.count > longest.count)
            longest = current;
        else if (current.count < shortest.count)
            shortest = current;
        current.count = 0;
        current.start.clear();
    }
};

// The report's sampling interval as a number and the unit that follows it, blank
// included, so "05 min" gives 5 and " min".
struct DurationUnit {
    int number = 0;
    std::string unit;

    explicit DurationUnit(const std::string& samplingInterval) {
        const std::string_view text = Trim(samplingInterval);
        const auto blank = text.find(' ');
        const std::string head(text.substr(0, blank));
        // atoi reads the leading digits, so "05" gives 5 and a head with no digits gives 0.
        number = std::atoi(head.c_str());
        if (blank != std::string_view::npos)
            unit = std::string(text.substr(blank));
    }
    // For "05 min", of(3) formats 15, a blank and the unit text " min".
    std::string of(int count) const { return FormatText("%d %s", number * count, unit.c_str()); }
};

// The text of channel (0-based) of row i, as FilterChannelText gives it.
std::string_view ChannelOf(const SampleRows& rows, std::size_t i, int channel,
                           std::string& buffer) {
    // Channel 0 is read at index 2 of the row; channels past the third give an empty view, which
    // FilterValue reads as 0.
    return channel >= 0 && channel < 3 ? rows.text(i, channel + 2, buffer) : std::string_view{};
}

// The filtered table is noted as sample numbers while the samples pass, and built once at
// the end at its exact size: a report's rows are copied once, never again as the table
// grows.
class FilterPass {
  public:
    FilterPass(const SampleRows& rows, LimitFilterRun& run) : rows_(rows), run_(run) {
        picked_.reserve(kFilteredTableStart);
    }

    // One condition at sample i; holds tells whether the sample meets it.
    void step(ConditionTrack& track, std::size_t i, bool holds) {
        // An interval opens at a matching sample that follows a non-matching one, or at the first
        // sample: a separator marker is noted before its first row.
        if (holds) {
            ++track.samples;
            if (track.newInterval) {
                track.newInterval = false;
                ++track.intervals;
                picked_.push_back(kSeparatorRow);
                const CDataItem& row = rows_[i];
                track.current.start = row.date + " " + row.time;
            }
            ++track.current.count;
            picked_.push_back(i);
        }
        // The last row closes the track too, so an interval running to the end of the report still
        // counts toward longest and shortest.
        if (!holds || i + 1 == rows_.size())
            track.close();
    }

    // thirdSeparatorText: whether a separator carries hyphens as its third channel text.
    void buildTable(bool thirdSeparatorText) {
        CDataItem separator;
        separator.date = kFilterSeparatorText;
        separator.time = kFilterSeparatorText;
        separator.channel1 = kFilterSeparatorText;
        separator.channel2 = kFilterSeparatorText;
        if (thirdSeparatorText)
            separator.channel3 = kFilterSeparatorText;
        run_.rows.clear();
        // Rows are copied only here; the reserve is never below kFilteredTableStart, even for a
        // short result.
        run_.rows.reserve(std::max(picked_.size(), kFilteredTableStart));
        for (const std::size_t i : picked_)
            run_.rows.push_back(i == kSeparatorRow ? separator : rows_[i]);
    }

  private:
    // size_t(-1) can never be a row index, so it marks separators among the picked numbers.
    static constexpr std::size_t kSeparatorRow = static_cast<std::size_t>(-1);

    const SampleRows& rows_;
    LimitFilterRun& run_;
    std::vector<std::size_t> picked_;
};

void Finish(const ConditionTrack& track, const DurationUnit& unit, int& samples, int& intervals,
            std::string& longest, std::string& longestStart, std::string& shortest,
            std::string& shortestStart, std::string& total) {
    samples = track.samples;
    intervals = track.intervals;
    // A condition that never held leaves the count at 0, giving a duration of 0 units and an empty
    // start.
    longest = unit.of(track.longest.count);
    longestStart = track.longest.start;
    shortest = unit.of(track.shortest.count);
    shortestStart = track.shortest.start;
    total = unit.of(track.samples);
}

struct Bounds {
    double high;
    double low;
    // Both bounds count as inside: with low 2 and high 8, the values 2 and 8 are in the window,
    // while the strict over and under tests count neither.
    bool inside(double v) const { return low <= v && v <= high; }
};

Bounds BoundsOf(const CDataFilter& filter) {
    return {FilterValue(filter.highThreshold), FilterValue(filter.lowThreshold)};
}

} // namespace

double FilterValue(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // The cut comes after the leading blanks are skipped, so only the first 32 characters of the
    // rest are parsed.
    text = text.substr(0, kLongestNumber);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    // from_chars stops at the first character that is not part of the number, so "21.5 C" gives
    // 21.5; a text with no leading number, or one out of range, gives 0.
    return error == std::errc() ? value : 0.0;
}

const std::string& FilterChannelText(const CDataItem& row, int channel) {
    static const std::string kNone;
    switch (channel) {
    case 0:
        return row.channel1;
    case 1:
        return row.channel2;
    case 2:
        return row.channel3;
    default:
        return kNone;
    }
}

LimitFilterRun RunLimitFilter(const SampleRows& rows, const std::string& samplingInterval,
                              int layoutType, const LimitFilterSetup& setup) {
    LimitFilterRun run;
    if (!setup.anyEnabled())
        return run;
    const DurationUnit unit(samplingInterval);
    const int temperature = setup.temperatureFilterChannel(layoutType);
    FilterPass pass(rows, run);
    CFilterResult& r = run.result;
    std::string text;

    if (setup.bothEnabled()) {
        run.kind = FilterKind::TemperatureAndHumidity;
        const Bounds t = BoundsOf(setup.filters[temperature]);
        const Bounds h = BoundsOf(setup.filters[1]);
        ConditionTrack window;
        std::string humidity;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Inside the combined window only when both channels lie within their own bounds.
            const bool holds = t.inside(FilterValue(ChannelOf(rows, i, temperature, text))) &&
                               h.inside(FilterValue(ChannelOf(rows, i, 1, humidity)));
            pass.step(window, i, holds);
        }
        // false: separators of the combined table leave the third channel text empty.
        pass.buildTable(false);
        Finish(window, unit, r.samplesInsideWindow, r.intervalsInsideWindow, r.longestInsideWindow,
               r.longestInsideWindowStart, r.shortestInsideWindow, r.shortestInsideWindowStart,
               r.totalInsideWindow);
        return run;
    }

    run.kind = FilterKind::SingleChannel;
    // Exactly one group is enabled here, so humidity alone selects channel 1.
    run.channel = setup.humidityEnabled ? 1 : temperature;
    run.filter = setup.filters[run.channel];
    const CDataFilter& f = run.filter;
    const Bounds b = BoundsOf(f);
    ConditionTrack over, under, window;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double v = FilterValue(ChannelOf(rows, i, run.channel, text));
        // Each selected condition steps its own track, but all note rows in the same list, so a
        // row meeting two conditions is copied twice.
        if (f.high)
            pass.step(over, i, v > b.high);
        if (f.low)
            pass.step(under, i, v < b.low);
        if (f.window)
            pass.step(window, i, b.inside(v));
    }
    pass.buildTable(true);
    Finish(over, unit, r.samplesOverHigh, r.intervalsOverHigh, r.longestOverHigh,
           r.longestOverHighStart, r.shortestOverHigh, r.shortestOverHighStart, r.totalOverHigh);
    Finish(under, unit, r.samplesUnderLow, r.intervalsUnderLow, r.longestUnderLow,
           r.longestUnderLowStart, r.shortestUnderLow, r.shortestUnderLowStart, r.totalUnderLow);
    Finish(window, unit, r.samplesInsideWindow, r.intervalsInsideWindow, r.longestInsideWindow,
           r.longestInsideWindowStart, r.shortestInsideWindow, r.shortestInsideWindowStart,
           r.totalInsideWindow);
    return run;
}

} // namespace qv7
