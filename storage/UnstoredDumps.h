#pragma once
// Continuous dumps that never reached the history file. The logger moves its read
// pointer on as soon as it has sent a dump, so a dump file whose append was cut short (the
// program killed, the disk full, the append refused) holds the only copy of its samples.
// The instrument's dump memo lists every dump file, and the history holds one separator
// per stored dump: a listed dump whose separator is missing was never stored.

#include <string>
#include <vector>

namespace qv7 {

// The list of every dump file of an instrument, one name a line, in its folder.
inline constexpr char kRingDumpMemoFile[] = "Memo_DumpFiles.txt";

struct UnstoredDump {
    std::string path;
    std::string fileName;
    int samples = 0;
    // The time stamp of its last sample.
    std::string lastSampleTime;
    // Whether the file ends as a dump that the logger finished does: its last page wrote
    // the empty lines of the end of the data. A dump cut off in its middle lacks them, and
    // so may a finished one whose last page was full: it is then not known to be whole.
    bool endsWithLastPage = false;
};

// The dumps of the memo in folder, oldest first, that come after the last one stored in
// the history and hold samples; the file named current (the dump being made) is left out.
// A history that holds none of the listed dumps is new or was emptied: only dump files
// written after it belong to it then.
std::vector<UnstoredDump> FindUnstoredDumps(const std::string& folder,
                                            const std::string& historyPath,
                                            const std::string& current);

} // namespace qv7
