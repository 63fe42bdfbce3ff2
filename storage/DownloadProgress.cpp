/*
 * Turns a download's page count into line time and one progress line. Each page costs the page
 * command, its reply and the page itself, at ten bits a byte. The time left is rounded up to whole
 * seconds and shown as minutes and seconds.
 */
#include "storage/DownloadProgress.h"

#include "comm/InstrumentLink.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv7 {

namespace {
// "KN" CR LF out, "&" CR LF back, then the page.
constexpr int kBytesPerPage = 4 + 3 + static_cast<int>(InstrumentLink::kPageSize);
constexpr int kBitsPerByte = 10; // a start bit, eight data bits, a stop bit
} // namespace

double LineSecondsForPages(int pages, int baudRate) {
    if (pages <= 0 || baudRate <= 0)
        return 0.0;
    return static_cast<double>(pages) * kBytesPerPage * kBitsPerByte / baudRate;
}

std::string FormatDownloadProgress(const DownloadProgress& progress) {
    char text[160];
    if (progress.pagesTotal > 0) {
        // More pages received than the total gives zero time left, never a negative count.
        const int left = std::max(0, progress.pagesTotal - progress.pages);
        const auto seconds =
            static_cast<long>(std::ceil(LineSecondsForPages(left, progress.baudRate)));
        // Example: 125 seconds left prints as 2:05.
        std::snprintf(text, sizeof text, texts::kProgressWithTotalFormat, progress.pages,
                      progress.pagesTotal, progress.samples, static_cast<int>(seconds / 60),
                      static_cast<int>(seconds % 60));
    } else {
        std::snprintf(text, sizeof text, texts::kProgressFormat, progress.pages, progress.samples);
    }
    return text;
}

} // namespace qv7
