// The service calibration played against the simulated logger in-process: the program's
// commands go to the simulator's engine and its replies come back through the link, so
// that the steps, the report and what ends up written in the logger are seen together.

#include "TempDir.h"
#include "analysis/AppState.h"
#include "common/ScriptedPrompt.h"
#include "common/TextStream.h"
#include "config/CalibrationController.h"
#include "config/CalibrationReport.h"
#include "config/CalibrationTexts.h"
#include "sim/LoggerSimulator.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

namespace qv7 {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The simulator's engine behind the link's port: each command is answered at once.
struct SimulatorPort : LinkPort {
    // The port holds only a reference, so the simulator must outlive it.
    sim::LoggerSimulator& logger;
    std::vector<std::string> sent;
    std::deque<std::string> replies;
    explicit SimulatorPort(sim::LoggerSimulator& l) : logger(l) {}
    void purge() override {}
    void clearLineBuffer() override {}
    bool write(const std::string& text) override {
        // Drops the last two characters, the CR LF that ends each command text in the command
        // table, so the record and the simulator see the bare command such as "WA00". The reply is
        // queued rather than delivered here; run() hands it to the link after advance() returns.
        sent.push_back(text.substr(0, text.size() - 2));
        replies.push_back(logger.reply(sent.back()));
        return true;
    }
    void setReceiveEnabled(bool) override {}
    // Returns no data at once, whatever size and wait are asked for.
    std::string readPage(std::size_t, std::chrono::milliseconds) override { return {}; }
};

// The technician: confirms every reference, picks the container asked for, types the
// humidity given; records what was shown.
struct ScriptedOperator : CalibrationOperator {
    // Returned by chooseHumidityStep(); tests set it before each start().
    int container = kHumidity33;
    // Empty until a test sets it, so appliedHumidity() gives no value by default.
    std::optional<double> applied;
    // What every confirmReference() call answers.
    bool confirm = true;
    // Each reference message in the order asked, so tests can tell how many steps were reached.
    std::vector<std::string> references;
    std::vector<std::string> captions;
    // The last count passed to progressBar(), -1 until it is called.
    int bar = -1;
    bool shown = false;
    bool closed = false;
    bool confirmReference(const std::string& message) override {
        references.push_back(message);
        return confirm;
    }
    std::optional<int> chooseHumidityStep() override { return container; }
    std::optional<double> appliedHumidity() override { return applied; }
    void progressShow() override { shown = true; }
    void progressReadings(const std::string&, const std::string&, const std::string&) override {}
    void progressCaption(const std::string& caption) override { captions.push_back(caption); }
    void progressBar(int readings) override { bar = readings; }
    void progressClose() override { closed = true; }
};

// The controller's clock. tm_mon is zero-based and tm_year counts from 1900, so this is 2026/12/13
// 10:20: the date the report heading must carry and the day DeskPassword() is worked out for.
std::tm FixedDay() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 13;
    t.tm_hour = 10;
    t.tm_min = 20;
    return t;
}

std::string DeskPassword() {
    // Mixes the year, month and day of FixedDay(), multiplies by 7919 and keeps the last six
    // decimal digits, the same formula as DeskPassword(year, month, day) in the math tests, where
    // it is checked against ServicePassword.
    const long long mixed = (2026 * 372LL + 12 * 31 + 13) * 7919 % 1000000;
    const std::string digits = std::to_string(mixed);
    // Pads with leading zeros to six characters, so a value of 4217 would become "004217".
    return std::string(6 - digits.size(), '0') + digits;
}

// The password dialog, answered with text.
CalibrationController::PasswordQuestion Give(const std::string& text) {
    // The lambda captures text by value, so the answer stays valid after the caller's string is
    // gone.
    return [text] { return std::optional<std::string>(text); };
}

// Three letters built from offsets to 'A', always upper case; the math tests show that the
// lower-case form is refused.
std::string SequenceCode() {
    std::string code;
    for (int offset : {17, 7, 18})
        code += static_cast<char>('A' + offset);
    return code;
}

// The numbers after every line of the report that starts with key.
std::vector<long long> Values(const std::string& report, const std::string& key) {
    std::vector<long long> values;
    std::size_t at = 0;
    // Each search resumes just past the previous key, so occurrences never overlap. The key may
    // stand anywhere in the text, not only at the start of a line.
    while ((at = report.find(key, at)) != std::string::npos) {
        at += key.size();
        // std::stoll skips leading blanks, reads an optional sign and stops at the first
        // non-digit, so "Kg_LI = -14\r\n" gives -14; a key followed by no number throws
        // std::invalid_argument and fails the test.
        values.push_back(std::stoll(report.substr(at)));
    }
    return values;
}

// Each test gets a fresh temporary workspace and builds the simulator, port, link and controller
// in connect(). They sit in std::optional because they need the model and the room conditions
// first.
class CalibrationConversation : public ::testing::Test {
  protected:
    void SetUp() override {
        // The directory is named after the running test, so tests never share a report folder.
        dir_ = test::UniqueTempDir(std::string("qv7-cal-") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        // Points the workspace at the temporary directory, so LogCalibration and its reports are
        // created under dir_.
        app_.workspace = Workspace(dir_.string());
    }
    void TearDown() override { fs::remove_all(dir_); }

    // offStep goes into the simulator's calibration state; 2 makes the internal calibration fail
    // at its second reference. roomTenths is the bench temperature in tenths of a degree: 235 is
    // 23.5 and 305 is 30.5, above the accepted working range.
    void connect(const std::string& model, int offStep = 0, int roomTenths = 235) {
        sim::LoggerState state = sim::FactoryState(*sim::FindLoggerModel(model));
        state.calibration.offStep = offStep;
        state.calibration.roomTenths = roomTenths;
        // No faults are planned, and the simulator's clock stays fixed at the epoch.
        logger_.emplace(std::move(state), sim::FaultPlan{},
                        [] { return std::chrono::sys_seconds{}; });
        // Order matters: each object keeps a reference to the one emplaced before it. The members
        // are declared in the same order, so they are destroyed in reverse.
        port_.emplace(*logger_);
        link_.emplace(app_, prompt_, *port_);
        calibration_.emplace(*link_, app_, app_.workspace, prompt_, FixedDay);
        // Reports the link connected at now_ and drains the exchange that follows, so each test
        // starts with an idle link.
        link_->connected(1, now_);
        run();
    }
    // Runs the link until it has nothing left to send or wait for.
    void run() {
        // Each pass moves the clock 50 ms, lets the link send or time out, then delivers every
        // queued reply. The bound of 100000 passes, about 83 minutes of simulated time, turns a
        // hung conversation into a failure.
        for (int i = 0; i < 100000; ++i) {
            now_ += 50ms;
            link_->advance(now_);
            while (!port_->replies.empty()) {
                const std::string reply = port_->replies.front();
                port_->replies.pop_front();
                // A command whose simulated reply is empty gets no onReply call.
                if (!reply.empty())
                    link_->onReply(reply, now_);
            }
            // Idle means nothing queued and no command awaiting a reply. It is checked after the
            // replies are delivered, since a reply may queue the next command.
            if (link_->queuedCount() == 0 && !link_->currentCommand())
                return;
        }
        FAIL() << "the link never fell idle";
    }
    // The report's whole contents as one string; whether the read succeeded is not checked.
    std::string report() {
        std::string text;
        ReadTextFile(calibration_->report().path(), text);
        return text;
    }
    std::vector<std::string> sentStarting(const std::string& prefix) const {
        std::vector<std::string> found;
        // rfind from position 0 matches only at the start, so this keeps the commands beginning
        // with prefix, in the order sent.
        for (const auto& s : port_->sent)
            if (s.rfind(prefix, 0) == 0)
                found.push_back(s);
        return found;
    }
    // Compares whole texts, so a message that appears only inside a longer text does not count.
    bool shown(const std::string& text) const {
        const auto all = prompt_.texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }

    fs::path dir_;
    AppState app_;
    ScriptedPrompt prompt_;
    std::optional<sim::LoggerSimulator> logger_;
    std::optional<SimulatorPort> port_;
    std::optional<InstrumentLink> link_;
    std::optional<CalibrationController> calibration_;
    ScriptedOperator operator_;
    // Simulated clock, moved only by run() and by tests that step the link by hand.
    InstrumentLink::TimePoint now_{};
};

// On a KX430 with unshifted counts the internal calibration runs its three references and ends
// with the coefficients written.
TEST_F(CalibrationConversation, InternalTemperatureWritesTheCoefficientsOfItsAverages) {
    connect("KX430");
    ASSERT_EQ(calibration_->enter(Give(DeskPassword())), CalibrationController::Entry::Opened);
    ASSERT_TRUE(calibration_->start(kCalInternal, operator_));
    run();

    EXPECT_EQ(calibration_->outcome(), CalibrationController::Outcome::Written);
    EXPECT_TRUE(shown(texts::kInternalCalibrationDone));
    EXPECT_EQ(operator_.references,
              (std::vector<std::string>{texts::kReferenceInternalLow, texts::kReferenceInternalZero,
                                        texts::kReferenceInternalHigh}));
    EXPECT_TRUE(operator_.closed);
    EXPECT_EQ(operator_.captions.back(), "Internal T calibration  - step 3/3 -");
    EXPECT_EQ(sentStarting("WA").front(), "WA00") << "one reading a second";

    const std::string text = report();
    // Text-mode writing: each "\r\n" of the report's formats lands as CR CR LF.
    EXPECT_EQ(text.find("2026/12/13 10:20: Internal T Calibration\r\n"), 0u) << text;
    // Values finds every occurrence of the key, so 48 means every count was logged.
    EXPECT_EQ(Values(text, "Conteggio letto: ").size(), 48u) << "16 counts at each of 3 references";
    for (const char* step : {"Step 1/3 \r\n", "Step 2/3 \r\n", "Step 3/3 \r\n"})
        EXPECT_NE(text.find(step), std::string::npos) << step;
    const auto low = Values(text, "Coefficente CNT-30: ");
    const auto zero = Values(text, "Coefficente CNT0: ");
    const auto high = Values(text, "Coefficente CNT80: ");
    ASSERT_EQ(low.size(), 1u);
    ASSERT_EQ(zero.size(), 1u);
    ASSERT_EQ(high.size(), 1u);
    // The coefficients are recomputed from the three averages the report logged. The report line,
    // the WJ command and the logger's stored value must then all agree with
    // ComputeTemperatureCoefficients.
    const TemperatureCoefficients k =
        ComputeTemperatureCoefficients(false, int(low[0]), int(zero[0]), int(high[0]));
    // The report prints the low gain as its low 16 bits, the same form it takes in the hex
    // parameter.
    EXPECT_EQ(Values(text, "Kg_LI = ").front(), k.lowGain & 0xFFFF);
    const std::string parameter = TemperatureParameter(int(zero[0]), k);
    EXPECT_NE(text.find("allo strumento: " + parameter + "\r\n"), std::string::npos);
    EXPECT_EQ(logger_->state().calibration.internalCoefficients, parameter);
    // Exactly one WJ command was sent, and it carries the parameter.
    EXPECT_EQ(sentStarting("WJ"), std::vector<std::string>{"WJ" + parameter});
}

// With offStep 2 the simulated counts leave the five-percent tolerance at the second reference.
TEST_F(CalibrationConversation, AStepOutOfToleranceStopsAndWritesNothing) {
    connect("KX430", 2);
    ASSERT_EQ(calibration_->enter(Give(DeskPassword())), CalibrationController::Entry::Opened);
    ASSERT_TRUE(calibration_->start(kCalInternal, operator_));
    run();

    EXPECT_EQ(calibration_->outcome(), CalibrationController::Outcome::Stopped);
    EXPECT_TRUE(shown(texts::kCounterOutOfRange));
    EXPECT_FALSE(calibration_->calibrating());
    EXPECT_TRUE(operator_.closed);
    EXPECT_TRUE(sentStarting("WJ").empty());
    EXPECT_TRUE(logger_->state().calibration.internalCoefficients.empty());
    EXPECT_EQ(operator_.references.size(), 2u) << "stopped at the first count of step 2";
}

// The KX420-2 needs a temperature calibration on the same day before humidity. The 75 % step is
// only logged; the 33 % step then computes and writes the gain and offset.
TEST_F(CalibrationConversation, HumiditySeventyFiveThenThirtyThreeWritesKgAndKo) {
    connect("KX420-2");
    ASSERT_EQ(calibration_->enter(Give(DeskPassword())), CalibrationController::Entry::Opened);

    // Before any temperature calibration of the day the humidity is refused.
    operator_.container = kHumidity75;
    // Refused before anything is sent: no S1 command goes out.
    EXPECT_FALSE(calibration_->start(kCalHumidity, operator_));
    EXPECT_TRUE(shown(texts::kTemperatureFirst));
    EXPECT_TRUE(sentStarting("S1").empty());

    // On a KX420-2 the external type maps to kCalExternalKX420_2.
    ASSERT_TRUE(calibration_->start(CalibrationTypeOf(kCalExternal, "KX420-2"), operator_));
    run();
    EXPECT_TRUE(shown(texts::kInternalCalibrationDone)) << "the KX420-2's probe is its first";
    EXPECT_FALSE(logger_->state().calibration.internalCoefficients.empty());

    operator_.applied = 75.0;
    ASSERT_TRUE(calibration_->start(kCalHumidity, operator_));
    run();
    EXPECT_EQ(calibration_->outcome(), CalibrationController::Outcome::StepLogged);
    EXPECT_TRUE(shown(texts::kNextStepRh33));
    // WK carries the humidity parameter, so none is sent after the first step alone.
    EXPECT_TRUE(sentStarting("WK").empty());

    operator_.container = kHumidity33;
    operator_.applied = 33.0;
    ASSERT_TRUE(calibration_->start(kCalHumidity, operator_));
    run();
    EXPECT_EQ(calibration_->outcome(), CalibrationController::Outcome::Written);
    EXPECT_TRUE(shown(texts::kHumidityCalibrationDone));
    EXPECT_EQ(calibration_->type(), kCalDefaults) << "the next calibration is offered";

    const std::string text = report();
    const auto c75 = Values(text, "Coefficente CNT75RH: ");
    const auto c33 = Values(text, "Coefficente CNT33RH: ");
    ASSERT_EQ(c75.size(), 1u);
    ASSERT_EQ(c33.size(), 1u);
    // The bench stands at 23.5 degrees: the humidities are corrected to 25. The 75 %
    // step's comes back from the report as it was logged, to one decimal.
    EXPECT_NE(text.find("Coefficente RH75: 75.2\r\n"), std::string::npos);
    // 33.0 + 0.1 * 1.5 is the 33 % step corrected for the 1.5 degrees below 25, in line with
    // CorrectedHumidity(kHumidity33, 33.0, 23.0) giving 33.2 for 2 degrees. The 75 % step's 0.15
    // per degree gives 75.225, logged as 75.2.
    const auto k = ComputeHumidityCoefficients(int(c33[0]), 33.0 + 0.1 * 1.5, int(c75[0]), 75.2);
    ASSERT_TRUE(k);
    // .back() takes the last KG and KO lines of the report.
    EXPECT_EQ(Values(text, "KG = ").back(), k->gain);
    EXPECT_EQ(Values(text, "KO = ").back(), k->offset);
    // The logger's stored humidity value must equal the parameter built from the same
    // coefficients.
    EXPECT_EQ(logger_->state().calibration.humidityCoefficients, HumidityParameter(*k));
}

// At 30.5 degrees the working temperature is out of range, so the humidity step stops before any
// coefficient is written. The sequence code opens the session here.
TEST_F(CalibrationConversation, AWarmRoomAbortsTheHumidity) {
    connect("KX410-2", 0, 305);
    ASSERT_EQ(calibration_->enter(Give(SequenceCode())), CalibrationController::Entry::Opened);
    operator_.container = kHumidity75;
    ASSERT_TRUE(calibration_->start(kCalHumidity, operator_));
    run();
    EXPECT_EQ(calibration_->outcome(), CalibrationController::Outcome::Stopped);
    EXPECT_TRUE(shown(texts::kWorkingTemperatureOutOfRange));
    EXPECT_TRUE(operator_.closed);
    EXPECT_TRUE(sentStarting("WK").empty());
    std::string aborts;
    // The abort goes to a file named after the model and serial, and it holds only that one line.
    ASSERT_TRUE(ReadTextFile((dir_ / "LogCalibration" / "KX410-2_12345678_CalReport.txt").string(),
                             aborts));
    EXPECT_EQ(aborts, "Work temperature out of range.Calibration ABORT.\r\n");
}

// Entering with the sequence code starts at humidity and allows it without a temperature
// calibration. After the 33 % step the report is moved over LastCalibReport.txt.
TEST_F(CalibrationConversation, TheSequenceEndsByRenamingTheReport) {
    connect("KX420-2");
    ASSERT_EQ(calibration_->enter(Give(SequenceCode())), CalibrationController::Entry::Opened);
    EXPECT_TRUE(calibration_->sequence());
    EXPECT_EQ(calibration_->type(), kCalHumidity);
    const fs::path last = dir_ / "LogCalibration" / "LastCalibReport.txt";
    { std::ofstream(last) << "an earlier sequence\n"; }
    for (int container : {kHumidity75, kHumidity33}) {
        operator_.container = container;
        operator_.applied = container == kHumidity75 ? 75.0 : 33.0;
        ASSERT_TRUE(calibration_->start(kCalHumidity, operator_)) << "no temperature needed";
        run();
    }
    EXPECT_EQ(calibration_->outcome(), CalibrationController::Outcome::Written);
    EXPECT_FALSE(calibration_->sequence());
    EXPECT_EQ(calibration_->type(), kCalSerialNumber);
    std::string moved;
    ASSERT_TRUE(ReadTextFile(last.string(), moved));
    EXPECT_NE(moved.find("KG = "), std::string::npos);
    // Once moved, the report no longer exists at its own path.
    EXPECT_FALSE(fs::exists(calibration_->report().path()));
}

TEST_F(CalibrationConversation, EntryRefusesAWrongPasswordAndARecordingLogger) {
    connect("KX430");
    EXPECT_EQ(calibration_->enter(Give(std::string("123"))),
              CalibrationController::Entry::WrongPassword);
    EXPECT_TRUE(shown(texts::kWrongPassword));
    // A refused password creates no report folder.
    EXPECT_FALSE(fs::exists(dir_ / "LogCalibration"));
    // Even the correct password is refused while the logger is recording.
    link_->setRecording(true);
    EXPECT_EQ(calibration_->enter(Give(DeskPassword())), CalibrationController::Entry::Recording);
    EXPECT_TRUE(shown(texts::kCalibrationRecording));
}

// Cancelling while a command awaits its reply empties the link, closes the progress and logs the
// abort.
TEST_F(CalibrationConversation, CancelStopsTheExchangeAndLogsTheAbort) {
    connect("KX430");
    ASSERT_EQ(calibration_->enter(Give(DeskPassword())), CalibrationController::Entry::Opened);
    ASSERT_TRUE(calibration_->start(kCalInternal, operator_));
    // One step by hand sends the first command without delivering its reply, so cancel() meets a
    // command in flight.
    now_ += 50ms;
    link_->advance(now_); // "WA00" goes out
    calibration_->cancel();
    EXPECT_EQ(link_->queuedCount(), 0u);
    EXPECT_FALSE(link_->currentCommand());
    EXPECT_TRUE(operator_.closed);
    EXPECT_EQ(calibration_->outcome(), CalibrationController::Outcome::Aborted);
    std::string aborts;
    ASSERT_TRUE(
        ReadTextFile((dir_ / "LogCalibration" / "KX430_12345678_CalReport.txt").string(), aborts));
    EXPECT_EQ(aborts, "Calibration ABORT by user\r\n");
}

// The serial number and the default configuration are checked in the simulated logger's state, not
// only in the report.
TEST_F(CalibrationConversation, SerialNumberAndDefaultsComeBackFromTheLogger) {
    connect("KX410-2");
    ASSERT_EQ(calibration_->enter(Give(DeskPassword())), CalibrationController::Entry::Opened);
    calibration_->setSerialNumber("SN000042", SetupDateTime{2026, 12, 13, 9, 5, 7, true});
    run();
    EXPECT_TRUE(shown(texts::kSerialNumberSet));
    EXPECT_EQ(logger_->state().serialNumber, "SN000042");
    // After the serial number on a KX410-2, the internal calibration is offered next.
    EXPECT_EQ(calibration_->type(), kCalInternal);
    EXPECT_NE(report().find("Serial num = SN000042\r\n"), std::string::npos);
    // The date and time reach the report unpadded, as 9:5:7.
    EXPECT_NE(report().find("Set Date-Time = 2026/12/13 9:5:7\r\n"), std::string::npos);

    calibration_->loadDefaults();
    run();
    EXPECT_TRUE(shown(texts::kCalibrationFinished));
    const sim::LoggerState& s = logger_->state();
    // These are the defaults left in the logger; config 0x2E matches DefaultConfigByte("KX410-2").
    EXPECT_EQ(s.samplingCode, 1);
    EXPECT_EQ(s.startType, 0);
    EXPECT_EQ(s.config, 0x2E);
    EXPECT_EQ(s.lockType, 0);
    EXPECT_EQ(s.flags, 0);
    // No command was refused; on failure the last command sent is printed.
    EXPECT_EQ(link_->refusedCount(), 0) << port_->sent.back();
    EXPECT_NE(report().find("config byte = 2E\r\n"), std::string::npos);
    EXPECT_TRUE(sentStarting("WB").empty()) << "the KX410 has no display setting";
    EXPECT_EQ(report().find("Instrument display"), std::string::npos);
}

// Both the report and the abort log must refuse to append through a symbolic link and must leave
// the link's target uncreated.
TEST(CalibrationReportFile, ALinkPlantedInPlaceOfAReportIsRefusedNotWrittenThrough) {
    const fs::path dir = test::UniqueTempDir("qv7-calreport");
    const fs::path folder = dir / "Log_Calibration";
    fs::create_directories(folder);
    const fs::path outside = dir / "outside.txt";
    // The folder is passed with a trailing slash. The file name takes the form
    // model_serial_CalReport.txt, which the second link reproduces by hand.
    CalibrationReport report(folder.string() + "/", "KX420-2", "11223344", "20261213");
    CalibrationReport abortLog(folder.string() + "/", "KX420-2", "55667788", "20261213");
    // outside.txt does not exist yet, so the links dangle and any write through them would create
    // it.
    fs::create_symlink(outside, report.path());
    fs::create_symlink(outside, folder / "KX420-2_55667788_CalReport.txt");

    EXPECT_FALSE(report.append("Offset: 1.0\n"));
    EXPECT_FALSE(abortLog.appendAbort("aborted\n"));
    // The target never came into being, so neither call wrote through its link.
    EXPECT_FALSE(fs::exists(outside));
    fs::remove_all(dir);
}
} // namespace
} // namespace qv7
