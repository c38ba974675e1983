#pragma once

#include "dump_selection.h"

#include <QByteArray>
#include <QWidget>

class QLabel;
class QTableWidget;
class QTableWidgetItem;

// The bytes at the caret read as each of the usual types, little- and big-endian side by side:
// u8 s8 u16 s16 u32 s32 u64 f32 f64, the byte in binary and as its CP1251 character. A value
// is edited in place; the inspector tells what was typed and the bytes it stands for, and never
// edits the memory itself. A type wider than what is left of the memory shows nothing. The bytes
// the value the user points at is read from (the widest shown when none is pointed at) are told,
// for the dump to show them.
class DataInspector : public QWidget {
    Q_OBJECT

public:
    explicit DataInspector(QWidget *parent = nullptr);

    // The bytes from the caret on (up to 8) and the caret's address.
    void showBytes(int address, const QByteArray &bytes);

    [[nodiscard]] QTableWidget *table() const { return m_table; }
    // The bytes of the current cell's value, or of the widest value shown when no cell with a
    // value is current.
    [[nodiscard]] ByteRange coveredBytes() const;
    // The rows, in order; the row's type as a layout names it ("u2", "f8").
    [[nodiscard]] static int rowCount();
    [[nodiscard]] static QString rowType(int row);

    void retranslate();

signals:
    // The new bytes from the address shown on, and the name of the edit ("u16 BE").
    void bytesEdited(int address, const QByteArray &bytes, const QString &what);
    // The bytes covered changed: another caret, another type pointed at.
    void coveredBytesChanged(ByteRange bytes);
    // A value that is no value of its type: why.
    void editRefused(const QString &reason);

private:
    void onItemChanged(QTableWidgetItem *item);
    void tellCoveredBytes();

    QLabel *m_title = nullptr;
    QTableWidget *m_table = nullptr;
    int m_address = 0;
    QByteArray m_bytes;
    bool m_filling = false;
    ByteRange m_covered;
};
