#include "analysis/SampleRows.h"

#include <algorithm>
#include <cstring>

namespace qv7 {

namespace {

enum CellKind : std::uint8_t { kNumber = 0, kText = 1 };

constexpr std::uint64_t kWholeStamp = std::uint64_t{1} << 63;
constexpr int kMaxNumberDigits = 9; // what an int32 holds whole

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Adds the digits of text to value, digit by digit; text must have the length of
// pattern, with its separator where the pattern has one and a digit where it has "0".
bool ReadPatternDigits(std::string_view text, std::string_view pattern, std::uint64_t& value) {
    if (text.size() != pattern.size())
        return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '0') {
            if (text[i] != pattern[i])
                return false;
        } else if (IsDigit(text[i])) {
            value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
        } else {
            return false;
        }
    }
    return true;
}

// Ten to the power n, for n up to the digits a cell holds.
std::int64_t PowerOfTen(int n) {
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

void AppendDigits(std::string& out, std::uint64_t value, int width) {
    char digits[20];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(digits, static_cast<std::size_t>(width));
}

// The number's text: sign, whole part without leading zeros, then the decimals.
void AppendNumber(std::string& out, std::int32_t value, int decimals) {
    if (value < 0)
        out += '-';
    std::uint64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
    char digits[16];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0 || n <= decimals);
    for (int i = n - 1; i >= 0; --i) {
        if (i == decimals - 1)
            out += '.';
        out += digits[i];
    }
}

} // namespace

SampleRows::SampleRows(const std::vector<CDataItem>& items) {
    for (const auto& item : items)
        push_back(item);
}

void SampleRows::push_back(const CDataItem& item) {
    const std::string_view channels[3] = {item.channel1, item.channel2, item.channel3};
    append(item.date, item.time, channels, 3);
}

void SampleRows::clear() {
    *this = SampleRows{};
}

std::uint32_t SampleRows::keep(std::string_view text, std::uint32_t& hint) {
    // The hint is right for nearly every cell of a report, and a unit is a few bytes: they
    // are compared in place rather than through a library call.
    if (hint < kept_.size()) {
        const std::string& kept = kept_[hint];
        if (kept.size() == text.size()) {
            std::size_t i = 0;
            while (i < text.size() && kept[i] == text[i])
                ++i;
            if (i == text.size())
                return hint;
        }
    }
    hint = keep(text);
    return hint;
}

std::uint32_t SampleRows::keep(std::string_view text) {
    // A report repeats a handful of texts (its units, its codes); the last few found are
    // tried before the search.
    for (const std::uint32_t index : recent_)
        if (index < kept_.size() && kept_[index] == text)
            return index;
    std::uint32_t index;
    const auto found = keptIndex_.find(text);
    if (found != keptIndex_.end()) {
        index = found->second;
    } else {
        index = static_cast<std::uint32_t>(kept_.size());
        kept_.emplace_back(text);
        keptReadings_.push_back(ReadingOf(text));
        keptIndex_.emplace(kept_.back(), index);
    }
    recent_[nextRecent_] = index;
    nextRecent_ = (nextRecent_ + 1) % kRecentCount;
    return index;
}

SampleRows::Cell SampleRows::encodeCell(std::string_view text, std::uint32_t& unitHint) {
    Cell cell;
    // The form the logger writes every reading in is read first, in one short scan: a
    // sign perhaps, one to four digits without a leading zero, a point, one decimal, and
    // no digit after it. It is kept as the general reading below would keep it.
    {
        const char* const begin = text.data();
        const char* const end = begin + text.size();
        const bool negative = begin != end && *begin == '-';
        const char* const whole = begin + (negative ? 1 : 0);
        const char* at = whole;
        std::int32_t value = 0;
        while (at != end && at - whole < 5 && IsDigit(*at))
            value = value * 10 + (*at++ - '0');
        const auto wholeDigits = at - whole;
        if (wholeDigits >= 1 && wholeDigits <= 4 && (wholeDigits == 1 || *whole != '0') &&
            end - at >= 2 && at[0] == '.' && IsDigit(at[1]) && (end - at == 2 || !IsDigit(at[2]))) {
            value = value * 10 + (at[1] - '0');
            if (!(negative && value == 0)) {
                const std::uint32_t unit =
                    keep(text.substr(static_cast<std::size_t>(at + 2 - begin)), unitHint);
                if (unit <= UINT16_MAX) {
                    cell.value = negative ? -value : value;
                    cell.decimals = 1;
                    cell.ref = static_cast<std::uint16_t>(unit);
                    return cell;
                }
            }
        }
    }
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    const std::size_t wholeAt = i;
    std::int64_t value = 0;
    int digits = 0;
    int decimals = 0;
    for (; i < text.size() && IsDigit(text[i]) && digits <= kMaxNumberDigits; ++i, ++digits)
        value = value * 10 + (text[i] - '0');
    const int wholeDigits = digits;
    bool point = false;
    if (i < text.size() && text[i] == '.') {
        point = true;
        for (++i; i < text.size() && IsDigit(text[i]) && digits <= kMaxNumberDigits;
             ++i, ++digits, ++decimals)
            value = value * 10 + (text[i] - '0');
    }
    const std::string_view rest = text.substr(std::min(i, text.size()));
    // Kept as a number only in the form it is written back in: a whole part without
    // leading zeros, decimals after a point, and no sign on zero ("-0.0", "007", "20."
    // and ".5" are kept as they stand).
    const bool exact = wholeDigits > 0 && digits <= kMaxNumberDigits &&
                       (wholeDigits == 1 || text[wholeAt] != '0') && point == (decimals > 0) &&
                       !(negative && value == 0) && (rest.empty() || !IsDigit(rest[0]));
    if (exact) {
        const std::uint32_t unit = keep(rest, unitHint);
        if (unit <= UINT16_MAX) {
            cell.value = static_cast<std::int32_t>(negative ? -value : value);
            cell.decimals = static_cast<std::uint8_t>(decimals);
            cell.ref = static_cast<std::uint16_t>(unit);
            return cell;
        }
    }
    cell.kind = kText;
    cell.value = static_cast<std::int32_t>(keep(text));
    return cell;
}

std::uint64_t SampleRows::encodeStamp(std::string_view date, std::string_view time) {
    // A report holds hundreds of samples a day: the day read last is not read again.
    std::uint64_t stamp = 0;
    const bool sameDay = haveLastDate_ && date.size() == sizeof lastDate_ &&
                         std::memcmp(date.data(), lastDate_, sizeof lastDate_) == 0;
    if (sameDay) {
        stamp = lastDateDigits_;
    } else if (ReadPatternDigits(date, "0000/00/00", stamp)) {
        std::memcpy(lastDate_, date.data(), sizeof lastDate_);
        lastDateDigits_ = stamp;
        haveLastDate_ = true;
    } else {
        return kWholeStamp | (std::uint64_t{keep(time)} << 32) | keep(date);
    }
    if (!ReadPatternDigits(time, "00:00:00", stamp))
        return kWholeStamp | (std::uint64_t{keep(time)} << 32) | keep(date);
    return stamp;
}

// Inline: the loader reads every cell as it keeps it, and a call returns the reading
// through memory.
inline ChannelReading SampleRows::readingOf(const Cell& cell) const {
    if (cell.kind == kText)
        return keptReadings_[static_cast<std::uint32_t>(cell.value)];
    // A code can only stand in the text after the number: the number holds no "_" and
    // no two "-" in a row.
    if (keptReadings_[cell.ref].coded)
        return ChannelReading{true, std::nullopt};
    // The first decimal, and the second rounding half away from zero, as ValueInTenths()
    // reads the text.
    const std::int64_t magnitude = cell.value < 0 ? -std::int64_t{cell.value} : cell.value;
    std::int64_t tenths = magnitude * 10;
    if (cell.decimals == 1) {
        tenths = magnitude; // as the logger writes every reading
    } else if (cell.decimals > 1) {
        tenths = magnitude / PowerOfTen(cell.decimals - 1);
        if (cell.decimals >= 2 && magnitude / PowerOfTen(cell.decimals - 2) % 10 >= 5)
            ++tenths;
    }
    return ChannelReading{false, cell.value < 0 ? -tenths : tenths};
}

SampleRows::Row& SampleRows::appendRow(std::string_view date, std::string_view time) {
    if (count_ % kBlockRows == 0) {
        blocks_.emplace_back();
        blocks_.back().reserve(kBlockRows);
    }
    Row& row = blocks_.back().emplace_back();
    row.stamp = encodeStamp(date, time);
    ++count_;
    return row;
}

void SampleRows::append(std::string_view date, std::string_view time,
                        const std::string_view* channels, int channelCount) {
    Row& row = appendRow(date, time);
    for (int c = 0; c < 3; ++c)
        row.cells[c] =
            encodeCell(c < channelCount ? channels[c] : std::string_view{}, unitHints_[c]);
}

void SampleRows::append(std::string_view date, std::string_view time,
                        const std::string_view* channels, int channelCount,
                        ChannelReading* readings) {
    Row& row = appendRow(date, time);
    for (int c = 0; c < 3; ++c) {
        row.cells[c] =
            encodeCell(c < channelCount ? channels[c] : std::string_view{}, unitHints_[c]);
        if (c < channelCount)
            readings[c] = readingOf(row.cells[c]);
    }
}

std::string_view SampleRows::text(std::size_t index, int column, std::string& buffer) const {
    buffer.clear();
    if (index >= count_ || column < 0 || column >= kColumnCount)
        return {};
    const Row& r = row(index);
    if (column < 2) {
        if (r.stamp & kWholeStamp) {
            const auto ref = column == 0 ? r.stamp & 0xffffffffu : (r.stamp & ~kWholeStamp) >> 32;
            return kept_[ref];
        }
        if (column == 0) {
            const std::uint64_t day = r.stamp / 1000000;
            AppendDigits(buffer, day / 10000, 4);
            buffer += '/';
            AppendDigits(buffer, day / 100 % 100, 2);
            buffer += '/';
            AppendDigits(buffer, day % 100, 2);
        } else {
            const std::uint64_t clock = r.stamp % 1000000;
            AppendDigits(buffer, clock / 10000, 2);
            buffer += ':';
            AppendDigits(buffer, clock / 100 % 100, 2);
            buffer += ':';
            AppendDigits(buffer, clock % 100, 2);
        }
        return buffer;
    }
    const Cell& cell = r.cells[column - 2];
    if (cell.kind == kText)
        return kept_[static_cast<std::uint32_t>(cell.value)];
    AppendNumber(buffer, cell.value, cell.decimals);
    buffer += kept_[cell.ref];
    return buffer;
}

ChannelReading SampleRows::reading(std::size_t index, int channel) const {
    if (index >= count_ || channel < 0 || channel > 2)
        return ChannelReading{true, std::nullopt};
    return readingOf(row(index).cells[channel]);
}

CDataItem SampleRows::operator[](std::size_t index) const {
    CDataItem item;
    if (index >= count_)
        return item;
    std::string buffer;
    std::string* fields[kColumnCount] = {&item.date, &item.time, &item.channel1, &item.channel2,
                                         &item.channel3};
    for (int column = 0; column < kColumnCount; ++column)
        fields[column]->assign(text(index, column, buffer));
    return item;
}

std::size_t SampleRows::memoryBytes() const {
    std::size_t bytes = blocks_.capacity() * sizeof(std::vector<Row>);
    for (const auto& block : blocks_)
        bytes += block.capacity() * sizeof(Row);
    for (const auto& text : kept_)
        bytes += sizeof(std::string) + text.capacity() + sizeof(ChannelReading) +
                 64; // with its index entry
    return bytes;
}

} // namespace qv7
