// Writes the fuzzers' first inputs, made by the program itself: the simulated logger's
// replies to the setup read chain and its memory pages, and the settings and registry
// files as the program writes them. The data and history files come from a download
// against the simulator (see scripts/fuzz.sh).
//     qv7_fuzz_seeds CORPUS_FOLDER

#include "comm/PortSettings.h"
#include "comm/SetupBlock.h"
#include "comm/SetupCodec.h"
#include "config/CustomSettings.h"
#include "sim/GeneratedMemory.h"
#include "sim/LoggerModel.h"
#include "sim/LoggerSimulator.h"
#include "storage/InstrumentRegistry.h"
#include "storage/PageDecoder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace qv7;
namespace fs = std::filesystem;

void WriteSeed(const fs::path& corpus, const std::string& target, int number,
               const std::string& bytes) {
    fs::create_directories(corpus / target);
    std::ofstream(corpus / target / ("seed-" + std::to_string(number)), std::ios::binary) << bytes;
}

std::string WithoutLineEnd(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

sim::LoggerSimulator Logger(const char* model, std::uint8_t flags,
                            const sim::MemoryPlan& plan = {}) {
    const std::chrono::sys_seconds now{std::chrono::hours(24 * 19888)};
    sim::LoggerState state = sim::FactoryState(*sim::FindLoggerModel(model));
    state.flags = flags;
    sim::FillMemory(state, plan, now);
    return sim::LoggerSimulator(std::move(state), {}, [now] { return now; });
}

// One seed per command of the read chain and per kind of logger.
void SetupReplies(const fs::path& corpus) {
    const auto chain = SetupReadChain();
    int number = 0;
    for (const char* model : {"KX410-1", "KX420-2", "KX430", "KX440"}) {
        auto logger = Logger(model, 0);
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const std::string reply = logger.reply(WithoutLineEnd(chain[i].GetText()));
            ++number;
            WriteSeed(corpus, "setup_reply", number,
                      std::string{static_cast<char>(i), static_cast<char>(number % 5)} + reply);
        }
    }
}

// The pages of whole downloads of the normal memory and of the ring memory. The reports
// are short, so that each seed holds every kind of page within a few of them: the
// decoder's work grows with every sample of an input, and small inputs let the fuzzer
// try many more of them.
void Pages(const fs::path& corpus) {
    sim::MemoryPlan twoPageReports;
    twoPageReports.samples = 100;
    twoPageReports.fillerPages = 1;
    sim::MemoryPlan singlePageReports;
    singlePageReports.reports = 3;
    singlePageReports.samples = 20;
    const struct {
        std::uint8_t flags;
        sim::MemoryPlan plan;
    } downloads[] = {
        {0, twoPageReports}, {0, singlePageReports}, {sim::kFlagContinuousMemory, twoPageReports}};
    int number = 0;
    for (const auto& [flags, plan] : downloads) {
        auto logger = Logger("KX420-2", flags, plan);
        std::string seed(1, static_cast<char>(flags ? 0x80 : 0x00));
        // A ring memory only acknowledges "KD"; its pages come with "KN".
        std::string command = "KD";
        if (flags) {
            logger.reply(command);
            command = "KN";
        }
        for (int page = 0; page < 40; ++page) {
            const std::string reply = logger.reply(command);
            command = "KN";
            const auto lineEnd = reply.find("\r\n");
            if (lineEnd == std::string::npos || reply.size() != lineEnd + 2 + kPageBytes)
                break;
            seed += reply.substr(lineEnd + 2);
        }
        WriteSeed(corpus, "page_decoder", ++number, seed);
    }
}

void Files(const fs::path& corpus) {
    WriteSeed(corpus, "registry", 1,
              FormatRegistryLine({"KX420-2", "44556677", "   QUORVANA7 SIM", "Cold room 5",
                                  "44556677_HistoryFile.dlg"}) +
                  "\r\n" +
                  FormatRegistryLine({"KX430", "11223344", "Store", "", "11223344_History.dlg"}) +
                  "\r\n");
    WriteSeed(corpus, "custom_settings", 1, "Fuzzed\r\n" + FormatCustomSettings(SetupBlock{}));
    WriteSeed(corpus, "port_settings", 1, FormatPortSettings(PortSettings{}));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qv7_fuzz_seeds CORPUS_FOLDER\n");
        return 2;
    }
    const fs::path corpus = argv[1];
    SetupReplies(corpus);
    Pages(corpus);
    Files(corpus);
    return 0;
}
