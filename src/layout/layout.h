#pragma once

#include "chip_fields.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

// A layout file names the fields of a product's configuration in the chip's data memory: what
// lies where, of which type, which values are valid, and which fields each chip gets of its own
// on the production line. It is read from a subset of Kaitai Struct's .ksy format (see
// layout_reader.h); every field has a fixed place and size, so a layout is checked once, when it
// is read, and decoding or encoding a field never fails for its position.

enum class FieldKind {
    Unsigned, // u1 … u8
    Signed, // s1 … s8
    Float, // f4, f8
    String, // str: the whole size is the text
    StringZ, // strz: the text ends at the first zero byte inside the size
    Raw, // bytes without a type
    Contents, // fixed bytes the memory must hold
};

enum class TextEncoding { Ascii, Utf8, Cp1251 };

// What a production field receives on the line.
enum class ProductionRole { None, Serial, Rom, Date, Crc16 };

// A number as a layout holds it: an integer of any of the field types (sign and magnitude, so
// that both s8 and u8 fit), or a floating-point value.
struct LayoutNumber {
    bool isFloat = false;
    bool negative = false; // integers only; never set for zero
    std::uint64_t magnitude = 0;
    double real = 0;

    [[nodiscard]] static LayoutNumber ofUnsigned(std::uint64_t value);
    [[nodiscard]] static LayoutNumber ofSigned(std::int64_t value);
    [[nodiscard]] static LayoutNumber ofFloat(double value);
    [[nodiscard]] double asDouble() const;
    // Less than zero, zero or more than zero as this is below, equal to or above other.
    [[nodiscard]] int compare(const LayoutNumber &other) const;
    [[nodiscard]] bool operator==(const LayoutNumber &other) const { return compare(other) == 0; }
    // Decimal, or the shortest text that reads back as the same float.
    [[nodiscard]] QString text() const;
};

struct FieldValidity {
    std::optional<LayoutNumber> eq;
    std::optional<LayoutNumber> min;
    std::optional<LayoutNumber> max;
    QList<LayoutNumber> anyOf;
    std::optional<QString> eqText; // for a string field

    [[nodiscard]] bool any() const { return eq || min || max || !anyOf.isEmpty() || eqText; }
};

struct LayoutField {
    QString name;
    int address = 0;
    FieldKind kind = FieldKind::Raw;
    int elementSize = 1; // bytes of one element
    int count = 1; // elements (repeat-expr), 1 without repeat
    bool repeated = false;
    bool bigEndian = false;
    TextEncoding encoding = TextEncoding::Ascii;
    QString typeName; // as written: "u2le", "str", "" for raw bytes
    QString enumName;
    QString doc;
    QByteArray contents;
    FieldValidity validity;
    ProductionRole production = ProductionRole::None;
    SerialEncoding serialEncoding = SerialEncoding::LittleEndian;
    int crcFrom = 0;
    int crcTo = 0;
    int line = 0; // where the field begins in its file, from 1
    int column = 0;

    [[nodiscard]] int size() const { return elementSize * count; }
    [[nodiscard]] int last() const { return address + size() - 1; }
    [[nodiscard]] bool isInteger() const
    {
        return kind == FieldKind::Unsigned || kind == FieldKind::Signed;
    }
    // The type as a user reads it: "u2le", "u1[4]", "strz(16)", "bytes(8)".
    [[nodiscard]] QString typeText() const;
};

// A value of an enum, with the name it is known by.
using LayoutEnum = QMap<std::int64_t, QString>;

struct Layout {
    QString id;
    QString title;
    QString fileName;
    QList<LayoutField> fields; // the seq in order, then the instances in file order
    QMap<QString, LayoutEnum> enums;

    [[nodiscard]] const LayoutField *field(const QString &name) const;
    [[nodiscard]] const LayoutField *fieldAt(int address) const;
    [[nodiscard]] const LayoutField *productionField(ProductionRole role) const;
    // The production fields as the programming engine places them.
    [[nodiscard]] ChipFieldLayout chipFields() const;
};

[[nodiscard]] QString encodingName(TextEncoding encoding);
