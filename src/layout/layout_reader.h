#pragma once

#include "layout.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Reads a layout from a Kaitai Struct .ksy file, a YAML document. The subset: `meta` (`id`,
// `title`, `endian`, `encoding`), `doc`, `enums`, `seq` (fields one after another from address
// 0) and `instances` (fields at `pos`); the types u1 u2 u4 u8 s1 s2 s4 s8 (with le/be or the meta
// endian), f4 f8, str and strz with a size, raw bytes with a size, `contents`; `repeat: expr`
// with a numeric `repeat-expr`; `enum`; `doc`; `valid` (`eq`, `min`, `max`, `any-of`). Kaitai's
// own tools ignore keys that begin with '-'; this program reads three of them on a field:
// `-production` (serial, rom, date, crc16), `-encoding` (how a serial is stored) and `-range`
// (what a CRC-16 sums). Anything else is refused, never guessed at: a layout that puts a serial
// in the wrong place writes it into a thousand chips.

// Why a layout file was refused, and where: the line and column count from 1.
struct LayoutError {
    QString fileName;
    int line = 0;
    int column = 0;
    QString message;

    // "product.ksy:12:5: …", or the message alone when there is no place.
    [[nodiscard]] QString text() const;
};

struct LayoutReadResult {
    std::optional<Layout> layout;
    LayoutError error;
};

// The largest layout file read: a layout of 512 bytes with its documentation is far smaller.
inline constexpr qsizetype MaxLayoutFileSize = 1024 * 1024;

[[nodiscard]] LayoutReadResult readLayout(const QByteArray &text, const QString &fileName);
[[nodiscard]] LayoutReadResult readLayoutFile(const QString &path);
