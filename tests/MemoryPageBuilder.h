#pragma once
// Builds the 264-byte memory pages a logger sends, with a correct checksum unless a test
// asks for a wrong one.

#include "storage/PageDecoder.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv7::test {

struct MemoryPage {
    std::uint8_t type = page_types::kReportFirst;
    std::uint8_t used = 0; // sample bytes on a last page
    std::uint8_t config = 0x06;
    std::array<std::uint8_t, 6> start{24, 3, 5, 10, 0, 0}; // 2024/03/05 10:00:00
    std::uint8_t interval = 5;                             // 1 min
    std::vector<std::uint16_t> words{};
    bool badChecksum = false;

    std::string bytes() const {
        std::string page(kPageBytes, '\0');
        page[0] = static_cast<char>(type);
        page[2] = static_cast<char>(used);
        page[3] = static_cast<char>(config);
        for (std::size_t i = 0; i < start.size(); ++i)
            page[4 + i] = static_cast<char>(start[i]);
        page[10] = static_cast<char>(interval);
        for (std::size_t i = 0; i < words.size() && kPageSampleOffset + 2 * i + 1 < kPageBytes;
             ++i) {
            page[kPageSampleOffset + 2 * i] = static_cast<char>(words[i] >> 8);
            page[kPageSampleOffset + 2 * i + 1] = static_cast<char>(words[i] & 0xFF);
        }
        std::uint8_t sum = PageChecksum(page);
        if (badChecksum)
            sum ^= 0x5A;
        page[1] = static_cast<char>(sum);
        return page;
    }
};

// Words for count samples of columns words each: column c of sample i is base[c] + i.
inline std::vector<std::uint16_t> CountingWords(int count, std::vector<int> base) {
    std::vector<std::uint16_t> words{};
    for (int i = 0; i < count; ++i)
        for (int b : base)
            words.push_back(static_cast<std::uint16_t>(b + i));
    return words;
}

} // namespace qv7::test
