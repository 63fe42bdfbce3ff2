#pragma once
// Live reading: the logger is polled with "S0" at the pace of the command queue while
// it runs; each reply becomes readouts, chart points, alarm states and history lines, and
// while storing is on a line of the record file. The live windows and the command line
// show what this tells them; the questions go through the prompt.

#include "comm/InstrumentLink.h"
#include "config/LiveRecord.h"
#include "config/LiveReply.h"

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv7 {

class Prompt;
class Workspace;
struct ConnectedInstrument;

// What one reply showed.
struct LiveUpdate {
    std::string time; // the PC time of the reply, as the record writes it
    LiveReply reply;
    std::vector<std::string> readouts; // per channel, "   dis" when not displayed
    bool firstReply = false;           // the chart's lines and labels are set up now
    std::vector<std::string> logged;   // the history lines this reply added
    bool recorded = false;             // a line went to the record file
};

class LiveReadingListener {
  public:
    virtual ~LiveReadingListener() = default;
    virtual void liveReplyShown(const LiveUpdate& /*update*/) {}
    // The read command got no reply in time: the polling has stopped.
    virtual void liveStalled() {}
};

class LiveReading : private LinkListener {
  public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;
    // The plotted values kept per channel: the chart's width in the two windows.
    static constexpr std::size_t kTwoChannelPoints = 140;
    static constexpr std::size_t kThreeChannelPoints = 300;

    LiveReading(InstrumentLink& link, ConnectedInstrument& instrument, const Workspace& workspace,
                Prompt& prompt, WallClock clock = std::chrono::system_clock::now);
    ~LiveReading() override;
    LiveReading(const LiveReading&) = delete;
    LiveReading& operator=(const LiveReading&) = delete;

    void setListener(LiveReadingListener* listener) { listener_ = listener; }
    // For the unattended monitor: an alarm that is no longer active may be logged again,
    // so that each start of an alarm is told, without resetting it in the logger.
    void setRearmWhenCleared(bool rearm) { rearm_ = rearm; }

    // "Read Temp/Hum": reads CONFIG, tells the logger ("KH") and starts the polling. A
    // window opened afresh starts with an empty history and storing off.
    bool start(bool freshlyOpened = true);
    // Closing the window: the polling stops, storing and the history are offered for
    // saving (chooseRecord and chooseHistory give the file the user picks, or nothing),
    // everything shown is forgotten and the logger is told ("KI").
    using Chooser = std::function<std::optional<std::string>()>;
    void close(const Chooser& chooseRecord, const Chooser& chooseHistory);
    // Stops the polling and tells the logger, without questions.
    void stop();
    bool running() const { return running_; }

    // One reply to "S0", CR LF included; public for the tests.
    void handleReply(const std::string& reply);

    // "Reset": the alarm's reset command, LED dark, a reset line, logged again next time.
    void resetAlarm(LiveAlarm alarm);
    // "Clear Hist": the battery stays logged until it recovers.
    void clearHistory();
    // "Save Hist" to a file ending in "txt"; false (message shown) otherwise.
    bool saveHistory(const std::string& path);

    // "Enable Storing" ticked: true when storing is on.
    bool enableStoring();
    // Unticked: asks whether to save; chooseRecord picks the file.
    void disableStoring(const Chooser& chooseRecord);
    // Saves the record (sealed when the instrument has a location) to target; the outcome
    // is also shown.
    SaveOutcome saveRecord(const std::string& target);
    // Storing ends without a question; the record stays for saveRecord().
    void stopStoring() { storing_ = false; }
    bool storing() const { return storing_; }
    const std::string& recordPath() const { return recordPath_; }

    int kind() const { return kind_; }
    int channelCount() const { return LiveChannelCount(kind_); }
    const std::vector<std::string>& history() const { return history_; }
    bool lit(LiveAlarm alarm) const { return lit_[alarm]; }
    bool resetEnabled(LiveAlarm alarm) const { return resetEnabled_[alarm]; }
    bool logged(LiveAlarm alarm) const { return logged_[alarm]; }
    const std::deque<int>& plotted(int channel) const { return plotted_.at(channel); }
    std::size_t pointLimit() const;

  private:
    void linkMeasurement(const std::string& reply) override;
    void linkTimedOut(int commandNumber) override;
    void linkDisconnected() override;

    void reset(bool freshlyOpened);
    void log(const std::string& line, std::vector<std::string>* added = nullptr);
    void evaluateAlarms(const LiveReply& reply, std::vector<std::string>& added);
    std::string alarmLine(LiveAlarm alarm) const;
    RecordIdentity identity() const;
    bool sealing() const;
    std::string historyTime() const;

    InstrumentLink& link_;
    ConnectedInstrument& instrument_;
    const Workspace& workspace_;
    Prompt& prompt_;
    WallClock clock_;
    LiveReadingListener* listener_ = nullptr;

    int kind_ = 0;
    bool running_ = false;
    bool rearm_ = false;
    bool firstReply_ = true;
    bool storing_ = false;
    bool recordOpen_ = false;
    std::string recordPath_;
    std::string location_;
    // Whether the record holds readings not saved yet; unknown until this run has
    // written or saved one, when the file on disk tells.
    std::optional<bool> unsaved_;
    std::string lastReply_;
    std::array<bool, kLiveAlarmCount> lit_{};
    std::array<bool, kLiveAlarmCount> resetEnabled_{};
    std::array<bool, kLiveAlarmCount> logged_{};
    std::vector<std::deque<int>> plotted_;
    std::vector<std::string> history_;
};

// The alarm history file's text for that instrument identity and history.
std::string AlarmHistoryText(const std::string& model, const std::string& serialNumber,
                             const std::string& userCode, const std::vector<std::string>& lines);

} // namespace qv7
