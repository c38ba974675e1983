// The link over a real pseudo-terminal: the test holds the far end (the master side) and sees
// exactly what the gateway would see.
#include "gateway_commands.h"
#include "gateway_link.h"
#include "pauser.h"
#include "recording_pauser.h"
#include "scripted_port.h"
#include "serial_port.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Owns both ends of a pseudo-terminal. Tests give path() to the link, which opens the slave side
// for itself, and play the gateway through the master. The slave descriptor kept here lets a test
// read the line settings and keeps the terminal open while no link holds it.
class PseudoTerminal {
public:
    // If no pseudo-terminal can be made, the path stays empty.
    PseudoTerminal()
    {
        char name[256] = {};
        if (openpty(&m_master, &m_slave, name, nullptr, nullptr) == 0) {
            m_path = QString::fromLocal8Bit(name);
            // A new terminal works in lines: input waits for a newline, is echoed, and some bytes
            // are translated or taken as control characters. Raw mode passes binary packets
            // through unchanged. The settings are read first, because cfmakeraw alters certain
            // flags of an existing set and leaves the rest.
            termios raw{};
            tcgetattr(m_master, &raw);
            cfmakeraw(&raw);
            tcsetattr(m_master, TCSANOW, &raw);
        }
    }
    ~PseudoTerminal()
    {
        // Harmless when a test has already closed the master, because closeMaster() skips a
        // descriptor of -1.
        closeMaster();
        if (m_slave >= 0)
            ::close(m_slave);
    }
    // A copy would close the same two descriptors a second time.
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    [[nodiscard]] QString path() const { return m_path; }
    [[nodiscard]] int slave() const { return m_slave; }

    // A failed QVERIFY marks the test as failed but returns from this helper only, so the calling
    // test goes on to its next line.
    void send(const QByteArray &bytes) const { QVERIFY(sendFromAnyThread(bytes)); }
    // The same without QtTest's checks, which belong to the test's own thread.
    [[nodiscard]] bool sendFromAnyThread(const QByteArray &bytes) const
    {
        // A short write counts as a failure too, so success means that the terminal took all the
        // bytes.
        return ::write(m_master, bytes.constData(), static_cast<size_t>(bytes.size()))
            == bytes.size();
    }

    // What the program has sent so far.
    [[nodiscard]] QByteArray received(int expected) const
    {
        // Collects until the expected number has come or two seconds have passed. The result can
        // be shorter, or longer because one read takes up to 256 bytes, so callers compare the
        // content and thereby notice extra bytes too.
        QByteArray bytes;
        QElapsedTimer timer;
        timer.start();
        while (bytes.size() < expected && timer.elapsed() < 2000) {
            char buffer[256];
            // Non-blocking for this one read, since a blocking read with nothing to take would
            // ignore the time limit. The old flags are put back right after it, so sending works
            // as before.
            const int flags = fcntl(m_master, F_GETFL);
            fcntl(m_master, F_SETFL, flags | O_NONBLOCK);
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            fcntl(m_master, F_SETFL, flags);
            if (n > 0)
                bytes.append(buffer, static_cast<int>(n));
            else
                QTest::qWait(5);
        }
        return bytes;
    }

    // Closing the master hangs up the line, which is how tests imitate an adapter being pulled
    // out.
    void closeMaster()
    {
        if (m_master >= 0)
            ::close(m_master);
        // Keeps the destructor from closing a number that the system may have given to another
        // file since.
        m_master = -1;
    }

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
};

// The factory handed to GatewayLink. It ignores the name, as the kind of port is the same for each
// test here; connectProbesTheGateway() passes a factory for scripted ports instead.
std::unique_ptr<Port> makeSerialPort(const QString &)
{
    return std::make_unique<SerialPort>();
}

} // namespace

// Most tests run GatewayLink over a real terminal, to cover opening, line settings, queues and
// hang-ups. The probing done by connect() runs over a scripted port, where lost replies and failed
// sends can be placed exactly.
class LinkTest : public QObject {
    Q_OBJECT

private slots:
    void connectSendsSetupPacketAndConfiguresLine();
    void connectProbesTheGateway_data();
    void connectProbesTheGateway();
    void openFailures_data();
    void openFailures();
    void longPathThroughLinkOpens_data();
    void longPathThroughLinkOpens();
    void secondHolderIsRefused();
    void receiveGivesUpAfterOneSecond();
    void receiveTakesEverythingWaiting_data();
    void receiveTakesEverythingWaiting();
    void lineGoneFailsAtOnce();
    void awaitReply_data();
    void awaitReply();
    void reconnectStartsClean();

private:
    // Shared by the tests. The links are local to the slots, so it outlives them.
    PreciseSleepPauser m_pauser;
};

// Opens the port and sends the set-up packet as separate steps, because connect() would also
// probe, and nothing on this terminal answers.
void LinkTest::connectSendsSetupPacketAndConfiguresLine()
{
    PseudoTerminal pty;
    GatewayLink link(makeSerialPort, m_pauser);
    QCOMPARE(link.openPort(pty.path()).result, GatewayLink::ConnectResult::Connected);
    QVERIFY(link.sendSetupPacket());
    QCOMPARE(pty.received(3), QByteArray::fromHex("0a0803"));

    termios line{};
    // The fixture's descriptor and the link's own refer to the same terminal, so this reads the
    // settings that the link made.
    QCOMPARE(tcgetattr(pty.slave(), &line), 0);
    QCOMPARE(cfgetospeed(&line), speed_t(B115200));
    QCOMPARE(cfgetispeed(&line), speed_t(B115200));
    // The character size is a field of several bits, so it is masked and compared as a whole: 8
    // data bits.
    QCOMPARE(line.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(line.c_cflag & PARENB, tcflag_t(0));
    // CSTOPB set means two stop bits.
    QCOMPARE(line.c_cflag & CSTOPB, tcflag_t(CSTOPB));
    QCOMPARE(line.c_cflag & CRTSCTS, tcflag_t(0));
    // With software flow control on, the data bytes 0x11 and 0x13 would be taken as start and stop
    // signals instead of reaching the program.
    QCOMPARE(line.c_iflag & (IXON | IXOFF), tcflag_t(0));
}

void LinkTest::connectProbesTheGateway_data()
{
    QTest::addColumn<bool>("answers");
    // The set-up packet is send 1 and the first probe is send 2.
    QTest::addColumn<int>("failedSend"); // counted from 1; 0: none
    QTest::addColumn<int>("lostReply"); // counted from 1; 0: none
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<QByteArray>>("packets");
    const QByteArray setup = QByteArray::fromHex("0a0803");
    const QByteArray probe = QByteArray::fromHex("64");
    const auto connected = int(GatewayLink::ConnectResult::Connected);
    QTest::newRow("answered") << true << 0 << 0 << connected << QList{setup, probe};
    // The first reply is lost, so a second probe goes out and its answer completes the connection.
    QTest::newRow("one probe lost") << true << 0 << 1 << connected << QList{setup, probe, probe};
    // Two probes without an answer end the attempt; there is no third.
    QTest::newRow("nothing answers") << false << 0 << 0 << int(GatewayLink::ConnectResult::NoReply)
                                     << QList{setup, probe, probe};
    // A packet whose sending fails does not reach the responder, so the list of packets stays
    // empty here.
    QTest::newRow("set-up packet not sent")
        << true << 1 << 0 << int(GatewayLink::ConnectResult::SetupFailed) << QList<QByteArray>();
    // A probe that can't be sent is not tried again, unlike one whose reply is lost, and it counts
    // as a failed set-up.
    QTest::newRow("probe not sent")
        << true << 2 << 0 << int(GatewayLink::ConnectResult::SetupFailed) << QList{setup};
}

// Connect is done only when a gateway has answered a probe, sent once the gateway had time to
// apply the set-up; a port where nothing answers is closed again.
void LinkTest::connectProbesTheGateway()
{
    QFETCH(bool, answers);
    QFETCH(int, failedSend);
    QFETCH(int, lostReply);
    QFETCH(int, result);
    QFETCH(QList<QByteArray>, packets);

    // These three are declared before the link, and so destroyed after it, because the callbacks
    // below hold references to them.
    RecordingPauser pauser;
    QList<QByteArray> written;
    QList<std::chrono::nanoseconds> writtenAt;
    GatewayLink link(
        [&](const QString &) {
            auto port = std::make_unique<ScriptedPort>();
            port->failSend(failedSend);
            port->failReceive(lostReply);
            // Notes each packet with the pauser's time, then answers a read-bit packet if the row
            // wants an answer. An empty result means no reply, as for the set-up packet.
            port->setResponder([&](const QByteArray &packet) {
                written << packet;
                writtenAt << pauser.now();
                return answers && packet.front() == char(gateway::CmdReadBit) ? QByteArray("\xff")
                                                                              : QByteArray();
            });
            return port;
        },
        pauser);

    const GatewayLink::ConnectOutcome outcome = link.connect(QStringLiteral("ttyS0"));
    QCOMPARE(int(outcome.result), result);
    QCOMPARE(written, packets);
    // The link must agree with the outcome: after any failure it is not connected.
    QCOMPARE(link.isConnected(), outcome.connected());
    // The lateness of the reply is reported for a successful connection and absent otherwise.
    QCOMPARE(outcome.replyLateness.has_value(), outcome.connected());
    // Checked when a probe was sent at all: on the pauser's clock, at least 50 ms must lie between
    // the set-up packet and the first probe.
    if (written.size() > 1)
        QVERIFY(writtenAt[1] - writtenAt[0] >= std::chrono::milliseconds(50));
}

void LinkTest::openFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("failure");
    QTest::newRow("no such device") << "/dev/ttyDS24B33-none" << int(PortFailure::NotFound);
    // The folder has 18 characters, so 282 more make 300. The last part alone is longer than the
    // 255 that Linux allows in a file name, and the failure expected is still NotFound.
    QTest::newRow("no such device, 300 characters") << QStringLiteral("/dev/serial/by-id/")
            + QString(282, QLatin1Char('x')) << int(PortFailure::NotFound);
}

void LinkTest::openFailures()
{
    QFETCH(QString, name);
    QFETCH(int, failure);
    GatewayLink link(makeSerialPort, m_pauser);
    const auto outcome = link.openPort(name);
    QCOMPARE(outcome.result, GatewayLink::ConnectResult::OpenFailed);
    QCOMPARE(int(outcome.failure), failure);
    // A failed open must leave the link closed, not half open.
    QVERIFY(!link.isConnected());
}

// A USB adapter's stable name under /dev/serial/by-id/ is often longer than 100 characters:
// any name the system can open opens, through a link of any length.
void LinkTest::longPathThroughLinkOpens_data()
{
    // The least length of the whole path, link name included.
    QTest::addColumn<int>("length");
    QTest::newRow("160 characters, a by-id name in a folder") << 160;
    QTest::newRow("300 characters, longer than a file name may be") << 300;
}

void LinkTest::longPathThroughLinkOpens()
{
    QFETCH(int, length);
    PseudoTerminal pty;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString name = QStringLiteral("usb-Silicon_Labs_CP2102N_USB_to_UART_Bridge_Controller_"
                                        "7a3c5e0b9d2f4e61a8c3b5d7e9f10234-if00-port0");
    // Each round of the loop below adds a slash and a name. If 240 characters are missing, the
    // first round adds 201 and the second the remaining 39, a slash and 38 letters.
    QString linkFolder = folder.filePath(QStringLiteral("serial/by-id"));
    // Deeper folders, each name at most 200 characters, until the path has the length.
    for (qsizetype missing = length - (linkFolder.size() + 1 + name.size()); missing > 0;
         missing = length - (linkFolder.size() + 1 + name.size()))
        linkFolder += QLatin1Char('/')
            + QString(std::clamp<qsizetype>(missing - 1, 1, 200), QLatin1Char('d'));
    QVERIFY(QDir().mkpath(linkFolder));
    const QString link = linkFolder + QLatin1Char('/') + name;
    // At least, not exactly: if a single character is missing, the loop has to add a slash and one
    // letter, and the path ends up one longer.
    QVERIFY2(link.size() >= length, qPrintable(QString::number(link.size())));
    // A symbolic link to the terminal's device, much as the system itself makes them under by-id.
    QVERIFY(QFile::link(pty.path(), link));

    GatewayLink gateway(makeSerialPort, m_pauser);
    QCOMPARE(gateway.openPort(link).result, GatewayLink::ConnectResult::Connected);
    QVERIFY(gateway.sendSetupPacket());
    // The bytes arriving at the master show that the long path led to this very terminal.
    QCOMPARE(pty.received(3), QByteArray::fromHex("0a0803"));
}

// A port serves one link at a time. The fixture's own slave descriptor does not count as a holder,
// since the first link opens the port while it is held.
void LinkTest::secondHolderIsRefused()
{
    PseudoTerminal pty;
    GatewayLink first(makeSerialPort, m_pauser);
    GatewayLink second(makeSerialPort, m_pauser);
    QCOMPARE(first.openPort(pty.path()).result, GatewayLink::ConnectResult::Connected);
    const auto outcome = second.openPort(pty.path());
    QCOMPARE(outcome.result, GatewayLink::ConnectResult::OpenFailed);
    QCOMPARE(outcome.failure, PortFailure::Busy);
    // The refusal lasts no longer than the first holder: the same second link then opens the port.
    first.closePort();
    QCOMPARE(second.openPort(pty.path()).result, GatewayLink::ConnectResult::Connected);
}

void LinkTest::receiveGivesUpAfterOneSecond()
{
    PseudoTerminal pty;
    GatewayLink link(makeSerialPort, m_pauser);
    QCOMPARE(link.openPort(pty.path()).result, GatewayLink::ConnectResult::Connected);
    pty.send(QByteArray::fromHex("a1b2"));
    QTest::qWait(50); // both bytes in the queue, so that nothing arrives after the first receive
    QVERIFY(link.receiveReply()); // a reply to forget
    // Makes sure there is a reply to forget; otherwise the last check would hold without proving
    // anything.
    QVERIFY(!link.replyBytes().empty());
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!link.receiveReply());
    // Has a lower bound and no upper one, because a busy machine may take longer than the limit.
    QVERIFY2(timer.elapsed() >= 1000, qPrintable(QString::number(timer.elapsed())));
    // A receive that fails also clears the earlier reply, so old bytes can't be mistaken for a new
    // answer.
    QCOMPARE(int(link.replyBytes().size()), 0);
}

void LinkTest::receiveTakesEverythingWaiting_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<int>("count");
    QTest::newRow("three bytes") << QByteArray::fromHex("a1b2c3") << 3;
    // More bytes are waiting than the link can keep; the receive still succeeds and holds exactly
    // a full buffer.
    QTest::newRow("more than the buffer holds")
        << QByteArray(2000, '\x5A') << GatewayLink::BufferSize;
}

void LinkTest::receiveTakesEverythingWaiting()
{
    QFETCH(QByteArray, sent);
    QFETCH(int, count);
    PseudoTerminal pty;
    GatewayLink link(makeSerialPort, m_pauser);
    QCOMPARE(link.openPort(pty.path()).result, GatewayLink::ConnectResult::Connected);
    pty.send(sent);
    QTest::qWait(50); // let the whole reply reach the driver's queue
    QVERIFY(link.receiveReply());
    QCOMPARE(int(link.replyBytes().size()), count);
    // reply() is the first byte of what came, replyBytes() all of it. For a1 b2 c3 that is a1, and
    // the last of the three is c3.
    QCOMPARE(link.reply(), static_cast<std::uint8_t>(sent.at(0)));
    QCOMPARE(link.replyBytes()[count - 1], static_cast<std::uint8_t>(sent.at(count - 1)));
}

void LinkTest::lineGoneFailsAtOnce()
{
    auto pty = std::make_unique<PseudoTerminal>();
    GatewayLink link(makeSerialPort, m_pauser);
    QCOMPARE(link.openPort(pty->path()).result, GatewayLink::ConnectResult::Connected);
    // After the hang-up, reads and writes on the link's side return at once instead of waiting for
    // data.
    pty->closeMaster();

    QElapsedTimer timer;
    timer.start();
    QVERIFY(!link.receiveReply());
    QVERIFY(!link.sendPacket({gateway::CmdBusReset}));
    // Repeated after the failed send, to show that the link does not fall back to waiting for
    // silence once it has seen an error.
    QVERIFY(!link.receiveReply());
    // Well before the one-second reply limit: the hang-up itself is the answer.
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
}

void LinkTest::awaitReply_data()
{
    QTest::addColumn<int>("replyAfterMs"); // -1: no reply
    QTest::addColumn<bool>("hangUp"); // the far end closes instead of replying
    QTest::addColumn<bool>("received");

    QTest::newRow("a reply on its way") << 30 << false << true;
    // With -1 the far end's thread returns at once, so the line stays open and silent.
    QTest::newRow("no reply") << -1 << false << false;
    // A hang-up ends the wait early, but it counts as no reply.
    QTest::newRow("the line goes") << 30 << true << false;
}

void LinkTest::awaitReply()
{
    QFETCH(int, replyAfterMs);
    QFETCH(bool, hangUp);
    QFETCH(bool, received);

    PseudoTerminal pty;
    GatewayLink link(makeSerialPort, m_pauser);
    QCOMPARE(link.openPort(pty.path()).result, GatewayLink::ConnectResult::Connected);
    std::thread farEnd([&pty, replyAfterMs, hangUp] {
        if (replyAfterMs < 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(replyAfterMs));
        if (hangUp)
            pty.closeMaster();
        else
            (void)pty.sendFromAnyThread(QByteArray::fromHex("5A"));
    });
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(link.awaitReply(), received);
    // Taken before the join, so that it measures awaitReply() and not the end of the thread.
    const qint64 elapsed = timer.elapsed();
    farEnd.join();
    if (received)
        QCOMPARE(link.reply(), std::uint8_t{0x5A});
    // The reply or the hang-up ends the wait when it comes; only silence lasts the full second.
    if (replyAfterMs >= 0)
        QVERIFY2(elapsed >= replyAfterMs && elapsed < 1000, qPrintable(QString::number(elapsed)));
    else
        QVERIFY2(elapsed >= 1000, qPrintable(QString::number(elapsed)));
}

// Neither the last packet nor bytes left in the terminal's queue may carry over when the same link
// opens its port again.
void LinkTest::reconnectStartsClean()
{
    PseudoTerminal pty;
    GatewayLink link(makeSerialPort, m_pauser);
    QCOMPARE(link.openPort(pty.path()).result, GatewayLink::ConnectResult::Connected);
    QVERIFY(link.sendPacket({gateway::CmdWriteByte, 0x55}));
    // Confirms that the link holds a packet, so that finding it empty after the second open means
    // something.
    QCOMPARE(link.packet().size(), std::size_t{2});
    link.closePort();

    // Sent while no link has the port. The fixture's slave descriptor keeps the terminal open, so
    // the byte waits in the input queue.
    pty.send(QByteArray::fromHex("77")); // a stale byte waiting in the queue
    QTest::qWait(20);
    QCOMPARE(link.openPort(pty.path()).result, GatewayLink::ConnectResult::Connected);
    QVERIFY(link.packet().empty());
    // Runs the full reply time, because the queue was emptied on opening and nothing new arrives.
    QVERIFY(!link.receiveReply()); // the stale byte is not taken for a reply
}

// Makes a main() with a QCoreApplication, whose event loop QTest::qWait uses; no display is
// needed.
QTEST_GUILESS_MAIN(LinkTest)
#include "tst_link.moc"
