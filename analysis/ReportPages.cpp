/*
 * Builds the plain rows of the page printed after a table. ReportPageOf chooses the filter summary
 * page when it has both a filter setup and a filter run, and the summary page otherwise. Each
 * builder starts from its heading with no rows and appends rows in a fixed order, with Empty
 * adding the blank spacing rows. The helpers in the unnamed namespace build channel names, comment
 * rows, threshold blocks and cleaned result rows, and no state is kept between calls.
 */
#include "analysis/ReportPages.h"

#include "analysis/DataDocument.h"
#include "analysis/FilterResultText.h"
#include "common/Format.h"
#include "common/TextTrim.h"

namespace qv7 {

namespace {

void Empty(std::vector<std::string>& rows, int count) {
    rows.insert(rows.end(), static_cast<std::size_t>(count), std::string());
}

// The document's own channel description wins when present and not empty; otherwise the
// instrument's name is used, or an empty text when the index is past both lists.
std::string ChannelName(const DataDocument& document, std::size_t channel) {
    if (channel < document.channelDescriptions.size() &&
        !document.channelDescriptions[channel].empty())
        return document.channelDescriptions[channel];
    const auto& names = document.instrument.GetChannelNames();
    return channel < names.size() ? names[channel] : std::string();
}

// One row per line of the comment, each trimmed; a comment that ends in a line end
// gives no empty row for it.
void AppendComment(std::vector<std::string>& rows, const std::string& comment) {
    std::string_view text = comment;
    // Leading blanks and line ends are skipped, so a comment of only blanks gives no rows at all;
    // blank lines inside the comment still give empty rows.
    while (!text.empty() && IsBlankOrLineEnd(text.front()))
        text.remove_prefix(1);
    while (!text.empty()) {
        const auto end = text.find('\n');
        rows.emplace_back(Trim(text.substr(0, end)));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

// Each enabled mode adds its label, its threshold rows and a blank row, in the order high, low,
// window, so several set flags give several blocks; the window block repeats both thresholds.
void AppendThresholds(std::vector<std::string>& rows, const CDataFilter& f, const char* high,
                      const char* low) {
    if (f.high) {
        rows.emplace_back(kHighFilterRow);
        rows.push_back(FormatText(high, f.highThreshold.c_str()));
        Empty(rows, 1);
    }
    if (f.low) {
        rows.emplace_back(kLowFilterRow);
        rows.push_back(FormatText(low, f.lowThreshold.c_str()));
        Empty(rows, 1);
    }
    if (f.window) {
        rows.emplace_back(kWindowFilterRow);
        rows.push_back(FormatText(high, f.highThreshold.c_str()));
        rows.push_back(FormatText(low, f.lowThreshold.c_str()));
        Empty(rows, 1);
    }
}

// Every hyphen is removed, not only leading ones, and then leading spaces; a row of only hyphens
// and spaces becomes empty.
std::string WithoutHyphensLeftTrimmed(std::string row) {
    std::erase(row, '-');
    const auto first = row.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : row.substr(first);
}

} // namespace

ReportPage SummaryPage(const DataDocument& document, const std::string& comment,
                       const std::string& location, double activationEnergy) {
    ReportPage page{kSummaryHeading, {}};
    auto& rows = page.rows;
    Empty(rows, 1);
    const ReportSummary& s = document.summary;
    // Channel c's name is looked up by the same index, so the summary's channel order must match
    // the document's channel lists.
    for (std::size_t c = 0; c < s.channels.size(); ++c) {
        const ChannelSummary& ch = s.channels[c];
        rows.push_back(FormatText(kSummaryChannel, ChannelName(document, c).c_str()));
        Empty(rows, 1);
        rows.push_back(FormatText(kSummaryStatistics, ch.maximum.c_str(), ch.minimum.c_str(),
                                  ch.average.c_str()));
        rows.push_back(FormatText(kSummarySensor, ch.sensor.c_str()));
        // The row is added only when ChannelMeanKineticTemperature yields a value; a channel
        // without one gets no mean kinetic temperature row.
        if (const auto mkt = ChannelMeanKineticTemperature(document.rows, static_cast<int>(c),
                                                           ch.unit, activationEnergy))
            rows.push_back(
                FormatText(kSummaryMeanKinetic, MeanKineticTemperatureText(*mkt, ch.unit).c_str()));
        Empty(rows, 2);
    }
    Empty(rows, 2);
    rows.emplace_back(kSummaryParameter);
    rows.push_back(s.parameter);
    Empty(rows, 2);
    rows.emplace_back(kSummaryComments);
    AppendComment(rows, comment);
    Empty(rows, 2);
    // An empty location leaves the row as the label alone.
    rows.push_back(kSummaryLocation + location);
    return page;
}

ReportPage FilterSummaryPage(const LimitFilterSetup& setup, int layoutType,
                             const std::vector<std::string>& resultRows) {
    ReportPage page{kFilterSummaryHeading, {}};
    auto& rows = page.rows;
    Empty(rows, 1);
    rows.insert(rows.end(), {kSettingsStars, kSettingsTitle, kSettingsStars});
    // The temperature filter's slot depends on the layout type, while the humidity filter is
    // always slot 1.
    const CDataFilter& temperature = setup.filters[setup.temperatureFilterChannel(layoutType)];
    const CDataFilter& humidity = setup.filters[1];
    // When both are enabled, all four thresholds are listed regardless of each filter's high, low
    // and window flags; with neither enabled, the settings section has no type or threshold rows.
    if (setup.bothEnabled()) {
        rows.emplace_back(kTypeBoth);
        Empty(rows, 1);
        rows.push_back(FormatText(kTemperatureHigh, temperature.highThreshold.c_str()));
        rows.push_back(FormatText(kTemperatureLow, temperature.lowThreshold.c_str()));
        rows.push_back(FormatText(kHumidityHighBoth, humidity.highThreshold.c_str()));
        rows.push_back(FormatText(kHumidityLowBoth, humidity.lowThreshold.c_str()));
        Empty(rows, 1);
    } else if (setup.temperatureEnabled || setup.humidityEnabled) {
        const bool t = setup.temperatureEnabled;
        rows.emplace_back(t ? kTypeTemperature : kTypeHumidity);
        Empty(rows, 1);
        rows.emplace_back(kFilterSelectedRow);
        Empty(rows, 1);
        if (t)
            AppendThresholds(rows, temperature, kTemperatureHigh, kTemperatureLow);
        else
            AppendThresholds(rows, humidity, kHumidityHigh, kHumidityLow);
    }
    Empty(rows, 1);
    rows.insert(rows.end(), {kResultsStars, kResultsTitle, kResultsStars});
    Empty(rows, 1);
    for (std::size_t i = 0; i < resultRows.size(); ++i) {
        rows.push_back(WithoutHyphensLeftTrimmed(resultRows[i]));
        // Only the first result row is followed by a blank row, setting it apart from the rest.
        if (i == 0)
            Empty(rows, 1);
    }
    return page;
}

ReportPage ReportPageOf(const DataDocument& document, const ReportPageSource& source) {
    // Both pointers are needed; a setup without a run falls back to the summary page.
    if (source.filterSetup && source.filterRun)
        return FilterSummaryPage(*source.filterSetup, document.instrument.GetKind(),
                                 FilterResultRows(*source.filterRun));
    return SummaryPage(document, source.comment, source.location, source.activationEnergy);
}

} // namespace qv7
