/*
 * Reads and writes the printed graph's size as key lines in a settings file, and turns the stored
 * texts into printer-unit numbers. Reading trims each line: the last type line decides between
 * AUTO and CUSTOM, and a later length or width line replaces an earlier one. Writing builds the
 * whole file text in memory and hands it to one atomic write.
 */
#include "analysis/PrintGraphSettings.h"

#include "common/AtomicFile.h"
#include "common/TextStream.h"
#include "common/TextTrim.h"

#include <charconv>

namespace qv7 {

namespace {

inline constexpr char kHandbookLine[] = "HANDBOOK = Help_Quorvana7\\HomeQV7.htm\n";
inline constexpr char kTypeAuto[] = "PRINT_GRAPH_TYPE=AUTO";
inline constexpr char kTypeCustom[] = "PRINT_GRAPH_TYPE=CUSTOM";
// The key's spelling is the one stored files carry.
inline constexpr char kLengthKey[] = "LENGHT=";
inline constexpr char kWidthKey[] = "WIDTH=";

// substr clamps at the text's end, so a text shorter than the prefix compares unequal instead of
// throwing.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// from_chars must take the whole text and the value must be above zero: "2970" gives 2970, while
// "29x", "-5", "" and a value too big for int all give 0.
int PositiveNumber(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value > 0 ? value : 0;
}

} // namespace

PrintGraphSizeRead ReadPrintGraphSize(const std::string& path) {
    PrintGraphSizeRead read;
    TextFileReader file;
    if (!file.open(path))
        return read;
    read.opened = true;
    std::string line;
    // The last type line wins: CUSTOM followed later by AUTO ends as AUTO.
    bool custom = false;
    PrintGraphSize stored;
    while (file.readLine(line)) {
        const std::string_view text = Trim(line);
        if (text == kTypeCustom)
            custom = true;
        else if (text == kTypeAuto)
            custom = false;
        else if (StartsWith(text, kLengthKey))
            stored.length = std::string(Trim(text.substr(std::string_view(kLengthKey).size())));
        else if (StartsWith(text, kWidthKey))
            stored.width = std::string(Trim(text.substr(std::string_view(kWidthKey).size())));
    }
    // Length and width lines read under AUTO are dropped, so read.size keeps the defaults.
    if (custom) {
        stored.custom = true;
        read.size = stored;
    }
    return read;
}

bool WritePrintGraphSize(const std::string& path, const PrintGraphSize& size) {
    // Every other line of the previous file is lost: only the handbook line and the size are
    // written.
    std::string text = kHandbookLine;
    if (size.custom)
        text += std::string(kTypeCustom) + "\n" + kLengthKey + size.length + "\n" + kWidthKey +
                size.width + "\n";
    else
        text += std::string(kTypeAuto) + "\n";
    return WriteTextFileAtomically(path, text);
}

int PrintGraphLength(const PrintGraphSize& size) {
    return PositiveNumber(size.length);
}

int PrintGraphWidth(const PrintGraphSize& size) {
    return PositiveNumber(size.width);
}

} // namespace qv7
