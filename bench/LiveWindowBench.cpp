// "Read Channels" at each reply: the reply handled, the readouts, lamps and history set,
// and the window repainted with its chart full (140 points a line in the two-channel
// window, 300 in the three-channel one). The logger answers "S0" about six times a second
// at 9600 baud, so the window must keep well inside that. Run: build/bench/qv7_live_bench

#include "analysis/AppState.h"
#include "comm/CMLInstrument.h"
#include "comm/InstrumentLink.h"
#include "common/ScriptedPrompt.h"
#include "config/CReadCHDlg.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// The window only queues commands; nothing is sent while the bench runs.
struct SilentPort : qv7::LinkPort {
    void purge() override {}
    void clearLineBuffer() override {}
    bool write(const std::string&) override { return true; }
    void setReceiveEnabled(bool) override {}
    std::string readPage(std::size_t, std::chrono::milliseconds) override { return {}; }
};

// A reading that moves, so every reply changes the readouts and the chart.
std::string Reply(bool threeChannels, int i) {
    char text[40];
    const int t = 200 + i % 50;
    const int h = 450 + i % 30;
    if (threeChannels)
        std::snprintf(text, sizeof text, "&C+%04d%%+%04dC+%04d 0000000\r\n", t, h, t + 10);
    else
        std::snprintf(text, sizeof text, "&C+%04d%%+%04d 00000\r\n", t, h);
    return text;
}

void RepaintPerReply(benchmark::State& state, const char* model, int config, bool threeChannels) {
    qv7::AppState app;
    app.instrument = std::make_unique<qv7::CMLInstrument>(qv7::CMLInstrument::FromModelText(model));
    app.currentBlock.model = model;
    app.currentBlock.config = config;
    qv7::ScriptedPrompt prompt;
    SilentPort port;
    qv7::InstrumentLink link(app, prompt, port);
    link.connected(1, {});
    std::unique_ptr<qv7::CReadCHDlg> window;
    if (threeChannels)
        window = std::make_unique<qv7::CReadCH_ND_Dlg>(link, app, app.workspace, prompt);
    else
        window = std::make_unique<qv7::CReadCHDlg>(link, app, app.workspace, prompt);
    window->startReading();
    QCoreApplication::processEvents();
    int i = 0;
    for (std::size_t n = 0; n < window->reading().pointLimit(); ++n)
        window->reading().handleReply(Reply(threeChannels, i++));
    window->repaint();
    for (auto _ : state) {
        window->reading().handleReply(Reply(threeChannels, i++));
        window->repaint();
    }
    link.clearQueue();
}

void BM_LiveRepaintTwoChannels(benchmark::State& state) {
    RepaintPerReply(state, "KX420-2", 0x06, false);
}
void BM_LiveRepaintThreeChannels(benchmark::State& state) {
    RepaintPerReply(state, "KX410-2", 0x0E, true);
}
BENCHMARK(BM_LiveRepaintTwoChannels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveRepaintThreeChannels)->Unit(benchmark::kMillisecond);

} // namespace
