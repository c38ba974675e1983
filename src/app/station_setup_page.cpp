/*
 * Builds the form of a production set-up and turns its widgets to and from a StationSetup.
 * setSetup() writes a set-up into the widgets and setup() reads it back, so the two must cover the
 * same fields and agree on the combo box indexes. The widgets are the only store: every call of
 * setup() builds a new value from what stands on the form. Spin boxes hold single numbers in
 * range, but fields are not checked against each other here; StationWindow::start() hands the
 * set-up to prepareStationJob(), which can answer with a problem to show.
 */
#include "station_setup_page.h"

#include "dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// An address in the data memory, typed and shown in hexadecimal as the dumps show it.
[[nodiscard]] QSpinBox *addressSpin(QWidget *parent, int maximum = ds24b33::DataMemorySize - 1)
{
    // The base applies to typing as well as to display: 100 typed here makes value() return 256.
    // The prefix is only decoration, and the default maximum is the address of the last data byte.
    auto *spin = new QSpinBox(parent);
    spin->setDisplayIntegerBase(16);
    spin->setPrefix(QStringLiteral("0x"));
    spin->setRange(0, maximum);
    return spin;
}

// Puts several widgets side by side so that they can be the one field of a form row. Adding them
// to the layout makes the box their parent in place of the page, so they live and die with the
// box.
[[nodiscard]] QWidget *row(QWidget *parent, std::initializer_list<QWidget *> widgets)
{
    auto *box = new QWidget(parent);
    auto *layout = new QHBoxLayout(box);
    // Without its own margins the box lines up with the fields that stand alone in their rows.
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    // The stretch takes the spare width, which keeps the widgets together at the left.
    layout->addStretch();
    return box;
}

} // namespace

StationSetupPage::StationSetupPage(Dialogs &dialogs, QWidget *parent)
    : QWidget(parent)
    , imageEdit(new QLineEdit(this))
    , serialCheck(new QCheckBox(tr("&Serial number at"), this))
    , serialAddressSpin(addressSpin(this))
    , serialLengthSpin(new QSpinBox(this))
    , serialEncodingCombo(new QComboBox(this))
    , serialStartEdit(new QLineEdit(this))
    , serialStepEdit(new QLineEdit(this))
    , serialStateEdit(new QLineEdit(this))
    , databaseEdit(new QLineEdit(this))
    , logEdit(new QLineEdit(this))
    , stationEdit(new QLineEdit(this))
    , romCheck(new QCheckBox(tr("&ROM code at"), this))
    , romAtSpin(addressSpin(this))
    , dateCheck(new QCheckBox(tr("&Date at"), this))
    , dateAtSpin(addressSpin(this))
    , crcCheck(new QCheckBox(tr("&CRC-16 at"), this))
    , crcAtSpin(addressSpin(this))
    , crcFromSpin(addressSpin(this))
    , crcToSpin(addressSpin(this))
    , paceCombo(new QComboBox(this))
    , retriesSpin(new QSpinBox(this))
    , portsEdit(new QLineEdit(this))
    , lotEdit(new QLineEdit(this))
    , lotSizeSpin(new QSpinBox(this))
    , soundCheck(new QCheckBox(tr("S&ound: one beep for PASS, two for FAIL"), this))
    , m_dialogs(dialogs)
{
    serialLengthSpin->setRange(1, 8);
    serialLengthSpin->setSuffix(tr(" bytes"));
    // The order of these items is part of the data: setup() casts the index straight to
    // SerialEncoding and setSetup() casts back. An item moved or inserted here without the same
    // change in the enum would select another encoding.
    serialEncodingCombo->addItems({tr("binary, least significant byte first"),
                                   tr("binary, most significant byte first"),
                                   tr("BCD"), tr("decimal digits (ASCII)")});
    // Index 1 has to stay the fast pace, as setup() and setSetup() both use that number.
    paceCombo->addItems({tr("standard"), tr("fast")});
    retriesSpin->setRange(0, 100);
    lotSizeSpin->setRange(0, 10'000'000);
    // The special text stands in for the minimum, so a lot size of 0 reads as "not given";
    // StationWindow::updateCounts() leaves out the lot's progress for 0.
    lotSizeSpin->setSpecialValueText(tr("not given"));
    portsEdit->setPlaceholderText(tr("one or several, apart by commas: /dev/ttyUSB0, /dev/ttyUSB1"));

    auto *browse = new QPushButton(tr("&Browse…"), this);
    connect(browse, &QPushButton::clicked, this, &StationSetupPage::browseImage);
    auto *form = new QFormLayout(this);
    form->addRow(tr("&Image file:"), row(this, {imageEdit, browse}));
    form->addRow(serialCheck, row(this, {serialAddressSpin, serialLengthSpin, serialEncodingCombo}));
    form->addRow(tr("First serial, step:"), row(this, {serialStartEdit, serialStepEdit}));
    form->addRow(tr("Serial &state file:"), serialStateEdit);
    form->addRow(tr("Data&base:"), databaseEdit);
    auto *passwordNote = new QLabel(
        tr("An SQLite file, or postgresql://user@host[:port]/dbname. The password is never "
           "kept in the settings: give it in PGPASSWORD or a password file (~/.pgpass, or the "
           "one PGPASSFILE names)."),
        this);
    passwordNote->setWordWrap(true);
    // A wrapped label asks for the height its text takes at a narrow guess of its width, and the
    // form would give the note that many lines; at a field's width it asks for about the lines
    // it takes there, and it stands at the top of them, under its field.
    passwordNote->setMinimumWidth(passwordNote->fontMetrics().averageCharWidth() * 90);
    passwordNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    form->addRow(QString(), passwordNote);
    form->addRow(tr("Run lo&g (JSON lines):"), logEdit);
    form->addRow(tr("Statio&n name:"), stationEdit);
    form->addRow(romCheck, romAtSpin);
    form->addRow(dateCheck, dateAtSpin);
    form->addRow(crcCheck, row(this, {crcAtSpin, crcFromSpin, crcToSpin}));
    form->addRow(tr("&Pace:"), paceCombo);
    form->addRow(tr("Re&tries:"), retriesSpin);
    form->addRow(tr("&Gateway ports:"), portsEdit);
    form->addRow(tr("&Lot:"), lotEdit);
    form->addRow(tr("Lot si&ze:"), lotSizeSpin);
    form->addRow(soundCheck);
    // The label or check box of a shared row speaks for the row as a whole, so these fields get
    // names that tell them apart for a screen reader.
    crcAtSpin->setAccessibleName(tr("CRC-16 address"));
    crcFromSpin->setAccessibleName(tr("CRC-16 range from"));
    crcToSpin->setAccessibleName(tr("CRC-16 range to"));
    serialAddressSpin->setAccessibleName(tr("Serial number address"));
    serialStartEdit->setAccessibleName(tr("First serial number"));
    serialStepEdit->setAccessibleName(tr("Serial number step"));
    databaseEdit->setPlaceholderText(tr("none: the serial state file, or numbers of this run"));
    stationEdit->setPlaceholderText(tr("the host's name and the port"));
}

// Opens the file dialog in the folder of the image named now: /work/a.bin starts it in /work, and
// a bare a.bin in the current folder. An empty answer leaves the field as it was.
void StationSetupPage::browseImage()
{
    const QString chosen =
        m_dialogs.openFileName(this, {tr("Memory images (*.bin *.hex)"), tr("All files (*)")},
                               QFileInfo(imageEdit->text()).path());
    if (!chosen.isEmpty())
        imageEdit->setText(chosen);
}

// Reads the form into a new StationSetup. Texts are trimmed, and an optional address is set only
// when its box is checked. The operator's name has no field here, so it keeps the value a new
// StationSetup has.
StationSetup StationSetupPage::setup() const
{
    StationSetup setup;
    setup.imageFile = imageEdit->text().trimmed();
    setup.serialOn = serialCheck->isChecked();
    setup.serialAddress = serialAddressSpin->value();
    setup.serialLength = serialLengthSpin->value();
    // Relies on the item order set in the constructor.
    setup.serialEncoding = static_cast<SerialEncoding>(serialEncodingCombo->currentIndex());
    // toULongLong() gives 0 for text that is empty, not a number or too large, so such a first
    // serial becomes 0 without a message.
    setup.serialStart = serialStartEdit->text().trimmed().toULongLong();
    // The step is at least 1: an empty field, bad text and a typed 0 all end as 1, since a step of
    // 0 would repeat the same number.
    setup.serialStep = std::max<quint64>(1, serialStepEdit->text().trimmed().toULongLong());
    setup.serialStateFile = serialStateEdit->text().trimmed();
    setup.database = databaseEdit->text().trimmed();
    setup.logFile = logEdit->text().trimmed();
    setup.station = stationEdit->text().trimmed();
    // An unchecked box leaves the optional unset, whatever address its spin box shows; this is how
    // "off" differs from address 0.
    if (romCheck->isChecked())
        setup.romAt = romAtSpin->value();
    if (dateCheck->isChecked())
        setup.dateAt = dateAtSpin->value();
    // The values go in by position: address, start of the range, end of the range.
    if (crcCheck->isChecked())
        setup.crc16 = Crc16Field{crcAtSpin->value(), crcFromSpin->value(), crcToSpin->value()};
    // Any index but 1, even the -1 of a combo box with no selection, means the standard pace.
    setup.pace = paceCombo->currentIndex() == 1 ? Pace::Fast : Pace::Standard;
    setup.retries = retriesSpin->value();
    // "/dev/ttyUSB0, ,/dev/ttyUSB1" gives two ports: the split drops empty parts, and the test
    // below drops those of blanks only. The order typed is kept and matters, as StationWindow uses
    // a gateway's index to find its port and its tile.
    for (const QString &port : portsEdit->text().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!port.trimmed().isEmpty())
            setup.ports << port.trimmed();
    }
    setup.lot = lotEdit->text().trimmed();
    setup.lotSize = lotSizeSpin->value();
    setup.sound = soundCheck->isChecked();
    return setup;
}

// Writes every field, also those that are off, so nothing of an earlier set-up stays on the form.
// Spin boxes clamp to their ranges: 150 retries would show, and come back from setup(), as 100.
void StationSetupPage::setSetup(const StationSetup &setup)
{
    imageEdit->setText(setup.imageFile);
    serialCheck->setChecked(setup.serialOn);
    serialAddressSpin->setValue(setup.serialAddress);
    serialLengthSpin->setValue(setup.serialLength);
    serialEncodingCombo->setCurrentIndex(static_cast<int>(setup.serialEncoding));
    serialStartEdit->setText(QString::number(setup.serialStart));
    serialStepEdit->setText(QString::number(setup.serialStep));
    serialStateEdit->setText(setup.serialStateFile);
    databaseEdit->setText(setup.database);
    logEdit->setText(setup.logFile);
    stationEdit->setText(setup.station);
    romCheck->setChecked(setup.romAt.has_value());
    // An absent address shows as 0 behind its unchecked box, so an address typed there while the
    // box was off does not survive a pass through setup() and setSetup().
    romAtSpin->setValue(setup.romAt.value_or(0));
    dateCheck->setChecked(setup.dateAt.has_value());
    dateAtSpin->setValue(setup.dateAt.value_or(0));
    crcCheck->setChecked(setup.crc16.has_value());
    crcAtSpin->setValue(setup.crc16 ? setup.crc16->address : 0);
    crcFromSpin->setValue(setup.crc16 ? setup.crc16->from : 0);
    crcToSpin->setValue(setup.crc16 ? setup.crc16->to : 0);
    paceCombo->setCurrentIndex(setup.pace == Pace::Fast ? 1 : 0);
    retriesSpin->setValue(setup.retries);
    // The comma and space are undone by the split and trim in setup().
    portsEdit->setText(setup.ports.join(QStringLiteral(", ")));
    lotEdit->setText(setup.lot);
    lotSizeSpin->setValue(setup.lotSize);
    soundCheck->setChecked(setup.sound);
}
