#pragma once
// The rows of a loaded report, kept compactly. A report of a full memory runs to hundreds
// of thousands of samples, and a row of five strings costs several times the bytes of its
// line in the file. Here a row is a time stamp and, per channel, a number with its count
// of decimals and the text that follows it (the unit), or the index of a text kept once
// (the codes, "---- --", a blank channel). The texts the table, the exports and the
// statistics read are formatted back on demand and are byte for byte those of the file:
// a text that would not come back exactly is kept whole instead.

#include "analysis/LoadStatistics.h"
#include "storage/SampleRecords.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv7 {

class SampleRows {
  public:
    // The date, the time and three channel texts.
    static constexpr int kColumnCount = 5;

    SampleRows() = default;
    // Rows made by hand or by a filter are read like loaded ones.
    SampleRows(const std::vector<CDataItem>& items); // NOLINT(google-explicit-constructor)

    // columns are the date, the time and channelCount (at most three) channel texts; the
    // channels past channelCount are blank.
    void append(std::string_view date, std::string_view time, const std::string_view* channels,
                int channelCount);
    // The same, and readings receives what reading() gives of the new row's first
    // channelCount channels, read while their texts are at hand.
    void append(std::string_view date, std::string_view time, const std::string_view* channels,
                int channelCount, ChannelReading* readings);
    void push_back(const CDataItem& item);
    void clear();

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // Column 0 (date), 1 (time) or 2 to 4 (channel texts as in the file) of a row,
    // formatted into buffer, which the view points into. Empty past the end or for a
    // column that does not exist.
    std::string_view text(std::size_t index, int column, std::string& buffer) const;
    // What the statistics read of channel 0, 1 or 2 of a row: ReadingOf() its text,
    // without writing the text out. Coded past the end.
    ChannelReading reading(std::size_t index, int channel) const;
    // The row with its texts; an empty row past the end.
    CDataItem operator[](std::size_t index) const;

    // The bytes the rows take, for the memory figures.
    std::size_t memoryBytes() const;

    class const_iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = CDataItem;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = CDataItem;

        const_iterator(const SampleRows* rows, std::size_t index) : rows_(rows), index_(index) {}
        CDataItem operator*() const { return (*rows_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            auto before = *this;
            ++index_;
            return before;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

      private:
        const SampleRows* rows_;
        std::size_t index_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count_}; }

  private:
    // A number "value" with "decimals" digits after the point, followed by the kept text
    // "ref" (the unit with its blank); or, as kText, the kept text "value".
    struct Cell {
        std::int32_t value = 0;
        std::uint16_t ref = 0;
        std::uint8_t decimals = 0;
        std::uint8_t kind = 0;
    };
    // The stamp is YYYYMMDDhhmmss as a number; or, with kWholeStamp set, the kept texts of
    // the date (low half) and of the time (the bits above).
    struct Row {
        std::uint64_t stamp = 0;
        Cell cells[3];
    };
    // Rows live in blocks of fixed size, so that a growing report never holds an old and a
    // new copy of its rows at once, and nothing is reserved past the last block.
    static constexpr std::size_t kBlockRows = 4096;

    std::uint32_t keep(std::string_view text);
    // hint: the kept text the caller found last time, tried first.
    std::uint32_t keep(std::string_view text, std::uint32_t& hint);
    Cell encodeCell(std::string_view text, std::uint32_t& unitHint);
    ChannelReading readingOf(const Cell& cell) const;
    Row& appendRow(std::string_view date, std::string_view time);
    std::uint64_t encodeStamp(std::string_view date, std::string_view time);
    const Row& row(std::size_t index) const {
        return blocks_[index / kBlockRows][index % kBlockRows];
    }

    static constexpr std::size_t kRecentCount = 8;

    std::vector<std::vector<Row>> blocks_;
    std::size_t count_ = 0;
    std::vector<std::string> kept_;
    std::vector<ChannelReading> keptReadings_; // ReadingOf() each kept text
    std::uint32_t unitHints_[3] = {UINT32_MAX, UINT32_MAX, UINT32_MAX}; // per channel
    std::map<std::string, std::uint32_t, std::less<>> keptIndex_;
    std::uint32_t recent_[kRecentCount] = {UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX,
                                           UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX};
    std::size_t nextRecent_ = 0;
    // The date of the last canonical stamp ("YYYY/MM/DD") and its digits as a number.
    bool haveLastDate_ = false;
    char lastDate_[10] = {};
    std::uint64_t lastDateDigits_ = 0;
};

// Where the graph finds its rows: a loaded report's, which must outlive it, or rows made
// by hand, of which it keeps a copy.
class SampleRowsRef {
  public:
    SampleRowsRef() = default;
    SampleRowsRef(std::nullptr_t) {}                       // NOLINT(google-explicit-constructor)
    SampleRowsRef(const SampleRows* rows) : rows_(rows) {} // NOLINT(google-explicit-constructor)
    SampleRowsRef(const std::vector<CDataItem>* items)     // NOLINT(google-explicit-constructor)
        : owned_(items ? std::make_shared<const SampleRows>(*items) : nullptr),
          rows_(owned_.get()) {}

    explicit operator bool() const { return rows_ != nullptr; }
    const SampleRows& operator*() const { return *rows_; }
    const SampleRows* operator->() const { return rows_; }

  private:
    std::shared_ptr<const SampleRows> owned_;
    const SampleRows* rows_ = nullptr;
};

} // namespace qv7
