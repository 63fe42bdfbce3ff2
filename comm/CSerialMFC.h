#pragma once
// The serial port with its event thread, handing lines to a Qt object on that object's
// thread through queued calls: the receiver's slots
//     void onSerialLine(QByteArray line)   // CR LF included
//     void onSerialFormatError()
//     void onSerialDisconnected()          // optional: called only if the receiver has it
// are invoked by name.
//
// Close the port before destroying the receiver: calls already queued are dropped with the
// receiver, and a receiver destroyed while the port is open is skipped, but the check and
// the call on the event thread are not atomic against a destruction happening meanwhile.

#include "comm/CSerialWnd.h"

#include <QPointer>

class QObject;

namespace qv7 {

class CSerialMFC : public CSerialWnd, private SerialLineSink {
  public:
    CSerialMFC() = default;
    // Stops the thread before this object's sink part goes away.
    ~CSerialMFC() override;

    // receiver may be null: lines are then read and dropped.
    SerialError Open(const std::string& device, QObject* receiver, std::uint32_t userValue = 0,
                     std::size_t inQueue = 0, std::size_t outQueue = 0);

  private:
    using CSerialWnd::Open;
    void onSerialLine(std::string line, std::uint32_t event, std::uint32_t userValue) override;
    void onSerialFormatError() override;
    void onSerialDisconnected() override;

    QPointer<QObject> receiver_;
};

} // namespace qv7
