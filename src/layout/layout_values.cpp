#include "layout_values.h"

#include "cp1251.h"
#include "hex_text.h"

#include <cstring>

namespace {

[[nodiscard]] std::uint64_t unsignedOf(QByteArrayView bytes, bool bigEndian)
{
    std::uint64_t value = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const qsizetype at = bigEndian ? i : bytes.size() - 1 - i;
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at]);
    }
    return value;
}

[[nodiscard]] QString textOf(QByteArrayView bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Ascii: {
        QString text;
        for (const char c : bytes)
            text +=
                static_cast<std::uint8_t>(c) < 0x80 ? QChar(c) : QChar(QChar::ReplacementCharacter);
        return text;
    }
    case TextEncoding::Utf8:
        return QString::fromUtf8(bytes);
    case TextEncoding::Cp1251: {
        QString text;
        for (const char c : bytes)
            text += unicodeOfCp1251(static_cast<std::uint8_t>(c));
        return text;
    }
    }
    return {};
}

[[nodiscard]] FieldElement elementOf(const LayoutField &field, QByteArrayView bytes)
{
    FieldElement element;
    element.bytes = bytes.toByteArray();
    switch (field.kind) {
    case FieldKind::Unsigned:
        element.number = LayoutNumber::ofUnsigned(unsignedOf(bytes, field.bigEndian));
        break;
    case FieldKind::Signed: {
        std::uint64_t value = unsignedOf(bytes, field.bigEndian);
        const int bits = 8 * static_cast<int>(bytes.size());
        // Sign-extend from the field's width.
        if (bits < 64 && (value >> (bits - 1)) != 0)
            value |= ~std::uint64_t{0} << bits;
        element.number = LayoutNumber::ofSigned(static_cast<std::int64_t>(value));
        break;
    }
    case FieldKind::Float: {
        const std::uint64_t value = unsignedOf(bytes, field.bigEndian);
        if (bytes.size() == 4) {
            const auto bits32 = static_cast<std::uint32_t>(value);
            float f = 0;
            std::memcpy(&f, &bits32, sizeof f);
            element.number = LayoutNumber::ofFloat(static_cast<double>(f));
        } else {
            double d = 0;
            std::memcpy(&d, &value, sizeof d);
            element.number = LayoutNumber::ofFloat(d);
        }
        break;
    }
    case FieldKind::String:
        element.text = textOf(bytes, field.encoding);
        break;
    case FieldKind::StringZ: {
        const qsizetype zero = bytes.indexOf('\0');
        element.text = textOf(zero < 0 ? bytes : bytes.first(zero), field.encoding);
        break;
    }
    case FieldKind::Raw:
    case FieldKind::Contents:
        break;
    }
    return element;
}

[[nodiscard]] QString numberList(const QList<LayoutNumber> &numbers)
{
    QStringList texts;
    for (const LayoutNumber &n : numbers)
        texts.append(n.text());
    return texts.join(QStringLiteral(", "));
}

} // namespace

QByteArray fieldBytes(const LayoutField &field, const QByteArray &memory)
{
    return memory.mid(field.address, field.size()).leftJustified(field.size(), '\xFF', true);
}

FieldValue decodeField(const Layout &layout, const LayoutField &field, const QByteArray &memory)
{
    FieldValue value;
    const QByteArray bytes = fieldBytes(field, memory);
    for (int i = 0; i < field.count; ++i)
        value.elements.append(elementOf(
            field, QByteArrayView(bytes).sliced(i * field.elementSize, field.elementSize)));
    value.problem = fieldProblem(layout, field, memory);
    return value;
}

QList<FieldValue> decodeLayout(const Layout &layout, const QByteArray &memory)
{
    QList<FieldValue> values;
    for (const LayoutField &field : layout.fields)
        values.append(decodeField(layout, field, memory));
    return values;
}

QString fieldProblem(const Layout &layout, const LayoutField &field, const QByteArray &memory)
{
    const QByteArray bytes = fieldBytes(field, memory);
    if (field.kind == FieldKind::Contents && bytes != field.contents)
        return QStringLiteral("holds %1, not the fixed %2")
            .arg(hexBytesText(bytes), hexBytesText(field.contents));
    if (field.production == ProductionRole::Crc16) {
        const QByteArray wanted =
            Crc16Field{field.address, field.crcFrom, field.crcTo}.valueOver(memory);
        if (bytes != wanted)
            return QStringLiteral("holds %1, but the CRC-16 of %2 to %3 is %4")
                .arg(hexBytesText(bytes), hexAddressText(field.crcFrom),
                     hexAddressText(field.crcTo), hexBytesText(wanted));
    }
    const FieldValidity &valid = field.validity;
    if (!valid.any())
        return {};
    const FieldElement element = elementOf(field, bytes);
    if (valid.eqText) {
        if (element.text != *valid.eqText)
            return QStringLiteral("is \"%1\", not \"%2\"").arg(element.text, *valid.eqText);
        return {};
    }
    const LayoutNumber &n = element.number;
    // A NaN compares as neither below nor above anything: a rule on a float refuses it outright.
    if (field.kind == FieldKind::Float && n.real != n.real)
        return QStringLiteral("is not a number");
    const FieldValue shown{{element}, {}};
    const QString is = fieldValueText(layout, field, shown);
    if (valid.eq && n.compare(*valid.eq) != 0)
        return QStringLiteral("is %1, not %2").arg(is, valid.eq->text());
    if (valid.min && n.compare(*valid.min) < 0)
        return QStringLiteral("is %1, below the least valid value %2").arg(is, valid.min->text());
    if (valid.max && n.compare(*valid.max) > 0)
        return QStringLiteral("is %1, above the greatest valid value %2")
            .arg(is, valid.max->text());
    if (!valid.anyOf.isEmpty()) {
        bool found = false;
        for (const LayoutNumber &allowed : valid.anyOf)
            found = found || n.compare(allowed) == 0;
        if (!found)
            return QStringLiteral("is %1, not one of %2").arg(is, numberList(valid.anyOf));
    }
    return {};
}
