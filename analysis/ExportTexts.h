#pragma once
// The texts the exports and the printout show to the user, shared by the window and the
// command line.

namespace qv7 {

inline constexpr char kNoDataToExport[] = "No data to export";
inline constexpr char kExcelBlockNeeded[] =
    "Excel process no. 30000 data at maximum.\nPlease select an interval to export";
inline constexpr char kExcelNotInstalled[] = "Error : Excel program not installed on computer";
inline constexpr char kSelectIntervalTitle[] = "Select interval to Export";
inline constexpr char kIntervalListHeading[] = "Interval ";
inline constexpr char kIntervalStartHeading[] = "Interval Start Date-Time";
inline constexpr char kAllRowsInterval[] = "All rows";
inline constexpr char kWaitExportingTitle[] = "Export to excel";
inline constexpr char kWaitExportingText[] =
    "Exporting operation could take some minutes: \nplease wait....";
inline constexpr char kMeanKineticTemperatureLabel[] = "Mean kinetic temperature";
inline constexpr char kActivationEnergyTitle[] = "Activation Energy";
inline constexpr char kActivationEnergyPrompt[] =
    "Activation energy of the mean kinetic temperature (kJ/mol):";

} // namespace qv7
