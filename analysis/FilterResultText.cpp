/*
 * Builds the rows of a limit filter's result window and the setup's selection text, and finds the
 * table row where a result row's interval starts. FilterResultRows gives a heading, one count line
 * per active condition and a separator, then a block per condition, always in high, low, window
 * order. FindIntervalRow takes the text after kAtDate and returns the first table row whose date
 * and time both occur in it.
 */
#include "analysis/FilterResultText.h"

#include "common/Format.h"

namespace qv7 {

namespace {

// The texts of one condition's block: a title, a rule line and three formats for the longest,
// shortest and total durations.
struct ConditionTexts {
    const char* title;
    const char* rule;
    const char* maxFormat;
    const char* minFormat;
    const char* totalFormat;
};

void AppendBlock(std::vector<std::string>& rows, const ConditionTexts& texts,
                 const std::string& longest, const std::string& longestStart,
                 const std::string& shortest, const std::string& shortestStart,
                 const std::string& total) {
    // Each block opens with an empty row, so it adds six rows: blank, title, rule, longest,
    // shortest and total.
    rows.emplace_back();
    rows.emplace_back(texts.title);
    rows.emplace_back(texts.rule);
    rows.push_back(FormatText(texts.maxFormat, longest.c_str(), longestStart.c_str()));
    rows.push_back(FormatText(texts.minFormat, shortest.c_str(), shortestStart.c_str()));
    rows.push_back(FormatText(texts.totalFormat, total.c_str()));
}

constexpr ConditionTexts kHighTexts{kHighLimitTitle, kHighLimitRule, kMaxOverHigh, kMinOverHigh,
                                    kTotalOverHigh};
constexpr ConditionTexts kLowTexts{kLowLimitTitle, kLowLimitRule, kMaxUnderLow, kMinUnderLow,
                                   kTotalUnderLow};
constexpr ConditionTexts kWindowTexts{kWindowLimitTitle, kWindowLimitRule, kMaxInsideWindow,
                                      kMinInsideWindow, kTotalInsideWindow};

} // namespace

std::vector<std::string> FilterResultRows(const LimitFilterRun& run) {
    std::vector<std::string> rows;
    if (run.kind == FilterKind::None)
        return rows;
    const CFilterResult& r = run.result;
    const bool single = run.kind == FilterKind::SingleChannel;
    const bool high = single && run.filter.high;
    const bool low = single && run.filter.low;
    // A multi-channel run shows only the window condition, while a single-channel run shows
    // whichever of high, low and window its filter enables. For example, a single run with high
    // and low gives two count lines and two blocks, 1 + 2 + 1 + 12 = 16 rows.
    const bool window = !single || run.filter.window;

    rows.emplace_back(kFilterResultHeading);
    if (high)
        rows.push_back(FormatText(kOverHighCount, r.samplesOverHigh, r.intervalsOverHigh));
    if (low)
        rows.push_back(FormatText(kUnderLowCount, r.samplesUnderLow, r.intervalsUnderLow));
    if (window)
        rows.push_back(
            FormatText(kInsideWindowCount, r.samplesInsideWindow, r.intervalsInsideWindow));
    rows.emplace_back(kFilterResultSeparator);
    if (high)
        AppendBlock(rows, kHighTexts, r.longestOverHigh, r.longestOverHighStart, r.shortestOverHigh,
                    r.shortestOverHighStart, r.totalOverHigh);
    if (low)
        AppendBlock(rows, kLowTexts, r.longestUnderLow, r.longestUnderLowStart, r.shortestUnderLow,
                    r.shortestUnderLowStart, r.totalUnderLow);
    if (window)
        AppendBlock(rows, kWindowTexts, r.longestInsideWindow, r.longestInsideWindowStart,
                    r.shortestInsideWindow, r.shortestInsideWindowStart, r.totalInsideWindow);
    return rows;
}

std::string FilterSelectionText(const LimitFilterSetup& setup, int layoutType) {
    // In layouts 1 and 4 the two channels are probes, so humidity names the external probe and
    // temperature the internal one.
    const bool twoProbes = layoutType == 1 || layoutType == 4;
    if (setup.bothEnabled())
        return twoProbes ? kSelectedBothProbes : kSelectedTemperatureAndHumidity;
    if (setup.humidityEnabled)
        return twoProbes ? kSelectedExternal : kSelectedHumidity;
    // With neither channel enabled the selection text is empty.
    if (!setup.temperatureEnabled)
        return {};
    if (twoProbes)
        return kSelectedInternal;
    // In the three-channel layout the setup decides which temperature probe is meant.
    if (layoutType == kThreeChannelLayout)
        return setup.externalTemperature(layoutType) ? kSelectedExternal : kSelectedInternal;
    return kSelectedTemperature;
}

namespace {

template <typename Rows>
std::optional<std::size_t> FindIntervalRowIn(const Rows& table, const std::string& resultRow) {
    const auto at = resultRow.find(kAtDate);
    if (at == std::string::npos)
        return std::nullopt;
    // sizeof counts the terminator, so one is subtracted to start just after the kAtDate text.
    const std::string start = resultRow.substr(at + sizeof kAtDate - 1);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const CDataItem& row = table[i];
        // Rows with an empty date or time are skipped because an empty text would be found in any
        // start; the first row whose date and time both appear wins.
        if (!row.date.empty() && !row.time.empty() && start.find(row.date) != std::string::npos &&
            start.find(row.time) != std::string::npos)
            return i;
    }
    return std::nullopt;
}

} // namespace

// The plain sample vector and SampleRows share one search through the template.
std::optional<std::size_t> FindIntervalRow(const std::vector<CDataItem>& table,
                                           const std::string& resultRow) {
    return FindIntervalRowIn(table, resultRow);
}

std::optional<std::size_t> FindIntervalRow(const SampleRows& table, const std::string& resultRow) {
    return FindIntervalRowIn(table, resultRow);
}

} // namespace qv7
