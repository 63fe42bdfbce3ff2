#pragma once
// What the logger's acceptance of a calibration or serial-number command is told as.

#include "comm/InstrumentLink.h"

namespace qv7 {

class CalibrationMessages : private LinkListener {
  public:
    CalibrationMessages(InstrumentLink& link, const ConnectedInstrument& instrument,
                        Prompt& prompt);
    ~CalibrationMessages() override;
    CalibrationMessages(const CalibrationMessages&) = delete;
    CalibrationMessages& operator=(const CalibrationMessages&) = delete;

  private:
    void linkReply(int commandNumber, const std::string& reply) override;

    InstrumentLink& link_;
    const ConnectedInstrument& instrument_;
    Prompt& prompt_;
};

} // namespace qv7
