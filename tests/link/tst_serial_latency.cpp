// Asking the serial driver for low latency on open: what the request makes of a driver that
// accepts, one that refuses and a device that is no serial line, and the adapter's latency
// timer where the system shows it.
#include "serial_latency.h"

#include <QTest>

#include <cerrno>
#include <map>
#include <optional>

#include <pty.h>
#include <unistd.h>

namespace {

// A serial driver as the tests tell it to answer.
class FakeDriver : public SerialDriver {
public:
    // Hands out the flags even when it returns an error, so the code under test must go by the
    // returned value: 0 for success, otherwise an errno number.
    int readFlags(int &flags) override
    {
        flags = this->flags;
        return readError;
    }
    // Records the attempt even when it is refused, and leaves the flags field as it was.
    int writeFlags(int flags) override
    {
        written = flags;
        return writeError;
    }
    std::optional<QByteArray> readFile(const QString &path) override
    {
        const auto found = files.find(path);
        if (found == files.end())
            return std::nullopt;
        return found->second;
    }

    int flags = 0;
    int readError = 0;
    int writeError = 0;
    // Empty until writeFlags() is called, which tells no write at all from a write of 0.
    std::optional<int> written;
    // Only paths entered here exist; a lookup of any other gives nullopt, like a missing file.
    std::map<QString, QByteArray> files;
};

const QString TimerFile = QStringLiteral("/sys/class/tty/ttyUSB0/device/latency_timer");

} // namespace

// Lets the enum travel through addColumn and QFETCH. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(LowLatencyAnswer)

class SerialLatencyTest : public QObject {
    Q_OBJECT

private slots:
    void lowLatencyRequest_data();
    void lowLatencyRequest();
    void latencyTimer_data();
    void latencyTimer();
    void pseudoTerminalIsNoSerialDevice();
};

void SerialLatencyTest::lowLatencyRequest_data()
{
    QTest::addColumn<int>("readError");
    QTest::addColumn<int>("flagsBefore");
    QTest::addColumn<int>("writeError");
    QTest::addColumn<LowLatencyAnswer>("answer");
    // Whether a write is attempted, not whether it succeeds: a refused change still counts as one.
    QTest::addColumn<bool>("writes");

    const int otherFlags = 0x0210; // flags of the driver's own that must survive the request
    QTest::newRow("driver accepts") << 0 << otherFlags << 0 << LowLatencyAnswer::Granted << true;
    // With the flag already set there is nothing to change, so the request is granted without a
    // write.
    QTest::newRow("already low latency")
        << 0 << (otherFlags | lowLatencyFlag()) << 0 << LowLatencyAnswer::Granted << false;
    QTest::newRow("driver refuses the change")
        << 0 << otherFlags << EPERM << LowLatencyAnswer::Refused << true;
    QTest::newRow("driver does not know the change")
        << 0 << otherFlags << EINVAL << LowLatencyAnswer::Refused << true;
    QTest::newRow("not a serial device")
        << ENOTTY << 0 << 0 << LowLatencyAnswer::NotSerial << false;
    // The same EINVAL means Refused when it comes from the write and NotSerial when it comes from
    // the read: the step that failed decides, not the number alone.
    QTest::newRow("no serial flags") << EINVAL << 0 << 0 << LowLatencyAnswer::NotSerial << false;
}

void SerialLatencyTest::lowLatencyRequest()
{
    QFETCH(int, readError);
    QFETCH(int, flagsBefore);
    QFETCH(int, writeError);
    QFETCH(LowLatencyAnswer, answer);
    QFETCH(bool, writes);

    FakeDriver driver;
    driver.readError = readError;
    driver.flags = flagsBefore;
    driver.writeError = writeError;
    const AdapterLatency latency = requestLowLatency(driver, QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(latency.lowLatency, answer);
    QCOMPARE(driver.written.has_value(), writes);
    // The check above has returned if nothing was written, so the optional holds a value here.
    // Comparing the whole number shows that the other flags survive and only the low latency flag
    // is added.
    if (writes)
        QCOMPARE(*driver.written, flagsBefore | lowLatencyFlag());
}

void SerialLatencyTest::latencyTimer_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<std::optional<QByteArray>>("contents");
    QTest::addColumn<std::optional<int>>("timerMs");

    // The file's text ends in a newline, which must not spoil the number.
    QTest::newRow("the common default")
        << QStringLiteral("/dev/ttyUSB0") << std::optional<QByteArray>("16\n") << std::optional(16);
    // The short name must lead to the same timer file as the full device path.
    QTest::newRow("set to 1 ms, by its short name")
        << QStringLiteral("ttyUSB0") << std::optional<QByteArray>("1\n") << std::optional(1);
    // An empty optional means the file does not exist, unlike the next row, where it exists but
    // holds no number. Both must end without a value.
    QTest::newRow("an adapter without a timer")
        << QStringLiteral("/dev/ttyUSB0") << std::optional<QByteArray>() << std::optional<int>();
    QTest::newRow("unreadable contents")
        << QStringLiteral("/dev/ttyUSB0") << std::optional<QByteArray>("x") << std::optional<int>();
    // 300 reads well as a number, so it is its size that must make the result empty.
    QTest::newRow("out of range") << QStringLiteral("/dev/ttyUSB0")
                                  << std::optional<QByteArray>("300") << std::optional<int>();
}

void SerialLatencyTest::latencyTimer()
{
    QFETCH(QString, device);
    QFETCH(std::optional<QByteArray>, contents);
    QFETCH(std::optional<int>, timerMs);

    FakeDriver driver;
    driver.readError = EPERM; // the timer is read whatever the driver said to the flags
    // Without contents the file is left out of the map, and readFile() then reports it missing.
    if (contents)
        driver.files[TimerFile] = *contents;
    const AdapterLatency latency = requestLowLatency(driver, device);
    QCOMPARE(latency.latencyTimerMs, timerMs);
    // The file is named only together with a usable value: for "x" it exists and was read, yet the
    // name stays empty.
    QCOMPARE(latency.latencyTimerFile, timerMs ? TimerFile : QString());
}

// Runs the real system driver instead of the fake one. A pseudo-terminal is a terminal without
// serial hardware, so asking for its serial flags fails.
void SerialLatencyTest::pseudoTerminalIsNoSerialDevice()
{
    int master = -1;
    int slave = -1;
    char name[256] = {};
    QCOMPARE(openpty(&master, &slave, name, nullptr, nullptr), 0);
    // The request needs the slave still open, so it comes before the two closes.
    const AdapterLatency latency =
        requestLowLatency(*systemSerialDriver(slave), QString::fromLocal8Bit(name));
    ::close(slave);
    ::close(master);
    // Checked only after both descriptors are closed, because a failing QCOMPARE returns from the
    // slot at once and would leave them open.
    QCOMPARE(latency.lowLatency, LowLatencyAnswer::NotSerial);
    QCOMPARE(latency.latencyTimerMs, std::optional<int>());
}

QTEST_GUILESS_MAIN(SerialLatencyTest)
#include "tst_serial_latency.moc"
