#pragma once
// The service calibration: the technician's entry, the reference steps with their raw
// counts ("S1") and channel readings ("S0"), the coefficients written into the logger,
// the serial number and the default configuration, and the report of every step. The
// controller listens to the link; the front end gives it the dialogs (CalibrationOperator)
// and starts what the technician chooses.

#include "comm/InstrumentLink.h"
#include "comm/SetupBlock.h"
#include "config/CalibrationMath.h"
#include "config/CalibrationReport.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace qv7 {

class Workspace;

// What the technician sees and answers while a calibration runs.
class CalibrationOperator {
  public:
    virtual ~CalibrationOperator() = default;
    // The reference to put on the input before the step; false when the technician
    // gives up.
    virtual bool confirmReference(const std::string& message) = 0;
    // "RH Calibration": kHumidity33 or kHumidity75; nothing on Cancel.
    virtual std::optional<int> chooseHumidityStep() = 0;
    // The humidity really in the container, in percent; nothing on Cancel.
    virtual std::optional<double> appliedHumidity() = 0;
    // The progress dialog: shown at the start, the channel readings ("Int. T", "Ext. T",
    // "RH"), the step caption and the readings of the step, closed at the end.
    virtual void progressShow() = 0;
    virtual void progressReadings(const std::string& internal, const std::string& external,
                                  const std::string& humidity) = 0;
    virtual void progressCaption(const std::string& caption) = 0;
    virtual void progressBar(int readings) = 0;
    virtual void progressClose() = 0;
};

class CalibrationController : private LinkListener {
  public:
    // The PC's local time, asked for each report entry; tests pass a fixed one.
    using LocalTime = std::function<std::tm()>;

    CalibrationController(InstrumentLink& link, ConnectedInstrument& instrument,
                          const Workspace& workspace, Prompt& prompt,
                          LocalTime localTime = CurrentLocalTime);
    ~CalibrationController() override;
    CalibrationController(const CalibrationController&) = delete;
    CalibrationController& operator=(const CalibrationController&) = delete;

    static std::tm CurrentLocalTime();

    enum class Entry { Recording, Cancelled, WrongPassword, NoFolder, Opened };
    // "Calibration": the recording check, the password (asked only of a logger that
    // does not record; nothing: the dialog was cancelled) and the report folder. Tells
    // the technician what refused the entry.
    using PasswordQuestion = std::function<std::optional<std::string>()>;
    Entry enter(const PasswordQuestion& askPassword);

    // Starts a temperature or humidity calibration of that type; false when it did not
    // start (a humidity calibration before any temperature one of the day, the
    // technician cancelled).
    bool start(int type, CalibrationOperator& op);
    // Writes the serial number and sets the clock (type 0).
    void setSerialNumber(const std::string& serial, const SetupDateTime& clock);
    // Loads the default configuration and clears the memory (type 4).
    void loadDefaults();
    // "Cancel", confirmed: stops the exchange and the queue and logs the abort.
    void cancel();

    enum class Outcome {
        Idle,       // nothing started yet
        Running,    // readings are taken or the write is awaited
        Written,    // the logger accepted the coefficients (or the serial number)
        StepLogged, // a humidity step is in the report; the other step is still to do
        Stopped,    // a count or the working temperature was out of range
        Failed,     // the logger did not answer or refused
        Aborted,    // cancelled by the technician
    };
    Outcome outcome() const { return outcome_; }
    bool calibrating() const { return calibrating_; }
    // The type the dialog preselects, and whether the entry was the sequence's.
    int type() const { return type_; }
    void setType(int type) { type_ = type; }
    bool sequence() const { return sequence_; }
    std::string model() const;
    CalibrationChoices choices() const { return EnabledCalibrations(model(), sequence_); }
    // The report of today for the connected instrument.
    CalibrationReport report() const;
    // Called with each entry of the report as it is written.
    void setReportSink(std::function<void(const std::string&)> sink) {
        reportSink_ = std::move(sink);
    }

  private:
    void linkReply(int commandNumber, const std::string& reply) override;
    void linkTimedOut(int commandNumber) override;
    void linkDisconnected() override;

    void onReading(const std::string& reply);
    void onCounts(const std::string& reply);
    void endTemperatureStep();
    void endHumidityStep();
    void sendTemperatureCoefficients();
    void askForReadings();
    void stop(Outcome outcome);
    void abortByUser();
    void finishWrite(Outcome outcome);
    void log(const std::string& text);
    std::string stamp(const char* format) const;
    std::string folder() const;
    CalibrationReport reportOf(const std::string& serialNumber) const;

    InstrumentLink& link_;
    ConnectedInstrument& instrument_;
    const Workspace& workspace_;
    Prompt& prompt_;
    LocalTime localTime_;
    CalibrationOperator* operator_ = nullptr;

    int type_ = kCalSerialNumber;
    bool sequence_ = false;
    bool calibrating_ = false;
    bool awaitingWrite_ = false;
    Outcome outcome_ = Outcome::Idle;
    int step_ = 0;
    int readings_ = 0;
    std::array<int, kTemperatureSteps> sums_{};
    std::array<int, kTemperatureSteps> averages_{};
    double workingTemperature_ = 0;
    std::optional<CalibrationReport> report_;
    bool reportFailed_ = false;
    std::string pendingSerial_;
    std::function<void(const std::string&)> reportSink_;
};

} // namespace qv7
