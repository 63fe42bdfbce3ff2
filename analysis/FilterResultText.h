#pragma once
// What the filter's result dialog lists, one text per row, and the selection text above
// it. The command line prints the same rows and the filter summary page is built from
// them, so the three never tell different stories.

#include "analysis/LimitFilter.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qv7 {

inline constexpr char kFilterResultHeading[] =
    "------------------------------------  Num Samples out of limits  "
    "-----------------------------------";
inline constexpr char kFilterResultSeparator[] =
    "-------------------------------------------------------------------------------------------"
    "------------------------";
inline constexpr char kOverHighCount[] =
    "Number of sample OVER High Limit : %d  samples grouped in % d intervals";
inline constexpr char kUnderLowCount[] =
    "Number of sample UNDER Low Limit : %d samples grouped in % d intervals";
inline constexpr char kInsideWindowCount[] =
    "Number of sample INSIDE Window Limit : %d samples grouped in % d intervals";
inline constexpr char kHighLimitTitle[] = "HIGH LIMIT";
inline constexpr char kHighLimitRule[] = "-------------------";
inline constexpr char kMaxOverHigh[] = "Max Time Interval OVER High Limit : %s  at date %s";
inline constexpr char kMinOverHigh[] = "Min Time Interval OVER High Limit : %s  at date %s";
inline constexpr char kTotalOverHigh[] = "Total Time  OVER High Limit : %s  ";
inline constexpr char kLowLimitTitle[] = "LOW LIMIT";
inline constexpr char kLowLimitRule[] = "--------------------";
inline constexpr char kMaxUnderLow[] = "Max Time Interval UNDER Low Limit : %s  at date %s";
inline constexpr char kMinUnderLow[] = "Min Time Interval UNDER Low Limit : %s  at date %s";
inline constexpr char kTotalUnderLow[] = "Total Time  UNDER Low Limit : %s  ";
inline constexpr char kWindowLimitTitle[] = "WINDOW LIMIT";
inline constexpr char kWindowLimitRule[] = "---------------------------";
inline constexpr char kMaxInsideWindow[] = "Max Time Interval INSIDE Window Limit : %s  at date %s";
inline constexpr char kMinInsideWindow[] = "Min Time Interval INSIDE Window Limit : %s  at date %s";
inline constexpr char kTotalInsideWindow[] = "Total Time  INSIDE Window Limit : %s  ";

inline constexpr char kSelectedTemperature[] = "Filter Selected : Temperature";
inline constexpr char kSelectedInternal[] = "Filter Selected : Int. Temp";
inline constexpr char kSelectedExternal[] = "Filter Selected : Ext. Temp";
inline constexpr char kSelectedHumidity[] = "Filter Selected : RH";
inline constexpr char kSelectedTemperatureAndHumidity[] = "Filter Selected : Temperature and RH";
inline constexpr char kSelectedBothProbes[] = "Filter Selected : Int. T and Ext. T  ";

// What marks a result row that names an interval's start.
inline constexpr char kAtDate[] = "at date";

// The rows of the result list of a finished run (none for a run that did not filter).
std::vector<std::string> FilterResultRows(const LimitFilterRun& run);

// The text above the result list: what the run filtered, named as the layout names it.
std::string FilterSelectionText(const LimitFilterSetup& setup, int layoutType);

// "Go to Interval...": the first row of the table whose date and time both occur in what
// follows "at date" in the result row; nullopt when the row names no interval or no row
// matches.
std::optional<std::size_t> FindIntervalRow(const std::vector<CDataItem>& table,
                                           const std::string& resultRow);
std::optional<std::size_t> FindIntervalRow(const SampleRows& table, const std::string& resultRow);

} // namespace qv7
