// Sealed data files changed by hand, and files whose header holds what looks like a
// marker: whatever the seal check says, the report list and the loaded report show every
// sample that is there, unless the check says the file is not compliant.

#include "analysis/ReportList.h"
#include "analysis/ReportLoader.h"
#include "comm/CMLInstrument.h"
#include "common/ScriptedPrompt.h"
#include "common/TextStream.h"
#include "storage/CommentBlock.h"
#include "storage/DataFile.h"
#include "storage/DumpFileFormat.h"

#include "TempDir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv7 {
namespace {

namespace fs = std::filesystem;

constexpr int kSamples = 40;
// Lines of the file above its first sample: header, two empty lines, column titles, an
// empty line, "Report1" and its separator.
constexpr int kLinesAboveSamples = 7;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string DataText(const std::string& userCode, const std::string& location) {
    std::string text = FormatHeaderLine("KX420-2", "12345678", userCode, location) +
                       "\r\n\r\n\r\n  DATE      TIME    TEMP   REL HUMID\r\n\r\nReport1\r\n"
                       "---------------------------------\r\n";
    for (int m = 0; m < kSamples; ++m) {
        char line[64];
        std::snprintf(line, sizeof line,
                      "2024/03/01 10:%02d:00;21.%d \xB0"
                      "C;45.0 %%RH\r\n",
                      m, m % 10);
        text += line;
    }
    return text + "\r\n\r\n";
}

// The bytes with line inserted as line number `at` (counted from 1), as a text editor
// would store it among the program's lines.
std::string Planted(std::string bytes, int at, const std::string& line) {
    std::size_t pos = 0;
    for (int i = 1; i < at; ++i)
        pos = bytes.find('\n', pos) + 1;
    return bytes.insert(pos, line + "\r\r\n");
}

constexpr char kSealCopy[] = "<the file's own seal line>";

TEST(ForgedFile, NoPlantedLineHidesSamplesFromACompliantFile) {
    const fs::path dir = test::UniqueTempDir("qv7-forged-test");
    fs::create_directories(dir);
    const std::string file = (dir / "dump_file.dlg1").string();
    const int firstSample = kLinesAboveSamples + 1;

    struct Plant {
        int at;
        std::string line;
    };
    struct Case {
        const char* name;
        std::string userCode, location;
        std::vector<Plant> plants;
        bool compliant;
        int samplesShown;
    };
    const std::string open = kCommentBlockOpenLine, close = kCommentBlockCloseLine;
    const Case cases[] = {
        {"as written", "Cold room 1", "Hall B", {}, true, kSamples},
        {"QV07//// in the first lines and 20 samples later",
         "Cold room 1",
         "Hall B",
         {{3, "QV07////"}, {firstSample + 21, "QV07////"}},
         false,
         kSamples},
        {"a copy of the seal line among the samples",
         "Cold room 1",
         "Hall B",
         {{firstSample + 10, kSealCopy}},
         false,
         kSamples},
        {"//// lines around samples",
         "Cold room 1",
         "Hall B",
         {{3, "////"}, {firstSample + 21, "////"}},
         false,
         kSamples},
        {"the block's own lines below the first sample",
         "Cold room 1",
         "Hall B",
         {{firstSample + 1, open}, {firstSample + 21, close}},
         false,
         kSamples},
        // In its place the block hides what it encloses, but the seal tells.
        {"the block's own lines around samples",
         "Cold room 1",
         "Hall B",
         {{firstSample, open}, {firstSample + 21, close}},
         false,
         kSamples - 20},
        {"a location holding ////", "Cold room 1", "Dock ////", {}, true, kSamples},
        {"a user code holding ////", "Dock ////", "Hall B", {}, true, kSamples},
    };
    for (const Case& c : cases) {
        {
            TextFileWriter w;
            ASSERT_TRUE(w.open(file));
            w.write(DataText(c.userCode, c.location));
            ASSERT_TRUE(w.close());
        }
        ASSERT_TRUE(SealFile(file));
        std::string bytes = ReadBytes(file);
        const std::string seal = bytes.substr(bytes.rfind("QV07"), 68);
        for (const Plant& p : c.plants)
            bytes = Planted(bytes, p.at, p.line == kSealCopy ? seal : p.line);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

        ScriptedPrompt prompt;
        EXPECT_EQ(CheckDataFile(file, prompt).compliance.compliant, c.compliant) << c.name;
        const ReportListing listing = ListReports(file);
        ASSERT_EQ(listing.reports.size(), 1u) << c.name;
        EXPECT_EQ(listing.reports[0].sampleCount, c.samplesShown) << c.name;
        std::vector<CDataItem> rows;
        ReportSummary summary;
        LoadReport(file, 1, CMLInstrument::FromModelText("KX420-2"), rows, summary);
        EXPECT_EQ(rows.size(), static_cast<std::size_t>(c.samplesShown)) << c.name;
        EXPECT_EQ(ReadComments(file, prompt).found, c.samplesShown != kSamples) << c.name;
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace qv7
