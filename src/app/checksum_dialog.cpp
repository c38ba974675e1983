/*
 * Computes the checksums of the bytes it is given once, when it is built, and shows them in
 * read-only fields. The constructor sums first, then words the range, then makes the fields from
 * the sums. Copy All puts together its text from the same stored sums and range line, so what is
 * copied agrees with what is shown.
 */
#include "checksum_dialog.h"

#include "hex_text.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes a field that cannot be edited but still lets its text be selected. All the fields get the
// same least width, that of 66 digits in the fixed font, which holds the 64 hexadecimal digits of
// a SHA-256 with a little to spare.
QLineEdit *valueField(const QString &text, QWidget *parent)
{
    auto *field = new QLineEdit(text, parent);
    field->setReadOnly(true);
    field->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QString(66, u'0')));
    return field;
}

} // namespace

ChecksumDialog::ChecksumDialog(const QByteArray &bytes, int first, bool wholeDump, QWidget *parent)
    : QDialog(parent)
    , m_checksums(checksumsOf(bytes))
{
    setWindowTitle(tr("Checksum"));
    setObjectName(QStringLiteral("checksumDialog"));
    // The last address is inclusive, hence the minus one: 4 bytes from address 16 run from 16 to
    // 19. This needs at least one byte, as a count of 0 would put the end before the start.
    const int count = static_cast<int>(bytes.size());
    const QString range =
        QStringLiteral("%1–%2").arg(hexAddressText(first), hexAddressText(first + count - 1));
    // Kept as a member because reportText() repeats it as its first line.
    m_rangeText = wholeDump ? tr("%1, the whole dump (length %2)").arg(range).arg(count)
                            : tr("%1, the selection (length %2)").arg(range).arg(count);

    auto *form = new QFormLayout;
    form->addRow(tr("Bytes:"), new QLabel(m_rangeText, this));
    auto *crc16 = valueField(crc16BytesText(m_checksums), this);
    crc16->setObjectName(QStringLiteral("crc16Field"));
    form->addRow(tr("CRC-16 (1-Wire):"), crc16);
    auto *crc16Note = new QLabel(tr("The CRC inverted, low byte first: the two bytes the chip "
                                    "sends after a Write Scratchpad, and those ds24b33-cli "
                                    "--crc16-at writes. As a number: %1.")
                                     .arg(crc16ValueText(m_checksums)),
                                 this);
    crc16Note->setWordWrap(true);
    // The empty label puts the note in the field column, right under the CRC-16 it explains.
    form->addRow(QString(), crc16Note);
    auto *crc8 = valueField(crc8Text(m_checksums), this);
    crc8->setObjectName(QStringLiteral("crc8Field"));
    form->addRow(tr("CRC-8 (1-Wire):"), crc8);
    auto *sha256 = valueField(QString::fromLatin1(m_checksums.sha256Hex), this);
    sha256->setObjectName(QStringLiteral("sha256Field"));
    form->addRow(tr("SHA-256:"), sha256);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A button with the action role does not close the box, so the user can copy and go on
    // reading. Close has the reject role and ends the box through rejected.
    QPushButton *copy = buttons->addButton(tr("Copy All"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("copyAllButton"));
    connect(copy, &QPushButton::clicked, this, &ChecksumDialog::copyAll);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QString ChecksumDialog::reportText() const
{
    return QStringList{
        m_rangeText,
        QStringLiteral("CRC-16: %1 (%2)")
            .arg(crc16BytesText(m_checksums), crc16ValueText(m_checksums)),
        QStringLiteral("CRC-8: %1").arg(crc8Text(m_checksums)),
        QStringLiteral("SHA-256: %1").arg(QString::fromLatin1(m_checksums.sha256Hex))}
        .join(u'\n');
}

void ChecksumDialog::copyAll()
{
    QApplication::clipboard()->setText(reportText());
}
