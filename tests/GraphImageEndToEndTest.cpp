// quorvana7-cli graph, run as a user runs it: the picture the window's graph component
// draws, the errors that leave no file behind, and the command line's freedom from Qt.

#include "ChildProcess.h"
#include "DocumentFixtures.h"

#include "analysis/CGraphRenderer.h"
#include "analysis/GraphBuilder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <unistd.h>

namespace qv7 {
namespace {

namespace fs = std::filesystem;

// Two reports of a KX420, long enough for the graph to fit its page to them (a series of
// a few points leaves the page as it was): the second stored no humidity.
std::string TwoReportsToDraw() {
    // Each report has 40 rows one minute apart, and the day of the month is the report number.
    // Temperature climbs from 18.0 to 25.8 in steps of 0.2. Humidity cycles through 45..49 % in
    // report 1 and is "---- --" on every row of report 2.
    std::string file = std::string(test::kHeaderKX420) + test::kDataPreamble;
    for (int report = 1; report <= 2; ++report) {
        file += "Report" + std::to_string(report) + "\r\r\n" + test::kSeparator;
        for (int i = 0; i < 40; ++i) {
            char humidity[16] = "---- --";
            if (report == 1)
                std::snprintf(humidity, sizeof humidity, "%.1f %%", 45.0 + i % 5);
            char line[80];
            std::snprintf(line, sizeof line,
                          "2024/03/0%d 10:%02d:00;%.1f \xB0"
                          "C;%s\r\r\n",
                          report, i, 18.0 + 0.2 * i, humidity);
            file += line;
        }
        file += test::kReportEnd;
    }
    return file;
}

// Only the folder's own entries are listed, not the contents of its subfolders, so a stray file
// left beside the output shows up as an extra name.
std::set<std::string> Listing(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// How many pixels of the plot area have the colour: the legend's swatches show every
// channel whatever is selected, the lines only in the plot.
int PlotPixels(const QImage& image, GraphRgb colour) {
    // Only pixels equal to the opaque colour count, and only inside the plot rectangle laid out
    // for this image size.
    const QRect plot = CGraphLayout::For(image.size()).plot;
    const QRgb wanted = qRgb(colour.r, colour.g, colour.b);
    int count = 0;
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        for (int x = plot.left(); x <= plot.right(); ++x)
            count += image.pixel(x, y) == wanted;
    return count;
}

// The shared libraries a binary names in its dynamic section.
std::vector<std::string> NeededLibraries(const std::string& readelf, const std::string& binary) {
    // Each "(NEEDED)" line of readelf -d carries a library name in square brackets; the text
    // between the first '[' and the next ']' is taken.
    const auto r = test::Run(readelf, {"-d", binary});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    std::vector<std::string> needed;
    std::istringstream lines(r.output);
    std::string line;
    while (std::getline(lines, line)) {
        const auto open = line.find("(NEEDED)") != std::string::npos ? line.find('[') : line.npos;
        if (open != std::string::npos)
            needed.push_back(line.substr(open + 1, line.find(']', open) - open - 1));
    }
    return needed;
}

// Every test gets its own scratch folder with an empty workspace, an output folder and the
// two-report data file written into it.
class GraphCommand : public test::ScratchFolder {
  protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        fs::create_directories(dir_ / "ws");
        fs::create_directories(dir_ / "out");
        data_ = write("two_reports.dlg", TwoReportsToDraw());
    }

    // The workspace option and the graph command go in front of the caller's arguments. The
    // program parameter lets a test run a copied binary.
    test::RunResult cli(std::vector<std::string> arguments,
                        const std::string& program = QV7_CLI_BINARY) {
        arguments.insert(arguments.begin(), {"--workspace", (dir_ / "ws").string(), "graph"});
        return test::Run(program, arguments);
    }

    // The data file and "-o graph.png" go first, so every drawing overwrites the same file. A run
    // that fails its checks still returns whatever loaded, which is a null image when the load
    // fails.
    QImage draw(std::vector<std::string> arguments) {
        const fs::path png = dir_ / "out" / "graph.png";
        arguments.insert(arguments.begin(), {data_, "-o", png.string()});
        const auto r = cli(arguments);
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        EXPECT_EQ(r.errors.find("quorvana7-cli:"), std::string::npos) << r.errors;
        QImage image;
        EXPECT_TRUE(image.load(QString::fromStdString(png.string()), "PNG"));
        return image;
    }

    std::string data_;
};

// Over 100 plot pixels in a channel's colour count as its line being drawn, and none as its line
// being absent. The legend counts as drawn with more than 200 non-white pixels.
TEST_F(GraphCommand, DrawsTheReportInItsChannelColoursAndOneChannelAlone) {
    const QImage all = draw({"--size", "900x600"});
    ASSERT_EQ(all.size(), QSize(900, 600));
    const GraphRgb temperature = kGraphChannelColours[0];
    const GraphRgb humidity = kGraphChannelColours[1];
    EXPECT_GT(PlotPixels(all, temperature), 100);
    EXPECT_GT(PlotPixels(all, humidity), 100);
    const QRect legend = CGraphLayout::For(all.size()).legend;
    int inked = 0;
    for (int y = legend.top(); y <= legend.bottom(); ++y)
        for (int x = legend.left(); x <= legend.right(); ++x)
            inked += all.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(inked, 200) << "the legend's texts and swatches";

    // --channel K as the channel list numbers them: the other line disappears.
    const QImage second = draw({"--size", "900x600", "--channel", "2"});
    EXPECT_EQ(PlotPixels(second, temperature), 0);
    EXPECT_GT(PlotPixels(second, humidity), 100);
    const QImage first = draw({"--size", "900x600", "--channel", "1", "--report", "1"});
    EXPECT_GT(PlotPixels(first, temperature), 100);
    EXPECT_EQ(PlotPixels(first, humidity), 0);
    // The second report, whose humidity was not stored.
    const QImage report2 = draw({"--size", "900x600", "--report", "2"});
    EXPECT_GT(PlotPixels(report2, temperature), 100);
    EXPECT_EQ(PlotPixels(report2, humidity), 0);

    // Without --size the picture is 1920x1080, and the bounds 100 and 10000 are both accepted.
    EXPECT_EQ(draw({}).size(), QSize(1920, 1080)) << "the default size";
    EXPECT_EQ(draw({"--size", "100x10000"}).size(), QSize(100, 10000)) << "the bounds";
    // After all these drawings only graph.png is in the folder, so no side file is left behind.
    EXPECT_EQ(Listing(dir_ / "out"), std::set<std::string>{"graph.png"});
}

// Each failing run must exit with its code, print its message, write nothing to standard output
// and leave the output folder as it was. That means earlier.png unchanged, folder.png still a
// directory, and nothing created in the missing folder. Exit code 1 marks a file with no data;
// code 2 marks every other failure here.
TEST_F(GraphCommand, BadInputIsToldAndLeavesNoFileBehind) {
    const std::string junk = write("notes.txt", "shopping list\r\nmilk\r\n");
    const fs::path earlier = dir_ / "out" / "earlier.png";
    std::ofstream(earlier, std::ios::binary) << "an earlier picture";
    fs::create_directories(dir_ / "out" / "folder.png");
    const std::string missingFolder = (dir_ / "nowhere" / "graph.png").string();
    const std::string intoFolder = (dir_ / "out" / "folder.png").string();

    struct Case {
        std::vector<std::string> arguments; // -o earlier.png is added unless a case has -o
        int exitCode;
        const char* message;
    };
    // A case with its own -o gets nothing appended. So "-o" alone at the end reports the missing
    // output name, and "-o earlier.png" without a data file reports the usage.
    const Case cases[] = {
        {{(dir_ / "missing.dlg").string()}, 2, "Error : unable to open selected file."},
        {{junk}, 1, "No data found"},
        {{data_, "--report", "3"}, 2, "report 3 is out of range: "},
        {{data_, "--report", "0"}, 2, "report 0 is out of range: "},
        {{data_, "--report", "two"}, 2, "--report needs a number"},
        {{data_, "--channel", "3"}, 2, "channel 3 is out of range: "},
        {{data_, "--channel", "0"}, 2, "channel 0 is out of range: "},
        {{data_, "--channel", "1.5"}, 2, "--channel needs a number"},
        {{data_, "--size", "99x600"}, 2, "--size needs WIDTHxHEIGHT, each from 100 to 10000"},
        {{data_, "--size", "800x10001"}, 2, "--size needs WIDTHxHEIGHT"},
        {{data_, "--size", "800"}, 2, "--size needs WIDTHxHEIGHT"},
        {{data_, "--size", "800x-600"}, 2, "--size needs WIDTHxHEIGHT"},
        {{data_, "--size"}, 2, "--size needs WIDTHxHEIGHT"},
        {{data_, "-o"}, 2, "graph needs -o OUT.png"},
        {{data_, "--colour", "red"}, 2, "graph takes FILE [--report N]"},
        {{"-o", earlier.string()}, 2, "graph takes FILE [--report N]"},
        {{data_, "-o", missingFolder}, 2, "cannot write "},
        {{data_, "-o", intoFolder}, 2, "cannot write "},
    };
    const auto before = Listing(dir_ / "out");
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        if (std::find(arguments.begin(), arguments.end(), "-o") == arguments.end())
            arguments.insert(arguments.end(), {"-o", earlier.string()});
        // Every case has at least two arguments after the append, so arguments[1] exists.
        SCOPED_TRACE(arguments.front() + " " + arguments[1]);
        const auto r = cli(arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.errors;
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
        EXPECT_TRUE(r.output.empty()) << r.output;
        EXPECT_EQ(Listing(dir_ / "out"), before);
        EXPECT_EQ(test::ReadAll(earlier), "an earlier picture");
        EXPECT_FALSE(fs::exists(missingFolder));
    }
    // Without -o the command knows what is missing.
    const auto r = cli({data_});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find("graph needs -o OUT.png"), std::string::npos) << r.errors;
}

// A plain-text file at the output path is replaced by a valid 300x200 PNG, and no second file
// appears beside it.
TEST_F(GraphCommand, ReplacesAnEarlierPictureWhole) {
    const fs::path png = dir_ / "out" / "graph.png";
    std::ofstream(png, std::ios::binary) << "an earlier picture";
    const auto r = cli({data_, "-o", png.string(), "--size", "300x200"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(png.string()), "PNG"));
    EXPECT_EQ(image.size(), QSize(300, 200));
    EXPECT_EQ(Listing(dir_ / "out"), std::set<std::string>{"graph.png"});
}

TEST_F(GraphCommand, TheModuleIsLookedForBesideTheProgramThenInTheInstallation) {
    // The program alone in an installation's layout: no module beside it or below it.
    const fs::path program = dir_ / "bin" / "quorvana7-cli";
    fs::create_directories(program.parent_path());
    fs::copy_file(QV7_CLI_BINARY, program);
    const fs::path png = dir_ / "out" / "graph.png";
    auto r = cli({data_, "-o", png.string()}, program.string());
    // The copied program has no module beside it or in the installed library folder, so graph
    // exits with 2.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find("the graph needs the picture module libqv7graphimage.so"),
              std::string::npos)
        << r.errors;
    // The path is normalized lexically because the error text is searched for this exact path.
    const fs::path installed =
        (program.parent_path() / QV7_GRAPH_MODULE_FROM_BIN / "libqv7graphimage.so")
            .lexically_normal();
    for (const fs::path& place : {program.parent_path() / "libqv7graphimage.so", installed})
        EXPECT_NE(r.errors.find(place.string()), std::string::npos)
            << "where it was looked for: " << r.errors;
    // The failed run leaves no picture behind.
    EXPECT_FALSE(fs::exists(png));

    // Every other command runs without it.
    r = test::Run(program.string(), {"--workspace", (dir_ / "ws").string(), "show", data_});
    // Here show needs no module and still reads the file's 40 samples.
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.output.find("Samples: 40\n"), std::string::npos) << r.output;

    // Installed in the library folder, it is found there.
    fs::create_directories(installed.parent_path());
    // Once the module sits in the installed folder, the same program draws, so that place is
    // searched when no module is beside the program.
    fs::copy_file(QV7_GRAPH_MODULE, installed);
    r = cli({data_, "-o", png.string(), "--size", "300x200"}, program.string());
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(QImage(QString::fromStdString(png.string())).size(), QSize(300, 200));
}

// The test is skipped where readelf is missing. No library the command line needs may have "Qt" in
// its name. The module's own list must include the Qt widgets library, which shows the parse finds
// NEEDED entries at all.
TEST(GraphCommandBinary, TheCommandLineNeedsNoQtLibrary) {
    const std::string readelf = test::FindProgram("readelf");
    if (readelf.empty())
        GTEST_SKIP() << "readelf is not installed";
    const auto cli = NeededLibraries(readelf, QV7_CLI_BINARY);
    ASSERT_FALSE(cli.empty());
    for (const auto& library : cli)
        EXPECT_EQ(library.find("Qt"), std::string::npos) << library;
    // The module is where Qt comes in: the parse above does see it there.
    const auto module = NeededLibraries(readelf, QV7_GRAPH_MODULE);
    EXPECT_NE(std::find(module.begin(), module.end(), "libQt6Widgets.so.6"), module.end());
}

} // namespace
} // namespace qv7
