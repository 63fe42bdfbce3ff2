/*
 * Drives the calibration of the connected logger over the link and keeps a text report of it.
 * enter checks that no recording is running, checks the service password and makes the report
 * folder. start queues a one-second interval and the first measure, then asks the operator to
 * confirm a reference. Replies come in through linkReply. Each counts reply is checked and summed,
 * and askForReadings queues the next pair. At a step's end the averages become coefficients, which
 * are queued for writing, and the write's reply ends the calibration. Timeouts, disconnects and
 * out-of-range values end it through stop.
 */
#include "config/CalibrationController.h"

#include "comm/CommandNumbers.h"
#include "comm/SetupCodec.h"
#include "common/Format.h"
#include "common/Hex.h"
#include "common/Prompt.h"
#include "common/Workspace.h"
#include "common/WorkspaceNames.h"
#include "config/CalibrationTexts.h"
#include "config/ServiceAccess.h"

#include <filesystem>
#include <system_error>

namespace qv7 {

namespace {

// Lines of dashes under the report's headings.
const std::string kStepRule = std::string(40, '-') + report::kNewLine;
const std::string kCoefficientRule = std::string(47, '-') + report::kNewLine;
const std::string kEntryRule = std::string(70, '-') + report::kNewLine;

// Sampling interval codes: one reading a second while calibrating, five seconds as
// the instrument leaves the workshop.
constexpr char kIntervalOneSecond[] = "00";
constexpr char kIntervalFiveSeconds[] = "01";
constexpr char kManualStart[] = "00";
constexpr char kNoFlags[] = "00";
constexpr char kAlternatingDisplay[] = "03";
constexpr char kClockRegister[] = "A";

// A reply shorter than this carries no readings or counts.
constexpr std::size_t kShortestDataReply = 11;
constexpr std::size_t kCounterFieldLength = 16;
constexpr std::size_t kCountDigits = 4;

// Returns up to five characters from position, or an empty string when the reply does not reach
// that far; substr trims the length at the end of the reply.
std::string Field(const std::string& reply, std::size_t position) {
    return position < reply.size() ? reply.substr(position, 5) : std::string();
}

// Removes spaces, carriage returns and line feeds, so the counter field sits at fixed offsets.
// Tabs and other characters are kept.
std::string WithoutBlanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\r' && c != '\n')
            out += c;
    return out;
}

} // namespace

CalibrationController::CalibrationController(InstrumentLink& link, ConnectedInstrument& instrument,
                                             const Workspace& workspace, Prompt& prompt,
                                             LocalTime localTime)
    : link_(link), instrument_(instrument), workspace_(workspace), prompt_(prompt),
      localTime_(std::move(localTime)) {
    // The controller stays subscribed for its whole lifetime, so it receives every reply, timeout
    // and disconnect. The destructor unsubscribes.
    link_.subscribe(*this);
}

CalibrationController::~CalibrationController() {
    link_.unsubscribe(*this);
}

// Reads the wall clock as local time with the reentrant localtime_r.
std::tm CalibrationController::CurrentLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string CalibrationController::model() const {
    return instrument_.currentBlock.model;
}

std::string CalibrationController::folder() const {
    return workspace_.path(names::kLogCalibrationFolder);
}

CalibrationReport CalibrationController::report() const {
    return reportOf(instrument_.currentBlock.serialNumber);
}

CalibrationReport CalibrationController::reportOf(const std::string& serialNumber) const {
    const std::tm now = localTime_();
    char date[16];
    // %Y%m%d yields eight digits, year then month then day, with no separators.
    std::strftime(date, sizeof date, "%Y%m%d", &now);
    return CalibrationReport(folder(), model(), serialNumber, date);
}

std::string CalibrationController::stamp(const char* format) const {
    const std::tm now = localTime_();
    char when[32];
    std::strftime(when, sizeof when, "%Y/%m/%d %H:%M", &now);
    // The time, to the minute, is passed to FormatText as the only argument for format.
    return FormatText(format, when);
}

CalibrationController::Entry CalibrationController::enter(const PasswordQuestion& askPassword) {
    // The recording check comes before the password question, so while recording no password is
    // asked for.
    if (link_.isRecording()) {
        prompt_.message(texts::kCalibrationRecording, PromptIcon::Exclamation);
        return Entry::Recording;
    }
    const std::optional<std::string> password = askPassword();
    if (!password)
        return Entry::Cancelled;
    const std::tm now = localTime_();
    // tm_year counts from 1900 and tm_mon from 0, hence the adjustments to a calendar year and
    // month.
    switch (CheckServiceEntry(*password, now.tm_year + 1900, now.tm_mon + 1, now.tm_mday)) {
    case ServiceAccess::Refused:
        prompt_.message(texts::kWrongPassword, PromptIcon::Stop);
        return Entry::WrongPassword;
    // Sequence entry presets type_ to humidity. In this mode, start skips the check that the
    // temperature was calibrated first, and a written humidity calibration moves on to the serial
    // number.
    case ServiceAccess::Sequence:
        sequence_ = true;
        type_ = kCalHumidity;
        break;
    case ServiceAccess::Service:
        sequence_ = false;
        break;
    }
    std::error_code error;
    // create_directory reports no error when the folder already exists. Any error is fatal only if
    // the path is still not a directory afterwards.
    std::filesystem::create_directory(folder(), error);
    if (error && !std::filesystem::is_directory(folder())) {
        prompt_.message(texts::kCalibrationFolderFailed, PromptIcon::Stop);
        return Entry::NoFolder;
    }
    return Entry::Opened;
}

void CalibrationController::log(const std::string& text) {
    // Lines are dropped without notice until start, setSerialNumber or loadDefaults has assigned a
    // report.
    if (!report_)
        return;
    if (!report_->append(text)) {
        // Once per calibration: the steps go on unlogged, and a box for every line would
        // bury the technician.
        if (!reportFailed_)
            prompt_.message(texts::kReportOpenFailed, PromptIcon::Exclamation);
        reportFailed_ = true;
        return;
    }
    // reportSink_ receives only lines that were appended successfully.
    if (reportSink_)
        reportSink_(text);
}

bool CalibrationController::start(int type, CalibrationOperator& op) {
    // Only temperature and humidity types have a reading loop. Any other type returns false with
    // nothing queued.
    if (!IsTemperatureCalibration(type) && type != kCalHumidity)
        return false;
    type_ = type;
    report_ = report();
    reportFailed_ = false;
    std::optional<int> humidityStep;
    if (type == kCalHumidity) {
        if (!sequence_) {
            // The humidity probe is corrected by the temperature the logger measures, so
            // its temperature must have been calibrated first.
            if (!report_->exists()) {
                prompt_.message(texts::kTemperatureFirst, PromptIcon::Exclamation);
                return false;
            }
            // An unreadable report is reported but does not block the start. Only a readable
            // report with neither temperature mark refuses the humidity step.
            const auto text = report_->read();
            if (!text) {
                prompt_.message(texts::kReportOpenFailed, PromptIcon::Exclamation);
            } else if (text->find(report::kMarkInternal) == std::string::npos &&
                       text->find(report::kMarkExternal) == std::string::npos) {
                prompt_.message(texts::kTemperatureFirst, PromptIcon::Exclamation);
                return false;
            }
        }
        // The operator picks which humidity step to run. Cancelling returns false before anything
        // is queued.
        humidityStep = op.chooseHumidityStep();
        if (!humidityStep)
            return false;
    }

    operator_ = &op;
    // The interval write and the first measure are queued before the reference is confirmed. A
    // declined confirmation goes through abortByUser, whose stop clears the queue again.
    link_.queue(kCmdWriteInterval, {}, kIntervalOneSecond);
    op.progressShow();
    op.progressBar(0);
    link_.queue(kCmdMeasure);
    calibrating_ = true;
    awaitingWrite_ = false;
    outcome_ = Outcome::Running;

    if (type == kCalHumidity) {
        log(stamp(report::kHeaderHumidity));
        log(*humidityStep == kHumidity75 ? report::kStepRh75 : report::kStepRh33);
        log(report::kNewLine);
    } else {
        log(stamp(type == kCalInternal ? report::kHeaderInternal : report::kHeaderExternal));
        log(FormatText(report::kStepTemperature, 1));
    }
    log(kStepRule);

    // For humidity, step_ is the chosen step and stays fixed. For temperature it starts at
    // reference 0 and advances in endTemperatureStep.
    step_ = humidityStep.value_or(0);
    readings_ = 0;
    sums_.fill(0);
    averages_.fill(0);
    const char* message = type == kCalHumidity ? HumidityReference(step_).message
                                               : TemperatureReferences(type)[0].message;
    if (!op.confirmReference(message)) {
        abortByUser();
        return false;
    }
    askForReadings();
    return true;
}

void CalibrationController::askForReadings() {
    // Counts first, then a measure. Every accepted counts reply calls this again, so one pair
    // yields one reading.
    link_.queue(kCmdCalibrationCounts);
    link_.queue(kCmdMeasure);
}

void CalibrationController::linkReply(int commandNumber, const std::string& reply) {
    switch (commandNumber) {
    case kCmdMeasure:
        // Measure replies only update the progress display and the report; the step's data come
        // from the counts replies.
        if (calibrating_ && reply.size() >= kShortestDataReply)
            onReading(reply);
        break;
    case kCmdCalibrationCounts:
        // While awaitingWrite_ is set, counts replies still in flight after the coefficients were
        // queued are ignored.
        if (calibrating_ && !awaitingWrite_ && reply.size() >= kShortestDataReply)
            onCounts(reply);
        break;
    case kCmdCalibrateInternal:
        prompt_.message(texts::kInternalCalibrationDone, PromptIcon::Information);
        finishWrite(Outcome::Written);
        break;
    case kCmdCalibrateExternal:
        // The KX420-2's one probe is written as its internal one.
        prompt_.message(model() == "KX420-2" ? texts::kInternalCalibrationDone
                                             : texts::kExternalCalibrationDone,
                        PromptIcon::Information);
        finishWrite(Outcome::Written);
        break;
    case kCmdCalibrateHumidity: {
        prompt_.message(texts::kHumidityCalibrationDone, PromptIcon::Information);
        // A confirmation this controller did not ask for still shows the message, but leaves type_
        // and the sequence alone.
        const bool ours = awaitingWrite_;
        finishWrite(Outcome::Written);
        if (!ours)
            break;
        // type_ moves on to the next type. In sequence mode it jumps to the serial-number step
        // instead, and the report becomes the last report.
        ++type_;
        if (sequence_) {
            type_ = kCalSerialNumber;
            sequence_ = false;
            if (report_)
                report_->becomeLastReport();
        }
        break;
    }
    case kCmdSetSerial:
        prompt_.message(texts::kSerialNumberSet, PromptIcon::Information);
        // pendingSerial_ is set only by setSerialNumber, so a confirmation it did not request
        // changes neither block.
        if (!pendingSerial_.empty()) {
            // The logger now answers "G1" with it; the next report is filed under it.
            instrument_.currentBlock.serialNumber = pendingSerial_;
            instrument_.newBlock.serialNumber = pendingSerial_;
            pendingSerial_.clear();
            outcome_ = Outcome::Written;
        }
        break;
    default:
        break;
    }
}

void CalibrationController::linkTimedOut(int commandNumber) {
    if (!calibrating_)
        return;
    switch (commandNumber) {
    case kCmdWriteInterval:
    case kCmdMeasure:
    case kCmdCalibrationCounts:
    case kCmdCalibrateInternal:
    case kCmdCalibrateExternal:
    case kCmdCalibrateHumidity:
        // No next reading comes of a command that got no reply: the step cannot end.
        stop(Outcome::Failed);
        break;
    default:
        break;
    }
}

void CalibrationController::linkDisconnected() {
    if (calibrating_)
        stop(Outcome::Failed);
}

void CalibrationController::onReading(const std::string& reply) {
    if (type_ == kCalHumidity) {
        // In a humidity step every reading checks the working temperature. The last accepted value
        // is kept for the correction at the end of the step.
        workingTemperature_ = WorkingTemperature(reply);
        if (!WorkingTemperatureAccepted(workingTemperature_)) {
            stop(Outcome::Stopped);
            prompt_.message(texts::kWorkingTemperatureOutOfRange, PromptIcon::Exclamation);
            if (report_)
                report_->appendAbort(report::kAbortWorkTemperature);
            return;
        }
    }
    // The channel fields start at offsets 2, 8 and 14, five characters each.
    const std::string ch1 = CalibrationReadout(Field(reply, 2));
    const std::string ch2 = CalibrationReadout(Field(reply, 8));
    const bool threeChannels = instrument_.kind() == kKindKX410;
    const std::string ch3 = threeChannels ? CalibrationReadout(Field(reply, 14)) : std::string();
    // When humidityOnCh2 holds, ch2 is passed as humidity in the third slot and ch3 goes second
    // (empty except on the three-channel kind). Otherwise ch2 goes second and the third slot is
    // empty.
    const bool humidityOnCh2 = threeChannels || instrument_.kind() == kKindKX420;
    if (operator_) {
        operator_->progressReadings(ch1, humidityOnCh2 ? ch3 : ch2, humidityOnCh2 ? ch2 : "");
        if (type_ == kCalHumidity)
            operator_->progressCaption(FormatText(texts::kCaptionHumidity, step_ + 1));
        else
            operator_->progressCaption(FormatText(type_ == kCalInternal ? texts::kCaptionInternal
                                                                        : texts::kCaptionExternal,
                                                  step_ + 1));
    }
    log(threeChannels ? FormatText(report::kChannels3, ch1.c_str(), ch2.c_str(), ch3.c_str())
                      : FormatText(report::kChannels2, ch1.c_str(), ch2.c_str()));
}

void CalibrationController::onCounts(const std::string& reply) {
    // The step ends on the counts reply that follows the last accepted count. That reply is not
    // parsed or summed; it only triggers the step's end.
    if (readings_ >= kReadingsPerStep) {
        if (type_ == kCalHumidity)
            endHumidityStep();
        else
            endTemperatureStep();
        return;
    }
    const std::string field = WithoutBlanks(reply).substr(1, kCounterFieldLength);
    log(FormatText(report::kCountRead, field.substr(0, kCountDigits).c_str()));
    // CountPosition picks which four-hex-digit group of the field belongs to type_. For example, a
    // position of 4 reads characters 4 to 7.
    const std::size_t position = CountPosition(type_);
    int count = -1; // a field without four digits there counts as out of range
    if (position + kCountDigits <= field.size())
        count = ParseHexWordUnsigned(field.substr(position, kCountDigits)).value_or(-1);
    const int nominal = type_ == kCalHumidity ? HumidityReference(step_).nominalCount
                                              : TemperatureReferences(type_)[step_].nominalCount;
    // A missing, unparsable or rejected count stops the calibration at once. Counts already summed
    // are dropped with the step.
    if (count < 0 || !CountAccepted(count, nominal)) {
        stop(Outcome::Stopped);
        prompt_.message(texts::kCounterOutOfRange, PromptIcon::Exclamation);
        return;
    }
    // Humidity always sums into slot 0 whatever step_ is. A temperature step sums into its own
    // reference slot.
    sums_[type_ == kCalHumidity ? 0 : step_] += count & 0xFFFF;
    ++readings_;
    if (operator_)
        operator_->progressBar(readings_);
    askForReadings();
}

void CalibrationController::endTemperatureStep() {
    const auto& references = TemperatureReferences(type_);
    // Integer division truncates: a sum of 10005 over 10 readings averages to 1000.
    averages_[step_] = sums_[step_] / kReadingsPerStep;
    // The last step's average is logged by sendTemperatureCoefficients, not here.
    if (step_ + 1 == kTemperatureSteps) {
        sendTemperatureCoefficients();
        return;
    }
    log(report::kNewLine);
    log(FormatText(references[step_].averageLine, averages_[step_]));
    log(report::kNewLine);
    ++step_;
    log(FormatText(report::kStepTemperature, step_ + 1));
    log(kStepRule);
    // With no operator nobody can confirm the next reference, so that case aborts too.
    if (!operator_ || !operator_->confirmReference(references[step_].message)) {
        abortByUser();
        return;
    }
    readings_ = 0;
    // Only the new step's sum is reset. averages_ keeps the finished steps for the coefficients.
    sums_[step_] = 0;
    operator_->progressBar(0);
    askForReadings();
}

void CalibrationController::sendTemperatureCoefficients() {
    const bool external = IsExternalCalibration(type_);
    // The three averages are taken in reference order: index 0 is the low reference, 1 the zero, 2
    // the high.
    const int low = averages_[0];
    const int zero = averages_[1];
    const int high = averages_[2];
    const TemperatureCoefficients c = ComputeTemperatureCoefficients(external, low, zero, high);
    log(report::kNewLine);
    log(FormatText(TemperatureReferences(type_)[2].averageLine, high));
    log(report::kNewLine);
    log(report::kCoefficientsTitle);
    log(kCoefficientRule);
    log(report::kNewLine);
    const char* const names[] = {external ? "Kg_LE = %d \r\n" : "Kg_LI = %d \r\n",
                                 external ? "k0_LE = %d \r\n" : "k0_LI = %d \r\n",
                                 external ? "Kg_HE = %d \r\n" : "Kg_HI = %d \r\n",
                                 external ? "k0_HE = %d \r\n" : "k0_HI = %d \r\n"};
    const int values[] = {c.lowGain, c.lowOffset, c.highGain, c.highOffset};
    // Each coefficient is logged as its low 16 bits.
    for (int i = 0; i < 4; ++i)
        log(FormatText(names[i], Low16(values[i])));
    const std::string parameter = TemperatureParameter(zero, c);
    log(FormatText(external ? report::kSendExternal : report::kSendInternal, parameter.c_str()));
    // From here on, counts replies are ignored until the write's reply, finishWrite, or stop.
    awaitingWrite_ = true;
    // The KX420-2's probe goes where an internal calibration goes.
    link_.queue(type_ == kCalExternal ? kCmdCalibrateExternal : kCmdCalibrateInternal, parameter);
}

void CalibrationController::endHumidityStep() {
    // The average comes from slot 0, whichever humidity step ran.
    const int average = sums_[0] / kReadingsPerStep;
    const auto typed = operator_ ? operator_->appliedHumidity() : std::nullopt;
    // If there is no operator, or no applied humidity is given, the step is aborted.
    if (!typed) {
        abortByUser();
        return;
    }
    const bool at75 = step_ == kHumidity75;
    const double humidity = CorrectedHumidity(step_, *typed, workingTemperature_);
    log(FormatText(at75 ? report::kCnt75 : report::kCnt33, average));
    log(FormatText(at75 ? report::kRh75 : report::kRh33, humidity));

    // The other step's count and humidity are read back from the report. Both points are needed,
    // so when only one step exists so far, the step just run is logged and stops as StepLogged.
    const auto otherCount = report_->lastValue(at75 ? report::kCnt33Key : report::kCnt75Key);
    const auto otherHumidity = report_->lastValue(at75 ? report::kRh33Key : report::kRh75Key);
    if (!otherCount || !otherHumidity) {
        stop(Outcome::StepLogged);
        prompt_.message(at75 ? texts::kNextStepRh33 : texts::kNextStepRh75,
                        PromptIcon::Information);
        return;
    }
    // Values are placed by step, not by the order they were taken. After a 75 step, for example,
    // count33 and rh33 come from the report and count75 is this average.
    const int count33 = at75 ? static_cast<int>(*otherCount) : average;
    const int count75 = at75 ? average : static_cast<int>(*otherCount);
    const double rh33 = at75 ? *otherHumidity : humidity;
    const double rh75 = at75 ? humidity : *otherHumidity;
    const auto c = ComputeHumidityCoefficients(count33, rh33, count75, rh75);
    // No coefficients come back when the two points give no slope. The calibration then fails
    // without writing.
    if (!c) {
        stop(Outcome::Failed);
        prompt_.message(texts::kHumidityNoSlope, PromptIcon::Exclamation);
        return;
    }
    log(report::kCoefficientsTitle);
    log(kCoefficientRule);
    log(FormatText(report::kKg, c->gain));
    log(FormatText(report::kKo, c->offset));
    const std::string parameter = HumidityParameter(*c);
    log(FormatText(report::kSendHumidity, parameter.c_str()));
    awaitingWrite_ = true;
    link_.queue(kCmdCalibrateHumidity, parameter);
}

void CalibrationController::finishWrite(Outcome outcome) {
    // Acts only on a write this controller queued, so a stray write reply leaves the state
    // unchanged.
    if (!awaitingWrite_)
        return;
    calibrating_ = false;
    awaitingWrite_ = false;
    outcome_ = outcome;
    if (operator_)
        operator_->progressClose();
    operator_ = nullptr;
}

void CalibrationController::stop(Outcome outcome) {
    calibrating_ = false;
    awaitingWrite_ = false;
    outcome_ = outcome;
    // Clearing the queue drops any pending counts and measure pair, which ends the reading loop.
    link_.clearQueue();
    if (operator_)
        operator_->progressClose();
    operator_ = nullptr;
}

void CalibrationController::cancel() {
    // The exchange in progress is abandoned first. abortByUser then clears the queue and notes the
    // abort in the report.
    link_.abortExchange();
    abortByUser();
}

void CalibrationController::abortByUser() {
    stop(Outcome::Aborted);
    if (report_)
        report_->appendAbort(report::kAbortByUser);
}

void CalibrationController::setSerialNumber(const std::string& serial, const SetupDateTime& clock) {
    // The instrument's report goes under the serial number it leaves the workshop with.
    report_ = reportOf(serial);
    reportFailed_ = false;
    pendingSerial_ = serial;
    // outcome_ stays Running until the serial-number confirmation sets it to Written.
    outcome_ = Outcome::Running;
    link_.queue(kCmdSetSerial, serial);
    link_.queue(kCmdWriteDateTime, kClockRegister, EncodeClock(clock));
    log(stamp(report::kSetSerial));
    log(kEntryRule);
    log(FormatText(report::kSerialNumber, serial.c_str()));
    // Fields are printed without zero padding: hour 9, minute 5, second 3 gives 9:5:3.
    const std::string when = FormatText("%d/%d/%d %d:%d:%d", clock.year, clock.month, clock.day,
                                        clock.hour, clock.minute, clock.second);
    log(FormatText(report::kSetDateTime, when.c_str()));
    log(report::kNewLine);
    // The next preselected type depends on the model.
    type_ = TypeAfterSerialNumber(model());
}

void CalibrationController::loadDefaults() {
    report_ = report();
    reportFailed_ = false;
    // When no config value exists for the model, none is sent and the report's config line is left
    // empty.
    const auto config = DefaultConfigByte(model());
    link_.queue(kCmdWriteInterval, {}, kIntervalFiveSeconds);
    link_.queue(kCmdWriteStartType, {}, kManualStart);
    link_.queue(kCmdClearMemory1);
    link_.queue(kCmdWriteFlags, {}, kNoFlags);
    if (config)
        link_.queue(kCmdWriteConfig, {}, *config);
    // The three-channel model has no display setting and refuses one.
    const bool display = instrument_.kind() != kKindKX410;
    if (display)
        link_.queue(kCmdWriteDisplay, {}, kAlternatingDisplay);
    link_.queue(kCmdLockNone);
    link_.queue(kCmdClearMemory1);
    link_.queue(kCmdClearMemory2);
    log(stamp(report::kSetDefaults));
    log(kEntryRule);
    for (const char* line : {report::kDefaultsInterval, report::kDefaultsStart,
                             report::kDefaultsLoop, report::kDefaultsAlarms})
        log(line);
    log(FormatText(report::kDefaultsConfig, config.value_or("").c_str()));
    log(report::kDefaultsUnit);
    if (display)
        log(report::kDefaultsDisplay);
    log(report::kDefaultsClear);
    // The message is shown as soon as the commands are queued. No reply is awaited here.
    prompt_.message(texts::kCalibrationFinished, PromptIcon::Information);
}

} // namespace qv7
