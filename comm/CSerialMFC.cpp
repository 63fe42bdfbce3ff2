/*
 * Bridges the event thread's sink callbacks to a Qt receiver. Open records the receiver and opens
 * the port with this object as the line sink. Each callback, running on the event thread, queues
 * the matching named slot on the receiver's own thread.
 */
#include "comm/CSerialMFC.h"

#include <QByteArray>
#include <QMetaObject>
#include <QObject>

namespace qv7 {

CSerialMFC::~CSerialMFC() {
    Close();
}

SerialError CSerialMFC::Open(const std::string& device, QObject* receiver, std::uint32_t userValue,
                             std::size_t inQueue, std::size_t outQueue) {
    // Checked before receiver_ is replaced, so a second Open leaves the running thread's receiver
    // untouched.
    if (IsOpen())
        return SetLastError(serial_error::kAlreadyInitialized);
    receiver_ = receiver;
    return CSerialWnd::Open(device, static_cast<SerialLineSink*>(this), userValue, inQueue,
                            outQueue);
}

void CSerialMFC::onSerialLine(std::string line, std::uint32_t, std::uint32_t) {
    QObject* receiver = receiver_.data();
    if (!receiver)
        return;
    // The bytes are copied so the queued call owns its data after this frame ends.
    const QByteArray bytes(line.data(), static_cast<qsizetype>(line.size()));
    QMetaObject::invokeMethod(receiver, "onSerialLine", Qt::QueuedConnection,
                              Q_ARG(QByteArray, bytes));
}

void CSerialMFC::onSerialFormatError() {
    if (QObject* receiver = receiver_.data())
        QMetaObject::invokeMethod(receiver, "onSerialFormatError", Qt::QueuedConnection);
}

void CSerialMFC::onSerialDisconnected() {
    QObject* receiver = receiver_.data();
    // Looked up by signature first, because this slot is optional.
    if (!receiver || receiver->metaObject()->indexOfMethod("onSerialDisconnected()") < 0)
        return;
    QMetaObject::invokeMethod(receiver, "onSerialDisconnected", Qt::QueuedConnection);
}

} // namespace qv7
