// The bench engineer's tools beside the window: the checksums against known vectors, the Find box
// and the Differences list. They are parts of their own; the window's use of them is tested with
// the window.
#include "checksum_dialog.h"
#include "checksums.h"
#include "differences_panel.h"
#include "find_dialog.h"
#include "port_combo.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <memory>

// Lets a QVariant carry these types, which findBoxAsks needs to read them back from the signal
// spy. The macro specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(FindQuery)
Q_DECLARE_METATYPE(FindDirection)

namespace {

// QtTest runs each private slot as a test and feeds it the rows of the slot with the same name and
// `_data`, where there is one.
class BenchToolsTest : public QObject {
    Q_OBJECT

private slots:
    // Arrays that contain zero bytes are given an explicit length; without it QByteArray would
    // stop at the first zero.
    void checksumVectors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The same CRC in two spellings: the bytes with the low one first, then the value as a
        // number, so 0x44C2 is expected as "C2 44" and "44C2".
        QTest::addColumn<QString>("crc16Bytes");
        QTest::addColumn<QString>("crc16Value");
        QTest::addColumn<QString>("crc8");
        // Left empty in rows that state no digest; the test then skips the comparison.
        QTest::addColumn<QByteArray>("sha256");
        // The check values of CRC-16/MAXIM-DOW (0x44C2) and CRC-8/MAXIM-DOW (0xA1), and SHA-256's
        // published digest of the same nine characters.
        QTest::newRow("123456789")
            << QByteArray("123456789") << "C2 44"
            << "44C2"
            << "A1"
            << QByteArray("15e2b0d3c33891ebb0f1ef609ec419420c20e320ce94c65fbc8c3312448eb225");
        // The ROM code of the 1-Wire application notes: family 02, serial 00000001B81C, CRC A2.
        QTest::newRow("ROM code bytes 0 to 6")
            << QByteArray("\x02\x1C\xB8\x01\x00\x00\x00", 7) << "7F 84"
            << "847F"
            << "A2" << QByteArray();
        // A blank chip, as a blank tab shows it.
        QTest::newRow("512 blank bytes")
            << QByteArray(512, '\xFF') << "BE 4B"
            << "4BBE"
            << "8D"
            << QByteArray("9f56cda75fefeab90f6fa5d5ddc9601544b121732c5ecccab32e631060453a5d");
        // What the chip sends after a Write Scratchpad of a blank page at 0000: the CRC of the
        // command byte, TA1, TA2 and the 32 data bytes.
        QTest::newRow("Write Scratchpad of a blank page")
            << (QByteArray("\x0F\x00\x00", 3) + QByteArray(32, '\xFF')) << "55 5A"
            << "5A55"
            << "17" << QByteArray();
    }
    void checksumVectors()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, crc16Bytes);
        QFETCH(QString, crc16Value);
        QFETCH(QString, crc8);
        QFETCH(QByteArray, sha256);
        const Checksums checksums = checksumsOf(bytes);
        QCOMPARE(crc16BytesText(checksums), crc16Bytes);
        QCOMPARE(crc16ValueText(checksums), crc16Value);
        QCOMPARE(crc8Text(checksums), crc8);
        if (!sha256.isEmpty())
            QCOMPARE(checksums.sha256Hex, sha256);
    }

    // `shownUpTo` is the part of the name that must stay in view. Only its length is used, as the
    // expected end position.
    void portNamesShowWhatTellsAdaptersApart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shownUpTo");
        // The tail "-if00-port0" is cut, so the end is position 51, just behind the adapter's
        // serial number.
        QTest::newRow("serial by id")
            << "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"
            << "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI";
        // Here only "-port0" goes; the "_D" before it belongs to the name and stays.
        QTest::newRow("no interface number")
            << "/dev/serial/by-id/usb-Prolific_USB-Serial_Controller_D-port0"
            << "/dev/serial/by-id/usb-Prolific_USB-Serial_Controller_D";
        // Nothing to cut: the end is the length of the whole name, 7 here and 4 for COM3.
        QTest::newRow("a short name") << "ttyUSB0"
                                      << "ttyUSB0";
        QTest::newRow("COM3") << "COM3"
                              << "COM3";
    }
    void portNamesShowWhatTellsAdaptersApart()
    {
        QFETCH(QString, name);
        QFETCH(QString, shownUpTo);
        QCOMPARE(portNameTellingEnd(name), shownUpTo.size());
        PortCombo field;
        // Much too narrow for the long names, so the field can show only a part of them.
        field.resize(81, 24);
        field.setPortNames({QStringLiteral("ttyS0"), name});
        field.setEditText(name);
        QCOMPARE(field.lineEdit()->toolTip(), name);
        // A line edit scrolls to keep its cursor visible, so the cursor's place decides which part
        // of a long name is seen.
        QCOMPARE(field.lineEdit()->cursorPosition(), int(shownUpTo.size()));
        // `name` was added second, hence item 1; the full name is in its tooltip in the list as
        // well.
        QCOMPARE(field.itemData(1, Qt::ToolTipRole).toString(), name);
        QCOMPARE(field.currentText(), name); // what connects is the whole name
    }

    void checksumBoxCopies()
    {
        // Nine bytes starting at 0x10 end at 0x10 + 9 - 1 = 0x18, the range the copied text must
        // begin with.
        ChecksumDialog box(QByteArray("123456789"), 0x10, false);
        QCOMPARE(box.findChild<QLineEdit *>(QStringLiteral("crc16Field"))->text(),
                 QStringLiteral("C2 44"));
        QVERIFY(box.findChild<QLineEdit *>(QStringLiteral("crc8Field"))->isReadOnly());
        // Cleared first, so that the text read below can only come from the button.
        QApplication::clipboard()->clear();
        box.findChild<QPushButton *>(QStringLiteral("copyAllButton"))->click();
        const QString copied = QApplication::clipboard()->text();
        // The copied text is printed on failure, since a bare "false" would not show what was
        // wrong with it.
        QVERIFY2(copied.startsWith(QStringLiteral("0010–0018")), qPrintable(copied));
        QVERIFY(copied.contains(QStringLiteral("CRC-16: C2 44 (44C2)")));
        QVERIFY(copied.contains(QStringLiteral("CRC-8: A1")));
        QVERIFY(copied.contains(QStringLiteral(
            "SHA-256: 15e2b0d3c33891ebb0f1ef609ec419420c20e320ce94c65fbc8c3312448eb225")));
    }

    void findBoxAsks()
    {
        FindDialog box;
        box.setQuery({QStringLiteral("Hello"), FindMode::Text});
        QCOMPARE(box.query(), (FindQuery{QStringLiteral("Hello"), FindMode::Text}));
        // Attached after setQuery, so it counts only what the clicks below send.
        QSignalSpy asked(&box, &FindDialog::findRequested);
        box.findChild<QPushButton *>(QStringLiteral("findPreviousButton"))->click();
        // Index 0 is the Hex mode, as the second request shows. Changing the mode must not ask by
        // itself: two clicks, two signals.
        box.findChild<QComboBox *>(QStringLiteral("findMode"))->setCurrentIndex(0);
        box.findChild<QPushButton *>(QStringLiteral("findNextButton"))->click();
        QCOMPARE(asked.size(), 2);
        // Each recorded signal holds the query at index 0 and the direction at index 1.
        QCOMPARE(asked[0][1].value<FindDirection>(), FindDirection::Backward);
        // "Hello" is no hexadecimal text, yet the box passes it on as typed; it does not judge the
        // query.
        QCOMPARE(asked[1][0].value<FindQuery>(),
                 (FindQuery{QStringLiteral("Hello"), FindMode::Hex}));
        QCOMPARE(asked[1][1].value<FindDirection>(), FindDirection::Forward);
    }

    void differencesListChoosesBytes()
    {
        // The two dumps differ in exactly two bytes, one near the start and the very last one,
        // 0x1FF = 511.
        QByteArray mine(512, '\xFF');
        QByteArray chip = mine;
        chip[0x003] = 0x00;
        chip[0x1FF] = 0x5A;
        DifferencesPanel panel;
        panel.setDifferences(DumpDifferences(mine, chip), QStringLiteral("Page 1"),
                             QStringLiteral("Chip"));
        QTreeWidget &list = panel.list();
        QCOMPARE(list.topLevelItemCount(), 2);
        QCOMPARE(list.headerItem()->text(1), QStringLiteral("Page 1"));
        QCOMPARE(list.headerItem()->text(2), QStringLiteral("Chip"));
        // Rows are in address order: column 0 has the address in four digits, then this dump's
        // byte and the other's.
        QCOMPARE(list.topLevelItem(1)->text(0), QStringLiteral("01FF"));
        QCOMPARE(list.topLevelItem(1)->text(1), QStringLiteral("FF"));
        QCOMPARE(list.topLevelItem(1)->text(2), QStringLiteral("5A"));

        QSignalSpy chosen(&panel, &DifferencesPanel::byteChosen);
        // Setting the current item from code raises the same change signal as a click, so it
        // stands in for the user.
        list.setCurrentItem(list.topLevelItem(1)); // the user picks a row
        panel.chooseEntry(0); // F6
        // The current row does not change this time, so the list's own change signal would stay
        // silent; the panel must still send byteChosen, which makes three in all.
        panel.chooseEntry(0); // F6 again with one entry left to go to: told again
        QCOMPARE(chosen.size(), 3);
        QCOMPARE(chosen[0][0].toInt(), 0x1FF);
        QCOMPARE(chosen[1][0].toInt(), 0x003);
        QCOMPARE(panel.currentEntry(), 0);

        // Equal dumps must empty the list and drop the current entry, so that no row of the
        // earlier comparison stays chosen.
        panel.setDifferences(DumpDifferences(mine, mine), QStringLiteral("Page 1"),
                             QStringLiteral("Page 2"));
        QCOMPARE(list.topLevelItemCount(), 0);
        QCOMPARE(panel.currentEntry(), -1);
    }
};

} // namespace

// Outside the unnamed namespace, so that main's list of factories can link to it. The .moc file is
// included below because a class with Q_OBJECT in a source file needs its generated code in that
// same file.
std::unique_ptr<QObject> makeBenchToolsTest()
{
    return std::make_unique<BenchToolsTest>();
}

#include "tst_app_bench.moc"
