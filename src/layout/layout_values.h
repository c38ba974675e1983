#pragma once

#include "layout.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A layout's fields read from a memory image, written back into one, and checked: the values
// that break a field's `valid`, fixed contents that are not there, a CRC-16 that does not match
// the bytes it sums.

// One element of a field: a number (integers, floats, enums), a text (str, strz) or bytes (raw,
// contents).
struct FieldElement {
    LayoutNumber number;
    QString text;
    QByteArray bytes;
};

struct FieldValue {
    QList<FieldElement> elements; // one, or repeat-expr of them
    QString problem; // empty when the field is as its layout wants it
};

// The field's bytes in a memory of 512 bytes.
[[nodiscard]] QByteArray fieldBytes(const LayoutField &field, const QByteArray &memory);
[[nodiscard]] FieldValue decodeField(const Layout &layout, const LayoutField &field,
                                     const QByteArray &memory);
[[nodiscard]] QList<FieldValue> decodeLayout(const Layout &layout, const QByteArray &memory);

// What is wrong with the field in this memory, in a sentence, or nothing.
[[nodiscard]] QString fieldProblem(const Layout &layout, const LayoutField &field,
                                   const QByteArray &memory);

// The value as text: 1234, -5, 2.5, "Sensor", sensor (an enum's name), [1, 2, 3], 23 5A.
[[nodiscard]] QString fieldValueText(const Layout &layout, const LayoutField &field,
                                     const FieldValue &value);
// Every field as one JSON object: integers as numbers, texts as strings, an enum by its name,
// a repeat as a list, bytes as "23 5A".
[[nodiscard]] QByteArray layoutJson(const Layout &layout, const QByteArray &memory);

// The bytes that store a value given as text, in the forms fieldValueText writes (quotes
// around a text are optional; a list may leave out its brackets). Nothing, with the reason in
// error, when the text is no value of the field or breaks its `valid`.
[[nodiscard]] std::optional<QByteArray> encodeFieldText(const Layout &layout,
                                                        const LayoutField &field,
                                                        const QString &text, QString &error);
