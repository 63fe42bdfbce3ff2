#pragma once
// The serial port with its event thread, handing lines to a Qt object on that object's
// thread through queued calls: the receiver's slots
//     void onSerialLine(QByteArray line)   // CR LF included
//     void onSerialFormatError()
// are invoked by name.

#include "comm/CSerialWnd.h"

#include <QPointer>

class QObject;

namespace qv7 {

class CSerialMFC : public CSerialWnd, private SerialLineSink {
public:
    SerialError Open(const std::string& device, QObject* receiver, std::uint32_t userValue = 0,
                     std::size_t inQueue = 0, std::size_t outQueue = 0);

private:
    using CSerialWnd::Open;
    void onSerialLine(std::string line, std::uint32_t event, std::uint32_t userValue) override;
    void onSerialFormatError() override;

    QPointer<QObject> receiver_;
};

} // namespace qv7
