/*
 * Shows the bytes at the caret as numbers of several types in both byte orders and turns typed
 * values back into bytes. showBytes() stores the address and bytes and fills the cells; an edit
 * goes through onItemChanged(), which emits either the new bytes or a refusal. The memory itself
 * is not written here: the receiver of bytesEdited does that. Whenever the cells or the current
 * cell change, the range of bytes they stand for is worked out again and told if it differs.
 */
#include "data_inspector.h"

#include "cp1251.h"
#include "dump_glyph.h"
#include "dump_text.h"
#include "hex_text.h"
#include "layout_values.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// One line of the table. The label is also the name used when an edit is reported, and the size in
// bytes decides whether the row has a value near the end of the memory.
struct InspectorRow {
    const char *label;
    // Raw marks the binary row and String the character row; both are shown and read by code of
    // their own, apart from the numbers.
    FieldKind kind;
    int size;
};

// Binary and the character are of one byte, and have no byte order: their second column
// stays empty.
constexpr InspectorRow Rows[] = {
    {"u8", FieldKind::Unsigned, 1},   {"s8", FieldKind::Signed, 1},
    {"u16", FieldKind::Unsigned, 2},  {"s16", FieldKind::Signed, 2},
    {"u32", FieldKind::Unsigned, 4},  {"s32", FieldKind::Signed, 4},
    {"u64", FieldKind::Unsigned, 8},  {"f32", FieldKind::Float, 4},
    {"f64", FieldKind::Float, 8},     {"binary", FieldKind::Raw, 1},
    {"CP1251", FieldKind::String, 1},
};
constexpr int RowCount = static_cast<int>(std::size(Rows));

// The row's type as a one-field layout, so that reading and writing it are the layout's own.
[[nodiscard]] Layout rowLayout(int row, bool bigEndian)
{
    LayoutField field;
    field.name = QString::fromLatin1(Rows[row].label);
    // The binary row is encoded as an unsigned number of one byte; only its text differs from that
    // of u8.
    field.kind = Rows[row].kind == FieldKind::Raw ? FieldKind::Unsigned : Rows[row].kind;
    field.elementSize = Rows[row].size;
    field.bigEndian = bigEndian;
    field.encoding = TextEncoding::Cp1251;
    field.typeName = field.name;
    Layout layout;
    layout.fields.append(field);
    return layout;
}

[[nodiscard]] QString valueText(int row, bool bigEndian, const QByteArray &bytes)
{
    const InspectorRow &r = Rows[row];
    // A type that needs more bytes than are left has no text: with 3 bytes left, u16 is shown and
    // u32 is blank. An empty text is also what makes a cell read-only in showBytes().
    if (bytes.size() < r.size || (bigEndian && r.size == 1))
        return {};
    // Padded to eight digits, so 5 reads 00000101. No prefix is shown; onItemChanged() adds it
    // when the text is read back.
    if (r.kind == FieldKind::Raw)
        return QStringLiteral("%1").arg(static_cast<std::uint8_t>(bytes[0]), 8, 2, QChar(u'0'));
    if (r.kind == FieldKind::String) // as the dump shows it: a control code as the placeholder
        return QString(dumpGlyph(displayChar(static_cast<std::uint8_t>(bytes[0]))));
    // Bytes 34 12 in the u16 row give 4660 in the little-endian column and 13330 in the big-endian
    // one. The layout stays in a local, as the field is a reference into it.
    const Layout layout = rowLayout(row, bigEndian);
    const LayoutField &field = layout.fields[0];
    return fieldValueText(layout, field, decodeField(layout, field, bytes.left(r.size)));
}

} // namespace

DataInspector::DataInspector(QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_table(new QTableWidget(RowCount, 2, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_table);
    // The mnemonic in the title's text moves the focus to the table through this link.
    m_title->setBuddy(m_table);
    m_table->setObjectName(QStringLiteral("dataInspector"));
    // One line a type, wide enough for the longest number of each column
    // (-1.7976931348623157e+308), so that nothing is cut or wrapped and the columns stand still as
    // the caret moves.
    m_table->setWordWrap(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Measured in the table's own font with a margin added; the minimum width below uses it twice,
    // so that both columns fit beside the row labels and the scroll bar.
    const int valueWidth =
        m_table->fontMetrics().horizontalAdvance(QStringLiteral("-1.7976931348623157e+308")) + 16;
    for (int column = 0; column < 2; ++column)
        m_table->setColumnWidth(column, valueWidth);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    QStringList labels;
    for (const InspectorRow &row : Rows)
        labels << QString::fromLatin1(row.label);
    m_table->setVerticalHeaderLabels(labels);
    m_table->setMinimumWidth(m_table->verticalHeader()->sizeHint().width() + 2 * valueWidth
                             + m_table->verticalScrollBar()->sizeHint().width()
                             + 2 * m_table->frameWidth());
    // Every cell needs an item before the first showBytes(), which uses the items without checking
    // for null.
    for (int row = 0; row < RowCount; ++row) {
        for (int column = 0; column < 2; ++column)
            m_table->setItem(row, column, new QTableWidgetItem);
    }
    connect(m_table, &QTableWidget::itemChanged, this, &DataInspector::onItemChanged);
    connect(m_table, &QTableWidget::currentCellChanged, this, &DataInspector::tellCoveredBytes);
    retranslate();
    showBytes(0, {});
}

int DataInspector::rowCount()
{
    return RowCount;
}

// The row is not checked and has to be from 0 to rowCount() - 1.
QString DataInspector::rowType(int row)
{
    return QString::fromLatin1(Rows[row].label);
}

void DataInspector::retranslate()
{
    m_table->setHorizontalHeaderLabels({tr("Little-endian"), tr("Big-endian")});
    m_table->setAccessibleName(tr("Data inspector"));
    m_table->setToolTip(tr("The bytes at the caret as numbers, both byte orders; type a value to "
                           "write it."));
    // The title holds the address as well as translated words, so showBytes() calls this method on
    // every move and not only a change of language does.
    m_title->setText(tr("&Inspector at %1:").arg(hexAddressText(m_address)));
}

void DataInspector::showBytes(int address, const QByteArray &bytes)
{
    m_address = address;
    m_bytes = bytes;
    // Setting an item's text emits itemChanged just as typing does; the flag keeps onItemChanged()
    // from taking the filling for an edit.
    m_filling = true;
    for (int row = 0; row < RowCount; ++row) {
        for (int column = 0; column < 2; ++column) {
            QTableWidgetItem *item = m_table->item(row, column);
            const QString text = valueText(row, column == 1, bytes);
            item->setText(text);
            item->setToolTip(text);
            // An empty cell can be neither selected nor edited, so no value can be typed for a
            // type that would run past the bytes given.
            item->setFlags(text.isEmpty()
                               ? Qt::ItemIsEnabled
                               : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        }
    }
    m_filling = false;
    retranslate();
    // Comes after the filling, because the covered range is worked out from the texts in the
    // cells.
    tellCoveredBytes();
}

ByteRange DataInspector::coveredBytes() const
{
    const QTableWidgetItem *current = m_table->currentItem();
    // A current cell with a value stands for the bytes of its own type: f32 at address 16 covers
    // 16 to 19.
    if (current && !current->text().isEmpty())
        return {m_address, Rows[current->row()].size};
    // Otherwise the range is that of the widest type with a value: 8 bytes where enough are left,
    // 2 where only 3 are, and 0 with no bytes. The first column is enough to look at, as it is the
    // one that one-byte types fill too.
    int widest = 0;
    for (int row = 0; row < RowCount; ++row) {
        if (!m_table->item(row, 0)->text().isEmpty())
            widest = std::max(widest, Rows[row].size);
    }
    return {m_address, widest};
}

void DataInspector::tellCoveredBytes()
{
    const ByteRange covered = coveredBytes();
    // Moving between cells of the same size, such as u32 and f32, changes nothing, so the signal
    // is not repeated.
    if (covered == m_covered)
        return;
    m_covered = covered;
    emit coveredBytesChanged(covered);
}

void DataInspector::onItemChanged(QTableWidgetItem *item)
{
    if (m_filling)
        return;
    const int row = item->row();
    const bool bigEndian = item->column() == 1;
    const QString text = item->text().trimmed();
    const InspectorRow &r = Rows[row];
    QString what = QString::fromLatin1(r.label);
    // Names the type and byte order for the receiver, such as u16 BE; one-byte types have no order
    // to name.
    if (r.size > 1)
        what += bigEndian ? QStringLiteral(" BE") : QStringLiteral(" LE");
    std::optional<QByteArray> bytes;
    QString error;
    // The character row takes exactly one character that code page 1251 has, and gives its code as
    // the single byte.
    if (r.kind == FieldKind::String) {
        const std::optional<std::uint8_t> code =
            text.size() == 1 ? cp1251OfUnicode(text[0]) : std::nullopt;
        if (code)
            bytes = QByteArray(1, static_cast<char>(*code));
        else
            error = tr("\"%1\" is not one character of code page 1251").arg(text);
    } else {
        const Layout layout = rowLayout(row, bigEndian);
        // Binary digits may be typed with or without the prefix. Without adding it, 101 would be
        // taken as one hundred and one instead of five.
        const QString number =
            r.kind == FieldKind::Raw && !text.startsWith(QStringLiteral("0b")) ? "0b" + text : text;
        bytes = encodeFieldText(layout, layout.fields[0], number, error);
    }
    // No bytes means that the text was refused. The error is told first, then the cells are filled
    // again from the stored bytes.
    if (!bytes) {
        emit editRefused(error);
        showBytes(m_address, m_bytes); // back to what the memory holds
        return;
    }
    // The stored bytes are not changed here, so the other cells keep their old values until
    // showBytes() is called with the new ones.
    emit bytesEdited(m_address, *bytes, what);
}
