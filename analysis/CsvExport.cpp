/*
 * Writes the CSV export from ExportRows: a header row, then one line per export row. A field is
 * quoted only where it needs to be, dates are put in ISO form, and readings are rendered from
 * tenths with the chosen decimal separator. Channel texts are converted from Windows-1252 to
 * UTF-8. The separator pair comes from the decimal point and can be checked before use.
 */
#include "analysis/CsvExport.h"

#include "analysis/DataDocument.h"
#include "analysis/LoadStatistics.h"
#include "common/Codepage.h"
#include "common/TextTrim.h"

#include <algorithm>

namespace qv7 {

namespace {

// A field holding the separator, a quote or a line end is quoted and its quotes doubled;
// channel descriptions are typed by the user and may hold any of them.
void AppendField(std::string& out, std::string_view field, char separator) {
    // For example, with ';' as the separator, the field a"b;c is written as "a""b;c".
    const bool quote =
        field.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string_view::npos;
    if (!quote) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// "2024/03/05" gives "2024-03-05"; any other text stays as it is.
std::string IsoDate(std::string_view date) {
    std::string iso(date);
    // Only the slashes at positions 4 and 7 are checked; the digits are not.
    if (iso.size() == 10 && iso[4] == '/' && iso[7] == '/')
        iso[4] = iso[7] = '-';
    return iso;
}

// The reading with one decimal, in the chosen decimal separator; empty for a code or a
// text without a number.
std::string Reading(std::string_view text, char decimal) {
    // Codes are tested before parsing, so a code is never turned into a reading.
    if (IsCodedText(text))
        return {};
    const auto tenths = ValueInTenths(text);
    if (!tenths)
        return {};
    // Sign and magnitude are written separately so that values between -1 and 0 keep their minus
    // sign. For example, -5 tenths gives "-0.5", whereas dividing -5 by 10 would print "0".
    const std::int64_t magnitude = *tenths < 0 ? -*tenths : *tenths;
    std::string out = *tenths < 0 ? "-" : "";
    out += std::to_string(magnitude / 10);
    out += decimal;
    out += static_cast<char>('0' + magnitude % 10);
    return out;
}

} // namespace

CsvSeparators CsvSeparatorsForDecimalPoint(char decimalPoint) {
    return decimalPoint == ',' ? CsvSeparators{';', ','} : CsvSeparators{',', '.'};
}

bool CsvSeparatorsUsable(CsvSeparators s) {
    auto usable = [](char c) {
        // Digits, the minus sign and the quote are refused because they appear inside readings or
        // quoted fields.
        return c != '\0' && c != '"' && c != '-' && c != '\r' && c != '\n' && (c < '0' || c > '9');
    };
    // Equal separators would make a text such as "1,5" ambiguous.
    return s.field != s.decimal && usable(s.field) && usable(s.decimal);
}

std::string CsvChannelHeading(const std::string& name, const std::string& unit) {
    const std::string trimmed(Trim(name));
    return unit.empty() ? trimmed : trimmed + " (" + unit + ")";
}

std::vector<std::string> CsvChannelHeadings(const DataDocument& document) {
    const auto headers =
        DataTableHeaders(document.instrument.GetKind(), document.channelDescriptions);
    const auto& channels = document.summary.channels;
    std::vector<std::string> headings;
    // One heading per instrument channel. A missing header or unit gives an empty name or a
    // heading without a unit.
    for (std::size_t c = 0; c < static_cast<std::size_t>(document.instrument.GetChannelCount());
         ++c)
        headings.push_back(
            CsvChannelHeading(c + 2 < headers.size() ? headers[c + 2] : std::string(),
                              c < channels.size() ? channels[c].unit : std::string()));
    return headings;
}

std::string CsvText(const ExportRows& rows, const std::vector<std::string>& channelHeadings,
                    CsvSeparators separators) {
    // At most three channels, the width of the data table.
    const int channels = std::min<int>(rows.channelCount(), 3);
    std::string out;
    out.reserve(rows.count() * 32 + 64);
    AppendField(out, kCsvDateHeading, separators.field);
    out += separators.field;
    AppendField(out, kCsvTimeHeading, separators.field);
    for (int c = 0; c < channels; ++c) {
        out += separators.field;
        // A missing heading leaves its cell empty, but the separator is still written so the
        // columns stay aligned.
        if (static_cast<std::size_t>(c) < channelHeadings.size())
            AppendField(out, Cp1252ToUtf8(channelHeadings[c]), separators.field);
    }
    out += "\r\n";
    for (std::size_t i = 0; i < rows.count(); ++i) {
        const bool separator = rows.separator(i);
        if (!separator) {
            AppendField(out, IsoDate(rows.date(i)), separators.field);
            out += separators.field;
            AppendField(out, Cp1252ToUtf8(rows.time(i)), separators.field);
        } else {
            // A separator row writes only the separator between its empty date and time, then
            // empty channel cells, giving the same number of fields as a data row.
            out += separators.field;
        }
        for (int c = 0; c < channels; ++c) {
            out += separators.field;
            if (!separator)
                out += Reading(rows.channel(i, c), separators.decimal);
        }
        out += "\r\n";
    }
    return out;
}

} // namespace qv7
