#pragma once
// The record file of live reading: the readings stored on the PC while "Enable Storing"
// is on, one line per reply under the header of a data file, and its saving under a name
// the user picks, sealed when the instrument has a location.

#include "config/LiveReply.h"

#include <chrono>
#include <string>
#include <vector>

namespace qv7 {

class Workspace;

// The record file of a COM port: the workspace's "rec_tmp.dlg" and the port number.
std::string RecordFilePath(const Workspace& workspace, int comPort);

struct RecordIdentity {
    int kind = 0;
    std::string model;
    std::string serialNumber;
    std::string userCode;
    std::string location;
};

// The header of a data file for the kind, "Report1" and a line of fifty "-".
std::string RecordHeader(const RecordIdentity& identity);

// One record line: the time, then each channel's trimmed readout with its unit.
std::string RecordLine(int kind, const std::string& time, const LiveReply& reply,
                       const std::vector<std::string>& readouts);

// Creates the file with its header (text mode); errno, or 0.
int CreateRecordFile(const std::string& path, const RecordIdentity& identity);
// Appends one line; opened and closed again for every line, so a crash loses none.
int AppendRecordLine(const std::string& path, const std::string& line);

// Whether the file holds readings that were never saved: readings, and no seal line after
// them. A record saved without a location has no seal and counts as unsaved.
bool RecordHasReadings(const std::string& path);

enum class SaveOutcome { Saved, BadExtension, Failed };
struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Failed;
    int error = 0; // errno of a failed write
};
// Whether a chosen name ends in that extension, as the save dialogs check it.
bool EndsWithExtension(const std::string& path, const char* extension);
// Seals the record when sealing, then copies it over target (which must end in "txt" or
// "dlg"), atomically.
SaveResult SaveRecordFile(const std::string& recordPath, const std::string& target, bool seal);

// The PC time as the history and the record write it.
std::string FormatPcTime(std::chrono::system_clock::time_point time, const char* format);

} // namespace qv7
