/*
 * Checks what the connection diagnosis says about good and faulty ports. Most cases start a
 * simulator process with options that bring about one fault, then either call diagnoseConnection
 * directly and compare its verdicts as a string of letters, or run the command line tool's doctor
 * command and compare its output and exit code. One case uses the built-in demo port instead and
 * needs no process. The simulator must be running before its terminal's path can be used, so each
 * test starts it first and only then fills in the port.
 */
#include "connection_diagnosis.h"
#include "demo_bench.h"
#include "pauser.h"
#include "port_factory.h"
#include "simulator_process.h"

#include <QProcess>
#include <QTest>

namespace {

// The verdicts of the checks in their order, one letter each: P passed, W warning, F failed,
// - not run.
[[nodiscard]] QString verdictLetters(const ConnectionDiagnosis &diagnosis)
{
    QString letters;
    for (const CheckOutcome &outcome : diagnosis.outcomes) {
        // There is no default branch, so a compiler can warn when a new verdict has no letter
        // here. Such a verdict would add nothing and shift the letters after it.
        switch (outcome.verdict) {
        case CheckVerdict::Passed:
            letters += QLatin1Char('P');
            break;
        case CheckVerdict::Warning:
            letters += QLatin1Char('W');
            break;
        case CheckVerdict::Failed:
            letters += QLatin1Char('F');
            break;
        case CheckVerdict::NotRun:
            letters += QLatin1Char('-');
            break;
        }
    }
    return letters;
}

[[nodiscard]] QString hexRom(const RomCode &rom)
{
    // Sixteen lower-case digits without spaces, the form handed to the simulator's --rom option.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(rom.data()), 8).toHex());
}

} // namespace

class DiagnosisTest : public QObject {
    Q_OBJECT

private slots:
    void verdicts_data();
    void verdicts();
    void builtInPort();
    void doctorCommand_data();
    void doctorCommand();
};

void DiagnosisTest::verdicts_data()
{
    QTest::addColumn<QStringList>("simulator");
    QTest::addColumn<QString>("port"); // empty: the simulator's terminal
    QTest::addColumn<bool>("held"); // another process holds the terminal open
    // Eight letters, one for each check named below. The fourth is - in every row: the adapter
    // check does not run on the simulator's terminal.
    QTest::addColumn<QString>("verdicts");
    QTest::addColumn<bool>("canProgram");
    //                                                                 port,access,holders,adapter,
    //                                                                 latency,echo,gateway,bus
    QTest::newRow("two chips") << QStringList{} << QString() << false << "PPP-PPPP" << true;
    // Without a reply in time only the gateway check fails. Latency, echo and bus depend on an
    // answer and stay unrun.
    QTest::newRow("silent port") << QStringList{"--reply-delay", "5000"} << QString() << false
                                 << "PPP---F-" << false;
    // The port gives back what was sent, so the echo check fails and the gateway and the bus are
    // not asked.
    QTest::newRow("loopback") << QStringList{"--loopback"} << QString() << false << "PPP--F--"
                              << false;
    QTest::newRow("empty bus") << QStringList{"--empty-bus"} << QString() << false << "PPP-PPPF"
                               << false;
    // A device with a bad CRC is only a warning while good chips are present, and programming
    // stays possible. Alone on the bus, as in the next row, it is a failure.
    QTest::newRow("bad CRC beside chips")
        << QStringList{"--bad-crc-device"} << QString() << false << "PPP-PPPW" << true;
    QTest::newRow("only a bad CRC") << QStringList{"--devices", "0", "--bad-crc-device"}
                                    << QString() << false << "PPP-PPPF" << false;
    // The code is built by romWithCrc, so the row turns on the family 0x2D and not on a CRC error.
    QTest::newRow("another family")
        << QStringList{"--rom", hexRom(romWithCrc(0x2D, 7))} << QString() << false << "PPP-PPPF"
        << false;
    QTest::newRow("a chip beside another family")
        << QStringList{"--devices", "2", "--rom", hexRom(romWithCrc(0x2D, 7))} << QString()
        << false << "PPP-PPPW" << true;
    // Slow replies give a warning on latency, which does not stop the later checks or rule out
    // programming.
    QTest::newRow("late replies") << QStringList{"--usb-latency", "16"} << QString() << false
                                  << "PPP-WPPP" << true;
    QTest::newRow("held by another process")
        << QStringList{} << QString() << true << "PPF-----" << false;
    QTest::newRow("no such port") << QStringList{} << QStringLiteral("/dev/ttyNoSuchAdapter")
                                  << false << "F-------" << false;
}

void DiagnosisTest::verdicts()
{
    QFETCH(QStringList, simulator);
    QFETCH(QString, port);
    QFETCH(bool, held);
    QFETCH(QString, verdicts);
    QFETCH(bool, canProgram);
    SimProcess sim;
    QVERIFY(sim.start(simulator));
    // The simulator runs in the row with a missing port too, but there its path is not used.
    if (port.isEmpty())
        port = sim.path();
    QProcess holder;
    if (held) {
        // The sleep process gets the terminal as its standard input and so keeps it open without
        // reading from it.
        holder.setStandardInputFile(port);
        holder.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        // Once the process has started, its input is open; diagnosing earlier could find no
        // holder.
        QVERIFY(holder.waitForStarted());
    }
    PreciseSleepPauser pauser;
    const ConnectionDiagnosis diagnosis =
        diagnoseConnection(port, {QStringLiteral("DEMO")}, systemPortFactory({}), pauser);
    QCOMPARE(verdictLetters(diagnosis), verdicts);
    QCOMPARE(diagnosis.canProgram(), canProgram);
    if (held) {
        // Exactly one holder, known by its process id and command. If a comparison fails, the
        // function returns before kill(), and the destructor of holder ends the process.
        QCOMPARE(diagnosis.port.holders.size(), 1);
        QCOMPARE(diagnosis.port.holders.constFirst().pid, holder.processId());
        QCOMPARE(diagnosis.port.holders.constFirst().command, QStringLiteral("sleep"));
        holder.kill();
        holder.waitForFinished();
    }
    if (port == sim.path())
        QVERIFY(diagnosis.port.pseudoTerminal);
}

// DEMO has no device node: its system checks pass, and its simulated gateway is asked as any.
void DiagnosisTest::builtInPort()
{
    DemoBench demo;
    PreciseSleepPauser pauser;
    // Asked for as "demo" though the port is called DEMO: the case of the letters must not matter.
    const ConnectionDiagnosis diagnosis = diagnoseConnection(
        QStringLiteral("demo"), {QStringLiteral("DEMO")}, systemPortFactory({demo.namedPort()}),
        pauser);
    QCOMPARE(verdictLetters(diagnosis), QStringLiteral("PPP-PPPP"));
    QCOMPARE(diagnosis.bus.chips().size(), std::size_t{2});
}

void DiagnosisTest::doctorCommand_data()
{
    QTest::addColumn<QStringList>("simulator");
    QTest::addColumn<QStringList>("arguments"); // SIM stands for the simulator's terminal
    // 0 when the port can program a chip, 2 when a check failed, 1 when the command itself was
    // wrong, such as two ports named.
    QTest::addColumn<int>("exitCode");
    // Part of the output, not the whole of it; SIM is replaced here as well.
    QTest::addColumn<QString>("says");
    QTest::newRow("a good port") << QStringList{} << QStringList{"doctor", "SIM"} << 0
                                 << "SIM can program a chip";
    QTest::newRow("the port given with -p") << QStringList{} << QStringList{"-p", "SIM", "doctor"}
                                            << 0 << "[ ok ] bus: 2 DS24B33 chips";
    QTest::newRow("loopback, with its fix")
        << QStringList{"--loopback"} << QStringList{"doctor", "SIM"} << 2
        << "fix: connect the gateway";
    QTest::newRow("empty bus, with its fix")
        << QStringList{"--empty-bus"} << QStringList{"doctor", "SIM"} << 2
        << "fix: put a chip on the probe";
    QTest::newRow("a missing port") << QStringList{} << QStringList{"doctor", "/dev/ttyNoSuch"}
                                    << 2 << "[FAIL] port: /dev/ttyNoSuch does not exist";
    QTest::newRow("two ports named") << QStringList{} << QStringList{"-p", "SIM", "doctor", "SIM"}
                                     << 1 << "doctor takes one port";
}

// The tool words each check on a line of its own, the fix below a failure, and exits 0 only
// when the port could program a chip.
void DiagnosisTest::doctorCommand()
{
    QFETCH(QStringList, simulator);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    SimProcess sim;
    QVERIFY(sim.start(simulator));
    // Replaces the letters SIM anywhere in an argument, so no other argument of a row may contain
    // them.
    arguments.replaceInStrings(QStringLiteral("SIM"), sim.path());
    says.replace(QStringLiteral("SIM"), sim.path());
    QProcess cli;
    cli.start(QStringLiteral(CLI_PATH), arguments);
    // Also false when the tool could not be started, so a wrong path fails here.
    QVERIFY(cli.waitForFinished(30'000));
    // Both streams are joined, so a row need not say whether its words are a result or an error
    // message.
    const QString output = QString::fromUtf8(cli.readAllStandardOutput() + cli.readAllStandardError());
    // Compared before the exit code, so that a failure prints what the tool said.
    QVERIFY2(output.contains(says), qPrintable(output));
    QCOMPARE(cli.exitCode(), exitCode);
}

QTEST_GUILESS_MAIN(DiagnosisTest)
#include "tst_diagnosis.moc"
