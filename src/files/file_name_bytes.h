#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// File names as the system stores them on Unix: bytes, usually but not always UTF-8. A name
// given on the command line can hold bytes that are no UTF-8 (a file copied from an old system
// in another code page); the toolkit would turn each into U+FFFD and name a file that does not
// exist. Here a byte that is not part of valid UTF-8 becomes the lone surrogate U+DC80..U+DCFF
// (U+DC00 plus the byte), as Python's "surrogateescape" does, so that the name goes back to its
// exact bytes.

// The name of bytes as text; valid UTF-8 decodes as usual.
[[nodiscard]] QString fileNameFromBytes(QByteArrayView bytes);
// The bytes of a name, escaped bytes restored.
[[nodiscard]] QByteArray fileNameBytes(const QString &name);
// Whether the name holds an escaped byte, so that only fileNameBytes() spells it right.
[[nodiscard]] bool hasEscapedBytes(const QString &name);
// The escaped byte the UTF-16 unit at `i` stands for, or -1 when it is no escape.
[[nodiscard]] int escapedByteAt(QStringView name, qsizetype i);
