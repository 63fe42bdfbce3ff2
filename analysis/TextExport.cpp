#include "analysis/TextExport.h"

#include "common/AtomicFile.h"
#include "common/Format.h"

#include <algorithm>

namespace qv7 {

namespace {

// The number of a shown cell: what precedes its last blank, blanks removed; a coded
// cell ("---  --") thus gives "---", and a text without a blank nothing.
std::string NumberOfCell(std::string_view cell) {
    const auto blank = cell.rfind(' ');
    if (blank == std::string_view::npos)
        return {};
    std::string number(cell.substr(0, blank));
    std::erase(number, ' ');
    return number;
}

} // namespace

std::string FormattedText(const DataTableRows& rows, int channelCount) {
    std::string out;
    const std::size_t count = rows.rowCount();
    out.reserve(count * 32);
    for (std::size_t r = 0; r < count; ++r) {
        out += rows.cellText(r, 0);
        out += ';';
        out += rows.cellText(r, 1);
        out += ';';
        for (int c = 0; c < channelCount; ++c) {
            out += NumberOfCell(rows.cellText(r, c + 2));
            out += ';';
        }
        out += "\r\n";
    }
    return out;
}

std::string ExportDefaultName(const std::string& modelName) {
    std::string name = modelName;
    std::erase(name, ' ');
    return FormatText("%s_1", name.c_str());
}

int WriteFormattedText(const std::string& path, const std::string& bytes) {
    return WriteBinaryFileAtomically(path, bytes);
}

} // namespace qv7
