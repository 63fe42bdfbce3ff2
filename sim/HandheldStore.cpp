/*
 * Produces what a handheld download holds for a logger: a header record, then the pages of its
 * normal memory or of a ring dump. It stores each such download as a numbered file in a folder and
 * appends a line for it to a list file there. The list's line count numbers the next file, so
 * downloads must be recorded through AddToHandheldStore to keep names unique.
 */
#include "sim/HandheldStore.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace qv7::sim {

namespace {

constexpr std::uint8_t kPadding = 0xFF;

// The whole field is first filled with 0xFF, then text longer than the field is cut at its width.
void PutText(MemoryPage& record, std::size_t offset, std::size_t width, const std::string& text) {
    std::fill_n(record.begin() + static_cast<std::ptrdiff_t>(offset), width, kPadding);
    std::copy_n(text.begin(), std::min(width, text.size()),
                record.begin() + static_cast<std::ptrdiff_t>(offset));
}

void Append(std::string& bytes, const MemoryPage& page) {
    bytes.append(reinterpret_cast<const char*>(page.data()), page.size());
}

// A missing list file counts as zero downloads.
int ListedDownloads(const std::filesystem::path& list) {
    std::ifstream in(list);
    return static_cast<int>(
        std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

} // namespace

// The record begins zeroed, so bytes outside the text fields and the type byte stay 0.
MemoryPage HandheldHeaderRecord(const LoggerState& logger, bool continuous) {
    MemoryPage record{};
    PutText(record, 0, kModelTextWidth, logger.modelText);
    PutText(record, kHeaderSerialOffset, kSerialNumberWidth, logger.serialNumber);
    PutText(record, kHeaderUserCodeOffset, kUserCodeWidth, logger.userCode);
    record[kHeaderTypeOffset] = continuous ? 1 : 0;
    return record;
}

std::string HandheldDownloadFile(const LoggerState& logger) {
    const bool continuous = (logger.flags & kFlagContinuousMemory) != 0;
    std::string bytes;
    Append(bytes, HandheldHeaderRecord(logger, continuous));
    if (continuous) {
        // The dump runs on a local copy of the ring, so the logger's own ring pointers are left as
        // they were.
        RingMemory ring = logger.memory.ring;
        ring.beginDump();
        while (const auto page = ring.nextDumpPage())
            Append(bytes, *page);
    } else {
        for (const MemoryPage& page : logger.memory.normal.pages())
            Append(bytes, page);
    }
    return bytes;
}

std::string AddToHandheldStore(const LoggerState& logger, const std::string& folder,
                               std::chrono::sys_seconds now) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path list = fs::path(folder) / kHandheldListFile;
    // With three lines already listed, logger serial "A1" gives the name "A1_4".
    const std::string name = logger.serialNumber + "_" + std::to_string(ListedDownloads(list) + 1);
    std::ofstream file(fs::path(folder) / (name + kHandheldFileExtension), std::ios::binary);
    file << HandheldDownloadFile(logger);
    file.close();
    // A failed write of the download returns empty before the list is touched.
    if (!file)
        return {};
    const bool continuous = (logger.flags & kFlagContinuousMemory) != 0;
    // The sampled times are the PC's local time taken as it is, like the logger's clock.
    const std::time_t seconds = now.time_since_epoch().count();
    std::tm fields{};
    // gmtime_r converts the value without any time zone shift, so the date prints exactly the
    // clock time that was passed in.
    gmtime_r(&seconds, &fields);
    char date[32];
    std::strftime(date, sizeof date, "%Y/%m/%d %H:%M:%S", &fields);
    std::ofstream out(list, std::ios::app | std::ios::binary);
    // Each list line holds name, model, serial number, user code, memory type and date, separated
    // by semicolons and ended with CR LF.
    out << name << ';' << logger.modelText << ';' << logger.serialNumber << ';' << logger.userCode
        << ';' << (continuous ? "Continuous" : "Normal") << ';' << date << "\r\n";
    out.close();
    return out ? name : std::string();
}

} // namespace qv7::sim
