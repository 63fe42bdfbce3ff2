// The Qt hand-over: the event thread's lines and reports reach a receiver's slots on the
// receiver's own thread, and a receiver that lacks a slot or is gone is left alone.

#include "comm/CSerialMFC.h"
#include "comm/PseudoTerminal.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <string>
#include <unistd.h>

namespace {

using qv7::CSerialMFC;
using qv7::PseudoTerminal;
namespace err = qv7::serial_error;

// QTRY macros poll until the condition holds, so this bound is reached only when a slot call never
// arrives.
constexpr int kGenerousMs = 2000;
// How long to watch for a slot call that must not come; a plain wait, since there is nothing to
// poll for.
constexpr int kQuietMs = 300;

// Records every slot call; calledOnOwnThread stays true only while each call ran on the thread the
// receiver lives on, here the test thread.
class Receiver : public QObject {
    Q_OBJECT
  public:
    QList<QByteArray> lines;
    int formatErrors = 0;
    int disconnects = 0;
    bool calledOnOwnThread = true;

  public slots:
    void onSerialLine(QByteArray line) {
        noteThread();
        lines << line;
    }
    void onSerialFormatError() {
        noteThread();
        ++formatErrors;
    }
    void onSerialDisconnected() {
        noteThread();
        ++disconnects;
    }

  private:
    // Once one call lands on another thread the flag stays false, so a single check at the end
    // covers every earlier call.
    void noteThread() { calledOnOwnThread &= QThread::currentThread() == thread(); }
};

// A receiver written before disconnection was reported.
class LineOnlyReceiver : public QObject {
    Q_OBJECT
  public:
    int lines = 0;

  public slots:
    void onSerialLine(QByteArray) { ++lines; }
    void onSerialFormatError() {}
};

// Atomic because warnings may be logged from the port's thread as well as the test thread.
std::atomic<int> missingMethodWarnings{0};
QtMessageHandler previousHandler = nullptr;

void countMissingMethods(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("No such method")))
        ++missingMethodWarnings;
    // Forwards every message, counted or not, so the output still shows as it did before the
    // handler was installed.
    previousHandler(type, context, text);
}

// True only if the whole string went into the master in one write.
bool sendToPort(const PseudoTerminal& pty, const std::string& bytes) {
    return ::write(pty.masterFd(), bytes.data(), bytes.size()) ==
           static_cast<ssize_t>(bytes.size());
}

} // namespace

class SerialMfcTest : public QObject {
    Q_OBJECT

  private slots:
    void linesAndFormatErrorsReachTheReceiverOnItsThread() {
        PseudoTerminal pty;
        QVERIFY(pty.open());
        Receiver receiver;
        CSerialMFC port;
        QCOMPARE(port.Open(pty.slavePath(), &receiver), err::kSuccess);
        QCOMPARE(port.Open(pty.slavePath(), &receiver), err::kAlreadyInitialized);

        port.SetReceiveEnabled(true);
        // A line feed with no carriage return before it must come as a format error, not as a
        // line.
        QVERIFY(sendToPort(pty, "ab\n"));
        QTRY_COMPARE_WITH_TIMEOUT(receiver.formatErrors, 1, kGenerousMs);
        QVERIFY(sendToPort(pty, "&KX420\r\n"));
        QTRY_COMPARE_WITH_TIMEOUT(receiver.lines.size(), 1, kGenerousMs);
        QCOMPARE(receiver.lines.first(), QByteArray("&KX420\r\n"));
        QVERIFY(receiver.calledOnOwnThread);

        // One reply per command: the next line waits for reception to be enabled again.
        QVERIFY(sendToPort(pty, "&2\r\n"));
        QTest::qWait(kQuietMs);
        QCOMPARE(receiver.lines.size(), 1);
        port.SetReceiveEnabled(true);
        QTRY_COMPARE_WITH_TIMEOUT(receiver.lines.size(), 2, kGenerousMs);
        QCOMPARE(receiver.lines.last(), QByteArray("&2\r\n"));
    }

    void disconnectionReachesOnlyAReceiverThatHasTheSlot() {
        {
            PseudoTerminal pty;
            QVERIFY(pty.open());
            Receiver receiver;
            CSerialMFC port;
            QCOMPARE(port.Open(pty.slavePath(), &receiver), err::kSuccess);
            // Closing the master makes the device vanish under the open port.
            pty.close();
            QTRY_COMPARE_WITH_TIMEOUT(receiver.disconnects, 1, kGenerousMs);
            QTest::qWait(kQuietMs);
            // Still one after the quiet wait: the disconnection is reported once, not repeatedly.
            QCOMPARE(receiver.disconnects, 1);
            QVERIFY(receiver.calledOnOwnThread);
        }
        {
            missingMethodWarnings = 0;
            // Installed before the port opens, so any warning from the port's thread is counted.
            previousHandler = qInstallMessageHandler(countMissingMethods);
            PseudoTerminal pty;
            QVERIFY(pty.open());
            LineOnlyReceiver receiver;
            CSerialMFC port;
            QCOMPARE(port.Open(pty.slavePath(), &receiver), err::kSuccess);
            pty.close();
            // Gives the thread time to notice the closed device and to try any hand-over it would
            // make.
            QTest::qWait(kQuietMs);
            QCOMPARE(port.Close(), err::kSuccess);
            // Restored before the comparison, because a failing QCOMPARE returns at once and would
            // leave the handler installed.
            qInstallMessageHandler(previousHandler);
            QCOMPARE(missingMethodWarnings.load(), 0);
        }
    }

    void aDestroyedReceiverIsSkipped() {
        PseudoTerminal pty;
        QVERIFY(pty.open());
        auto* receiver = new Receiver;
        CSerialMFC port;
        QCOMPARE(port.Open(pty.slavePath(), receiver), err::kSuccess);
        // The port is left holding a receiver that no longer exists.
        delete receiver;

        port.SetReceiveEnabled(true);
        QVERIFY(sendToPort(pty, "&\r\n"));
        // The thread took the line once it cleared the flag.
        QTRY_VERIFY_WITH_TIMEOUT(!port.IsReceiveEnabled(), kGenerousMs);
        // Delivers or drops whatever the thread posted before the port closes.
        QCoreApplication::processEvents();
        QCOMPARE(port.Close(), err::kSuccess);
    }
};

// Provides a QCoreApplication whose event loop carries the queued slot calls, with no GUI needed.
QTEST_GUILESS_MAIN(SerialMfcTest)
#include "SerialMfcTest.moc"
