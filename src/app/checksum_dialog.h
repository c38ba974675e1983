#pragma once

#include "checksums.h"

#include <QDialog>

class QLineEdit;

// Edit ▸ Checksum…: the checksums of the selection (or of the whole dump), each in a read-only
// field that can be selected and copied, and Copy All for the lot as lines of text. It holds no
// reference to the view: what it shows is what the bytes were when it was opened.
class ChecksumDialog : public QDialog {
    Q_OBJECT

public:
    // `first`: the address of the first byte summed; `wholeDump`: no selection, every byte.
    ChecksumDialog(const QByteArray &bytes, int first, bool wholeDump, QWidget *parent = nullptr);

    [[nodiscard]] const Checksums &checksums() const { return m_checksums; }
    // What Copy All puts on the clipboard.
    [[nodiscard]] QString reportText() const;
    void copyAll();

private:
    Checksums m_checksums;
    QString m_rangeText;
};
