/*
 * Turns the steps of one gateway's work into the words on its tile. A chip's usual path is
 * showChip(), showPage() as its pages are written, showVerdict() and then showWaiting().
 * m_verdictShown ties these together: while it is set, showWaiting() changes nothing, and only
 * showChip() clears it. The labels themselves are the record of what is shown, and the text
 * getters read them back. Accessible names are built from the same texts, so a method that changes
 * a label has to end with updateAccessibleTexts().
 */
#include "station_tile.h"

#include "hex_text.h"

#include <QLabel>
#include <QVBoxLayout>

StationTile::StationTile(const QString &port, QWidget *parent)
    : QFrame(parent)
    , m_port(port)
    , m_portLabel(new QLabel(port, this))
    , m_verdict(new QLabel(this))
    , m_rom(new QLabel(this))
    , m_serial(new QLabel(this))
    , m_status(new QLabel(this))
{
    setFrameShape(QFrame::Box);
    // Lets the tile take the keyboard focus, which StationWindow::start() gives to the first one.
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    QFont big = m_verdict->font();
    // Letters of about 2 cm on a line-side monitor: readable from two metres.
    big.setPixelSize(96);
    big.setBold(true);
    m_verdict->setFont(big);
    m_verdict->setAlignment(Qt::AlignCenter);
    m_verdict->setAutoFillBackground(true);
    QFont line = m_rom->font();
    line.setPointSizeF(line.pointSizeF() * 1.6);
    for (QLabel *label : {m_portLabel, m_rom, m_serial, m_status})
        label->setFont(line);
    m_status->setWordWrap(true);
    for (QLabel *label : {m_portLabel, m_verdict, m_rom, m_serial, m_status}) {
        // Keyboard selection also lets the focus reach each label by itself.
        label->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        layout->addWidget(label);
    }
    layout->addStretch();
    setVerdictLook(QString(), QString());
    // m_verdictShown is still false here, so this does write the first status.
    showWaiting();
}

// An empty word means no verdict and is stored as one space, which verdictText() trims away again.
// An empty colour removes the style sheet, so the label returns to the normal look.
void StationTile::setVerdictLook(const QString &word, const QString &colour)
{
    m_verdict->setText(word.isEmpty() ? QStringLiteral(" ") : word);
    m_verdict->setStyleSheet(colour.isEmpty()
                                 ? QString()
                                 : QStringLiteral("QLabel { background: %1; color: white; }")
                                       .arg(colour));
}

void StationTile::showConnectFailed(const QString &reason)
{
    m_verdictShown = true; // nothing more comes from this gateway
    setVerdictLook(QString(), QString());
    m_status->setText(reason);
    updateAccessibleTexts();
}

void StationTile::showWaiting()
{
    // The last verdict and its words stay until the next chip comes: the operator may look up
    // only after lifting it.
    if (m_verdictShown)
        return;
    m_status->setText(tr("waiting for a chip"));
    updateAccessibleTexts();
}

void StationTile::showChip(const RomCode &rom)
{
    // From here on showWaiting() may write again. The old verdict and serial go at once, so they
    // cannot be taken for those of the new chip.
    m_verdictShown = false;
    setVerdictLook(QString(), QString());
    m_rom->setText(tr("ROM %1").arg(romLabel(rom)));
    m_serial->clear();
    m_status->setText(tr("programming"));
    updateAccessibleTexts();
}

// Pages count from 0 in the code and from 1 on the tile: page 0 shows as "page 1".
void StationTile::showPage(int page)
{
    m_status->setText(tr("programming page %1 of %2").arg(page + 1).arg(ds24b33::PageCount));
    updateAccessibleTexts();
}

// Shows the end of one chip's work. The reason is used for a failure only; after a pass the status
// asks for the chip to be lifted.
void StationTile::showVerdict(const StationVerdict &verdict, const QString &reason)
{
    m_verdictShown = true;
    // PASS only for the engine's success: the chip was read back, by agreeing reads, as meant.
    if (verdict.passed)
        setVerdictLook(tr("PASS"), QStringLiteral("#1b7a1b"));
    else
        setVerdictLook(tr("FAIL"), QStringLiteral("#b01010"));
    m_rom->setText(tr("ROM %1").arg(romLabel(verdict.rom)));
    // A failed chip's number matters most: it may be in the chip, and stays reserved for it;
    // one that never reached it went back to the run, for the next chip.
    const ChipWriteOutcome &outcome = verdict.outcome;
    // This test comes first because the branches below dereference serial(). A number is hidden as
    // well when the write never ran.
    if (!verdict.serial() || !outcome.ran)
        m_serial->clear();
    else if (verdict.passed)
        m_serial->setText(tr("serial %1").arg(*verdict.serial()));
    else if (outcome.serialKept)
        m_serial->setText(tr("serial %1 (kept for this chip)").arg(*verdict.serial()));
    else
        m_serial->setText(tr("serial %1 (given back)").arg(*verdict.serial()));
    m_status->setText(verdict.passed ? tr("lift the chip; waiting for the next one") : reason);
    updateAccessibleTexts();
}

// Changes the status line alone, so an earlier verdict, ROM code and serial stay. If that verdict
// still stands, a following showWaiting() leaves this message too; otherwise it replaces it.
void StationTile::showDamagedPart(const RomCode &rom)
{
    m_status->setText(
        tr("a part read as %1 fails its CRC check (a bad contact or a damaged part): "
           "put it on again")
            .arg(romLabel(rom)));
    updateAccessibleTexts();
}

void StationTile::showEnded(const QString &why)
{
    m_status->setText(why);
    updateAccessibleTexts();
}

void StationTile::showDatabaseWaiting(const QString &database)
{
    // One text is kept, so each call needs its showDatabaseBack() before the next; a second call
    // in a row would save the waiting message itself.
    m_beforeWaiting = m_status->text();
    m_status->setText(tr("waiting for the database %1").arg(database));
    updateAccessibleTexts();
}

void StationTile::showDatabaseBack()
{
    // Puts back the saved text even if the status changed in between.
    m_status->setText(m_beforeWaiting);
    updateAccessibleTexts();
}

QString StationTile::verdictText() const
{
    return m_verdict->text().trimmed();
}

QString StationTile::romText() const
{
    return m_rom->text();
}

QString StationTile::serialText() const
{
    return m_serial->text();
}

QString StationTile::statusText() const
{
    return m_status->text();
}

// Empty parts are left out: a passed chip gives "/dev/ttyUSB0 · PASS · serial 42", a new tile just
// its port.
QString StationTile::summaryText() const
{
    QStringList parts{m_port};
    if (!verdictText().isEmpty())
        parts << verdictText();
    if (!serialText().isEmpty())
        parts << serialText();
    return parts.join(QStringLiteral(" · "));
}

void StationTile::updateAccessibleTexts()
{
    m_verdict->setAccessibleName(tr("Verdict on %1: %2")
                                     .arg(m_port, verdictText().isEmpty() ? tr("none yet")
                                                                          : verdictText()));
    m_rom->setAccessibleName(tr("ROM code on %1").arg(m_port));
    m_serial->setAccessibleName(tr("Serial number on %1").arg(m_port));
    m_status->setAccessibleName(tr("State of %1").arg(m_port));
    setAccessibleName(summaryText());
}
