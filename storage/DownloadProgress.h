#pragma once
// How far a download has come, and how long the rest of it takes on the line: a full
// memory at 9600 baud is minutes of line time, and a command line shows what is left.

#include <string>

namespace qv7 {

namespace texts {
inline constexpr char kProgressWithTotalFormat[] =
    "Pages: %d of %d  Samples: %ld  Time left: %d:%02d ";
inline constexpr char kProgressFormat[] = "Pages: %d  Samples: %ld ";
} // namespace texts

struct DownloadProgress {
    int pages = 0;      // received so far
    int pagesTotal = 0; // what the logger holds; 0 when not known
    long samples = 0;
    int baudRate = 9600;
};

// The seconds pages take on the line at baudRate: for each the page command, its reply
// and the page itself, ten bits a byte.
double LineSecondsForPages(int pages, int baudRate);

// One line of progress; the time left only when the total is known.
std::string FormatDownloadProgress(const DownloadProgress& progress);

} // namespace qv7
