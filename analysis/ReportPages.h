#pragma once
// The report pages printed after a table, as plain rows under a heading: the summary
// page (each channel's statistics, the instrument parameters, the comments and the
// location) and the filter summary page (the filter's settings and results). The printer
// and the command line take the same rows; an empty text is an empty row.

#include "analysis/LimitFilter.h"
#include "analysis/MeanKineticTemperature.h"

#include <string>
#include <vector>

namespace qv7 {

struct DataDocument;

inline constexpr char kSummaryHeading[] = "REPORT SUMMARY";
inline constexpr char kFilterSummaryHeading[] = "Filter Result Summary";

inline constexpr char kSummaryChannel[] = "CHANNEL: %s";
inline constexpr char kSummaryStatistics[] = "Max : %s     Min : %s    Avg : %s";
inline constexpr char kSummarySensor[] = "Sensor : %s";
inline constexpr char kSummaryMeanKinetic[] = "Mean kinetic temperature : %s";
inline constexpr char kSummaryParameter[] = "INSTRUMENT PARAMETER :";
inline constexpr char kSummaryComments[] = "COMMENTS : ";
inline constexpr char kSummaryLocation[] = "LOCATION: ";

inline constexpr char kSettingsStars[] = "***************************";
inline constexpr char kSettingsTitle[] = "*  FILTER SETTINGS  *";
inline constexpr char kResultsStars[] = "**************************";
inline constexpr char kResultsTitle[] = "*  FILTER RESULTS  *";
inline constexpr char kTypeBoth[] = "FILTER TYPE:\tT & RH WINDOW FILTER";
inline constexpr char kTypeTemperature[] = "FILTER TYPE:\tTEMPERATURE FILTER";
inline constexpr char kTypeHumidity[] = "FILTER TYPE:\tRELATIVE HUMIDITY FILTER";
inline constexpr char kFilterSelectedRow[] = "Filter Selected";
inline constexpr char kHighFilterRow[] = "-HIGH FILTER";
inline constexpr char kLowFilterRow[] = "-LOW FILTER";
inline constexpr char kWindowFilterRow[] = "-WINDOW FILTER";
inline constexpr char kTemperatureHigh[] = "-Temperature High Threshold = %s";
inline constexpr char kTemperatureLow[] = "-Temperature Low Threshold = %s";
inline constexpr char kHumidityHighBoth[] = "-Relative Humidity High Threshold = %s";
inline constexpr char kHumidityLowBoth[] = "-Relative Humidity Low Threshold = %s";
inline constexpr char kHumidityHigh[] = "-RH High Threshold = %s";
inline constexpr char kHumidityLow[] = "-RH Low Threshold = %s";

struct ReportPage {
    std::string heading;
    std::vector<std::string> rows;
};

// The summary page of the document's loaded report. comment is the file's comment text;
// location the registered location of the file's instrument. Each temperature channel
// gets its mean kinetic temperature under its sensor row, as audits ask for it beside
// the statistics.
ReportPage SummaryPage(const DataDocument& document, const std::string& comment,
                       const std::string& location,
                       double activationEnergy = kDefaultActivationEnergy);

// The filter summary page of the setup and the result list rows of its last run.
ReportPage FilterSummaryPage(const LimitFilterSetup& setup, int layoutType,
                             const std::vector<std::string>& resultRows);

// What the page printed after a table is made of, besides the document.
struct ReportPageSource {
    std::string comment;
    std::string location; // empty unless registered
    // While a filter is applied: its setup and the run the table shows.
    const LimitFilterSetup* filterSetup = nullptr;
    const LimitFilterRun* filterRun = nullptr;
    double activationEnergy = kDefaultActivationEnergy;
};

// The filter summary page while a filter is applied, else the summary page.
ReportPage ReportPageOf(const DataDocument& document, const ReportPageSource& source);

} // namespace qv7
