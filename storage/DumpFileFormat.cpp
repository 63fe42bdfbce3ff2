/*
 * Builds the texts of a dump file. The header line is filled through one format, the column titles
 * are picked by model type, and sample lines are put together field by field. Sample lines are
 * counted by their leading digit. DumpFileHeader relies on ColumnTitles, so a model type without
 * titles yields no header at all.
 */
#include "storage/DumpFileFormat.h"

#include "common/Format.h"
#include "common/WorkspaceNames.h"

#include <cstdio>

namespace qv7 {

std::string FormatHeaderLine(std::string_view model, std::string_view serialNumber,
                             std::string_view userCode, std::string_view location) {
    // Copied into strings because the format needs NUL-terminated texts, which a string_view does
    // not promise.
    const std::string a(model), b(serialNumber), c(userCode), d(location);
    return FormatText(kHeaderLineFormat, a.c_str(), b.c_str(), c.c_str(), d.c_str());
}

// Types 1 and 4 share the same titles.
const char* ColumnTitles(int modelType) {
    switch (modelType) {
    case 0:
        return kColumnTitlesTemperatureHumidity;
    case 1:
    case 4:
        return kColumnTitlesTwoTemperatures;
    case 3:
        return kColumnTitlesThreeChannels;
    default:
        return nullptr;
    }
}

std::string DumpFileHeader(const DumpFileIdentity& identity) {
    const char* titles = ColumnTitles(identity.modelType);
    if (!titles)
        return {};
    std::string text = FormatHeaderLine(identity.model, identity.serialNumber, identity.userCode,
                                        identity.location);
    text += kLineEnd;
    text += kLineEnd;
    text += kLineEnd;
    text += titles;
    text += kLineEnd;
    text += kLineEnd;
    return text;
}

std::string ReportHeading(int reportNumber) {
    char line[32];
    std::snprintf(line, sizeof line, kReportLineFormat, reportNumber);
    return std::string(line) + kReportSeparatorLine;
}

std::string SampleLine(SampleTime time, const ChannelSet& set, const std::string values[]) {
    std::string line;
    AppendSampleLine(line, time, set, values);
    return line;
}

void AppendSampleLine(std::string& line, SampleTime time, const ChannelSet& set,
                      const std::string values[]) {
    AppendTimeStamp(line, time);
    int next = 0;
    for (int c = 0; c < set.columns; ++c) {
        line += kFieldSeparator;
        if (set.recorded[c]) {
            // values holds recorded columns only, so next advances apart from c. With three
            // columns and the middle one not recorded, values[0] fills column 0 and values[1]
            // fills column 2.
            line += values[next++];
            line += ' ';
            line += set.units[c];
        } else {
            line += names::kNotRecorded;
        }
    }
    line += kLineEnd;
}

long CountSampleLines(std::string_view text) {
    long count = 0;
    bool lineStart = true;
    for (char c : text) {
        if (lineStart && c >= '0' && c <= '9')
            ++count;
        // lineStart is true only at the start of the text and right after a '\n'.
        lineStart = c == '\n';
    }
    return count;
}

} // namespace qv7
