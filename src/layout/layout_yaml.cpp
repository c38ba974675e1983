#include "layout_yaml.h"

namespace layout_yaml {

void refuse(const YAML::Mark &where, const QString &message)
{
    throw Refused{where, message};
}

void refuse(const YAML::Node &where, const QString &message)
{
    refuse(where.Mark(), message);
}

QString scalarText(const YAML::Node &node, const QString &what)
{
    if (!node.IsScalar())
        refuse(node, QStringLiteral("%1 must be a single value, not a list or a map").arg(what));
    return QString::fromStdString(node.Scalar());
}

std::optional<LayoutNumber> parseInteger(const QString &text)
{
    QString digits = text.trimmed();
    bool negative = false;
    if (digits.startsWith(u'-')) {
        negative = true;
        digits.remove(0, 1);
    } else if (digits.startsWith(u'+')) {
        digits.remove(0, 1);
    }
    int base = 10;
    const QString prefix = digits.left(2).toLower();
    if (prefix == QStringLiteral("0x"))
        base = 16;
    else if (prefix == QStringLiteral("0o"))
        base = 8;
    else if (prefix == QStringLiteral("0b"))
        base = 2;
    if (base != 10)
        digits.remove(0, 2);
    // Underscores group digits (0x1_F0); one may not start or end the number.
    if (digits.isEmpty() || digits.startsWith(u'_') || digits.endsWith(u'_'))
        return std::nullopt;
    std::uint64_t magnitude = 0;
    for (const QChar c : digits) {
        if (c == u'_')
            continue;
        int value = -1;
        if (c >= u'0' && c <= u'9')
            value = c.unicode() - u'0';
        else if (c.toLower() >= u'a' && c.toLower() <= u'f')
            value = c.toLower().unicode() - u'a' + 10;
        if (value < 0 || value >= base)
            return std::nullopt;
        if (magnitude
            > (UINT64_MAX - static_cast<std::uint64_t>(value)) / static_cast<std::uint64_t>(base))
            return std::nullopt;
        magnitude =
            magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(value);
    }
    LayoutNumber number = LayoutNumber::ofUnsigned(magnitude);
    number.negative = negative && magnitude != 0;
    return number;
}

LayoutNumber integerOf(const YAML::Node &node, const QString &what)
{
    const QString text = scalarText(node, what);
    const std::optional<LayoutNumber> number = parseInteger(text);
    if (!number)
        refuse(node, QStringLiteral("%1 must be a whole number, not \"%2\"").arg(what, text));
    return *number;
}

int boundedInteger(const YAML::Node &node, const QString &what, int least, int most)
{
    const LayoutNumber number = integerOf(node, what);
    if (number.compare(LayoutNumber::ofSigned(least)) < 0
        || number.compare(LayoutNumber::ofSigned(most)) > 0)
        refuse(node,
               QStringLiteral("%1 must be from %2 to %3, not %4")
                   .arg(what)
                   .arg(least)
                   .arg(most)
                   .arg(number.text()));
    return static_cast<int>(number.magnitude) * (number.negative ? -1 : 1);
}

bool isIdentifier(const QString &text)
{
    if (text.isEmpty() || !(text[0] >= u'a' && text[0] <= u'z'))
        return false;
    for (const QChar c : text) {
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'))
            return false;
    }
    return true;
}

QList<MapEntry> mapEntries(const YAML::Node &map, const QString &what, const QStringList &allowed)
{
    if (!map.IsMap())
        refuse(map, QStringLiteral("%1 must be a map of keys and values").arg(what));
    QList<MapEntry> entries;
    QSet<QString> seen;
    for (auto it = map.begin(); it != map.end(); ++it) {
        const YAML::Node key = it->first;
        const QString name = scalarText(key, QStringLiteral("a key in %1").arg(what));
        if (seen.contains(name))
            refuse(key, QStringLiteral("%1 has the key \"%2\" twice").arg(what, name));
        seen.insert(name);
        if (!allowed.isEmpty() && !allowed.contains(name))
            refuse(key,
                   QStringLiteral("\"%1\" in %2 is not a key this program reads (it reads %3)")
                       .arg(name, what, allowed.join(QStringLiteral(", "))));
        entries.append({name, key, it->second});
    }
    return entries;
}

const MapEntry *entry(const QList<MapEntry> &entries, const QString &key)
{
    for (const MapEntry &e : entries) {
        if (e.key == key)
            return &e;
    }
    return nullptr;
}

std::optional<TextEncoding> encodingOf(const QString &name)
{
    const QString n = name.toUpper();
    if (n == QStringLiteral("ASCII") || n == QStringLiteral("US-ASCII"))
        return TextEncoding::Ascii;
    if (n == QStringLiteral("UTF-8") || n == QStringLiteral("UTF8"))
        return TextEncoding::Utf8;
    if (n == QStringLiteral("CP1251") || n == QStringLiteral("WINDOWS-1251"))
        return TextEncoding::Cp1251;
    return std::nullopt;
}

} // namespace layout_yaml
