/*
 * Builds, compares and prints the numbers of a layout, and finds its fields by name, address or
 * production role. Numbers come from the three factory functions, which keep integers as sign and
 * magnitude and floats as a double; compare and text depend on that form. The field lookups walk
 * the list in order and return the first match or null. They hand out pointers into the list, so
 * changing the list can invalidate them. chipFields builds on the lookup by role.
 */
#include "layout.h"

#include <array>
#include <charconv>

LayoutNumber LayoutNumber::ofUnsigned(std::uint64_t value)
{
    LayoutNumber number;
    number.magnitude = value;
    return number;
}

LayoutNumber LayoutNumber::ofSigned(std::int64_t value)
{
    LayoutNumber number;
    // Zero gets no sign, so compare can decide on differing signs before it looks at the
    // magnitudes.
    number.negative = value < 0;
    // The magnitude of INT64_MIN does not fit an int64_t; computed in unsigned arithmetic.
    number.magnitude =
        number.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return number;
}

LayoutNumber LayoutNumber::ofFloat(double value)
{
    LayoutNumber number;
    number.isFloat = true;
    number.real = value;
    return number;
}

double LayoutNumber::asDouble() const
{
    if (isFloat)
        return real;
    const auto value = static_cast<double>(magnitude);
    return negative ? -value : value;
}

int LayoutNumber::compare(const LayoutNumber &other) const
{
    // One float is enough to bring both sides to double, so integer 1 equals 1.0. Two integers
    // take the exact path below, because a double cannot tell all integers above 2^53 apart.
    if (isFloat || other.isFloat) {
        const double a = asDouble();
        const double b = other.asDouble();
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    if (negative != other.negative)
        return negative ? -1 : 1;
    const int byMagnitude =
        magnitude < other.magnitude ? -1 : (magnitude > other.magnitude ? 1 : 0);
    // For -5 against -3 the magnitudes give 1, and the flip makes it -1.
    return negative ? -byMagnitude : byMagnitude;
}

QString LayoutNumber::text() const
{
    if (!isFloat)
        return (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude);
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), real);
    // The fallback prints 17 significant digits, enough for a double to read back unchanged.
    if (error != std::errc())
        return QString::number(real, 'g', 17);
    return QString::fromLatin1(buffer.data(), end - buffer.data());
}

QString LayoutField::typeText() const
{
    QString text;
    switch (kind) {
    case FieldKind::Unsigned:
    case FieldKind::Signed:
    case FieldKind::Float:
        // An unsigned little-endian field of 2 bytes gives u2le; a single byte gets no order
        // suffix, which parseType would refuse.
        text =
            QStringLiteral("%1%2%3")
                .arg(QChar(kind == FieldKind::Unsigned ? u'u'
                                                       : (kind == FieldKind::Signed ? u's' : u'f')))
                .arg(elementSize)
                .arg(elementSize == 1 ? QString()
                                      : (bigEndian ? QStringLiteral("be") : QStringLiteral("le")));
        break;
    case FieldKind::String:
        text = QStringLiteral("str(%1)").arg(elementSize);
        break;
    case FieldKind::StringZ:
        text = QStringLiteral("strz(%1)").arg(elementSize);
        break;
    case FieldKind::Raw:
        text = QStringLiteral("bytes(%1)").arg(elementSize);
        break;
    case FieldKind::Contents:
        text = QStringLiteral("contents(%1)").arg(elementSize);
        break;
    }
    if (repeated)
        text += QStringLiteral("[%1]").arg(count);
    return text;
}

const LayoutField *Layout::field(const QString &name) const
{
    for (const LayoutField &f : fields) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}

const LayoutField *Layout::fieldAt(int address) const
{
    for (const LayoutField &f : fields) {
        if (address >= f.address && address <= f.last())
            return &f;
    }
    return nullptr;
}

const LayoutField *Layout::productionField(ProductionRole role) const
{
    // ProductionRole::None matches the first ordinary field, so a search makes sense for the other
    // roles.
    for (const LayoutField &f : fields) {
        if (f.production == role)
            return &f;
    }
    return nullptr;
}

ChipFieldLayout Layout::chipFields() const
{
    // A role without a field leaves its member of chip at the default.
    ChipFieldLayout chip;
    if (const LayoutField *f = productionField(ProductionRole::Serial))
        chip.serial = SerialField{f->address, f->size(), f->serialEncoding};
    if (const LayoutField *f = productionField(ProductionRole::Rom))
        chip.romAt = f->address;
    if (const LayoutField *f = productionField(ProductionRole::Date))
        chip.dateAt = f->address;
    if (const LayoutField *f = productionField(ProductionRole::Crc16))
        chip.crc16 = Crc16Field{f->address, f->crcFrom, f->crcTo};
    return chip;
}

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Ascii:
        return QStringLiteral("ASCII");
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Cp1251:
        return QStringLiteral("CP1251");
    }
    return {};
}
