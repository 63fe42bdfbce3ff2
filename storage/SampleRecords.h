#pragma once
// The small records the download, storage and analysis parts share: one loaded row of
// samples, one section of a history file, the overrun events of a ring-memory dump, and
// the hand-over between splitting a history file into an archive and completing it.

#include <string>
#include <vector>

namespace qv7 {

// One row of loaded data. The channel texts are as in the file: value, blank, unit, or a
// reserved code ("_err", "_ofl", "_und") in the value's place, or "---- --" for a
// channel that was not recorded.
class CDataItem {
  public:
    CDataItem() = default;
    virtual ~CDataItem() = default;
    CDataItem(const CDataItem&) = default;
    CDataItem& operator=(const CDataItem&) = default;

    std::string date; // "YYYY/MM/DD"
    std::string time; // "HH:MM:SS"
    std::string channel1;
    std::string channel2;
    std::string channel3; // empty for two-channel models
};

// One entry of the section list of a loaded history or archive file.
class CSectionIdentifier {
  public:
    CSectionIdentifier() = default;
    CSectionIdentifier(std::string l, int i) : label(std::move(l)), index(i) {}
    virtual ~CSectionIdentifier() = default;
    CSectionIdentifier(const CSectionIdentifier&) = default;
    CSectionIdentifier& operator=(const CSectionIdentifier&) = default;

    std::string label; // "Download %d " or "Section %d "
    int index = -1;    // the section's first row
};

// The overrun events found after a ring-memory dump; each line begins with the
// 19-character time stamp of its event.
class COverrunSummary {
  public:
    virtual ~COverrunSummary() = default;
    void Clear() {
        count = 0;
        lines.clear();
    }
    // Whether the row of date and time is an overrun event.
    bool Marks(const std::string& date, const std::string& time) const {
        for (const auto& line : lines) {
            const std::string stamp = line.substr(0, 19);
            if (stamp.find(date) != std::string::npos && stamp.find(time) != std::string::npos)
                return true;
        }
        return false;
    }

    int count = 0;
    std::vector<std::string> lines;
};

// Between splitting a history file into an archive and completing it.
class CArchivePendingOperation {
  public:
    virtual ~CArchivePendingOperation() = default;

    int done = 1;
    int restored = 0;
    int lastElementCode = -1;
    std::string lastElementPath;
    std::string newHistoryText;
};

} // namespace qv7
