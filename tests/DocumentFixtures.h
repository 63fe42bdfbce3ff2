#pragma once
// Data, history and archive files for the document tests, as the program stores them:
// every "\r\n" of a format lands on disk as CR CR LF, the degree sign is the byte 0xB0.

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace qv7::test {

inline constexpr char kHeaderKX420[] =
    "********** Quorvana7 KX420-2   matr:00123456  Instr ID:ROOM 12 Location:Lab 3***********"
    "\r\r\n";
inline constexpr char kHeaderKX430[] =
    "********** Quorvana7 KX430-1   matr:00777001  Instr ID:FREEZER Location:Dock***********"
    "\r\r\n";
inline constexpr char kDataPreamble[] = "\r\r\n"
                                        "\r\r\n"
                                        "  DATE      TIME    TEMP   REL HUMID\r\r\n"
                                        "\r\r\n";
inline constexpr char kHistoryPreamble[] = "********** CONT MEMORY REPORT **********\r\r\n"
                                           "\r\r\n";
inline constexpr char kSeparator[] = "---------------------------------\r\r\n";
inline constexpr char kReportEnd[] = "\r\r\n\r\r\n";
inline constexpr char kSeal[] =
    "QV070123456789ABCDEF0123456789ABCDEF01234567FEDCBA9876543210FEDCBA98\r\r\n";

// Two reports of a KX420: the first with one sensor error on the humidity channel, the
// second with the humidity channel not stored.
inline std::string TwoReportDataFile() {
    return std::string(kHeaderKX420) + kDataPreamble + "Report1\r\r\n" + kSeparator +
           "2024/03/01 10:00:00;20.1 \xB0"
           "C;45.0 %\r\r\n"
           "2024/03/01 10:05:00;20.3 \xB0"
           "C;_err %\r\r\n"
           "2024/03/01 10:10:00;20.3 \xB0"
           "C;47.5 %\r\r\n" +
           kReportEnd + "Report2\r\r\n" + kSeparator +
           "2024/03/02 23:59:30;-1.5 \xB0"
           "C;---- --\r\r\n"
           "2024/03/03 00:00:00;-2.0 \xB0"
           "C;---- --\r\r\n" +
           kReportEnd + kSeal;
}

// A scratch folder for one test, removed afterwards.
class ScratchFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = UniqueTempDir(std::string("qv7_document_") + info->test_suite_name() + "_" +
                             info->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Writes bytes exactly as given and returns the file's path.
    std::string write(const std::string& name, const std::string& bytes) {
        const auto path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::filesystem::path dir_;
};

} // namespace qv7::test
