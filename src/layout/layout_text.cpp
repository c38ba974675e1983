// A field's value as text, as JSON, and back from text into its bytes.

#include "layout_values.h"

#include "cp1251.h"
#include "hex_text.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Writes a text so that unquoted() can read it back. Quotes and backslashes get a backslash, and
// control characters without a short escape become \x and two digits, zero filled because
// unquoted() reads exactly two: 0x07 becomes \x07. Letters beyond ASCII stay as they are.
[[nodiscard]] QString quoted(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            out += u'\\' + QString(c);
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            out += c;
    }
    return out + u'"';
}

// The text of a quoted value without its quotes and escapes; the text itself when unquoted.
[[nodiscard]] std::optional<QString> unquoted(const QString &text)
{
    // Without an opening quote nothing is decoded: a\n is then three characters, the second a
    // backslash.
    if (!text.startsWith(u'"'))
        return text;
    // A lone quote begins and ends the text with the same character, so the length has to be
    // tested too.
    if (text.size() < 2 || !text.endsWith(u'"'))
        return std::nullopt;
    const qsizetype end = text.size() - 1; // the closing quote
    QString out;
    for (qsizetype i = 1; i < end; ++i) {
        const QChar c = text[i];
        if (c != u'\\') {
            // A quote inside has to be escaped; a bare one would mean that the text ended before
            // its last character.
            if (c == u'"')
                return std::nullopt;
            out += c;
            continue;
        }
        // Here the closing quote was itself escaped, as in "a\": the size is 4 and end is 3, the
        // backslash is at 2, and the step reaches 3.
        if (++i >= end)
            return std::nullopt;
        const QChar e = text[i];
        if (e == u'n') {
            out += u'\n';
        } else if (e == u't') {
            out += u'\t';
        } else if (e == u'x') {
            // Both digits must stand before the closing quote. In "\x41" the x is at 2 and end is
            // 5, so the digits at 3 and 4 pass; "\x4" has its end at 4 and is refused.
            if (i + 2 >= end)
                return std::nullopt;
            const std::optional<std::uint8_t> code = hexByteValue(text[i + 1], text[i + 2]);
            if (!code)
                return std::nullopt;
            // The code is that of a character, not of a stored byte: \xE9 is é, which
            // encodedText() later turns into two bytes for UTF-8.
            out += QChar(*code);
            i += 2;
        } else {
            // Covers \" and \\, and lets another character after a backslash stand for itself.
            out += e;
        }
    }
    return out;
}

// The name an enum gives the number, or nothing (no enum, or a number it does not name).
[[nodiscard]] QString enumNameOf(const Layout &layout, const LayoutField &field,
                                 const LayoutNumber &number)
{
    // Enum keys are held as int64 and readEnums() refuses larger magnitudes, so a u8 above
    // INT64_MAX cannot have a name. Returning early also keeps the cast and the minus below in
    // range.
    if (field.enumName.isEmpty() || number.magnitude > static_cast<std::uint64_t>(INT64_MAX))
        return {};
    const auto magnitude = static_cast<std::int64_t>(number.magnitude);
    return layout.enums.value(field.enumName).value(number.negative ? -magnitude : magnitude);
}

// A named number appears as its name alone, an unnamed one as digits. Strings are quoted so that
// blanks and commas in them can be told from the text around them.
[[nodiscard]] QString elementText(const Layout &layout, const LayoutField &field,
                                  const FieldElement &element)
{
    switch (field.kind) {
    case FieldKind::Unsigned:
    case FieldKind::Signed:
        if (const QString name = enumNameOf(layout, field, element.number); !name.isEmpty())
            return name;
        return element.number.text();
    case FieldKind::Float:
        return element.number.text();
    case FieldKind::String:
    case FieldKind::StringZ:
        return quoted(element.text);
    case FieldKind::Raw:
    case FieldKind::Contents:
        return hexBytesText(element.bytes);
    }
    return {};
}

[[nodiscard]] QByteArray jsonString(const QString &text)
{
    QByteArray out = "\"";
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            out += '\\' + QByteArray(1, static_cast<char>(c.unicode()));
        else if (c.unicode() < 0x20)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0')).toLatin1();
        else
            out += QString(c).toUtf8();
    }
    return out + '"';
}

[[nodiscard]] QByteArray jsonElement(const Layout &layout, const LayoutField &field,
                                     const FieldElement &element)
{
    switch (field.kind) {
    case FieldKind::Unsigned:
    case FieldKind::Signed: {
        const QString text = elementText(layout, field, element);
        // Enum names begin with a letter, so a text that differs from the digits is a name and
        // needs quotes. With 2 named ready, 2 gives "ready" and an unnamed 7 gives a bare 7.
        const bool named = text != element.number.text();
        return named ? jsonString(text) : text.toLatin1();
    }
    case FieldKind::Float:
        // JSON has no NaN or infinity.
        return std::isfinite(element.number.real) ? element.number.text().toLatin1()
                                                  : QByteArray("null");
    case FieldKind::String:
    case FieldKind::StringZ:
        return jsonString(element.text);
    // JSON has no type for bytes, so they go out as a string of hexadecimal.
    case FieldKind::Raw:
    case FieldKind::Contents:
        return jsonString(hexBytesText(element.bytes));
    }
    return "null";
}

// The items of a list: "[1, 2]", "1, 2"; a comma inside quotes belongs to its text.
[[nodiscard]] std::optional<QStringList> listItems(QString text)
{
    // The brackets are optional, but an opening one needs its partner. Items keep their quotes and
    // escapes for unquoted() to decode: ["a, b", "c"] gives two items, "a, b" and "c", still in
    // quotes.
    text = text.trimmed();
    if (text.startsWith(u'[')) {
        if (!text.endsWith(u']'))
            return std::nullopt;
        text = text.mid(1, text.size() - 2);
    }
    QStringList items;
    QString item;
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The character after a backslash is copied without being looked at, so an escaped quote
        // does not end the quoted part. Outside quotes a backslash has no special meaning.
        if (inQuotes && c == u'\\' && i + 1 < text.size()) {
            item += c;
            item += text[++i];
            continue;
        }
        if (c == u'"')
            inQuotes = !inQuotes;
        if (c == u',' && !inQuotes) {
            items.append(item.trimmed());
            item.clear();
        } else {
            item += c;
        }
    }
    // The last item has no comma after it. An empty text therefore gives one empty item, and "1,"
    // gives two; encodeFieldText() checks the count and encodeElement() the items.
    items.append(item.trimmed());
    return items;
}

// One character that ASCII or CP1251 lacks gives nothing for the whole text, not a substitute. The
// length of the result counts bytes: Ж takes two in UTF-8 and one in CP1251.
[[nodiscard]] std::optional<QByteArray> encodedText(const QString &text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Ascii: {
        QByteArray bytes;
        for (const QChar c : text) {
            if (c.unicode() >= 0x80)
                return std::nullopt;
            bytes.append(static_cast<char>(c.unicode()));
        }
        return bytes;
    }
    case TextEncoding::Utf8:
        return text.toUtf8();
    case TextEncoding::Cp1251: {
        QByteArray bytes;
        for (const QChar c : text) {
            const std::optional<std::uint8_t> code = cp1251OfUnicode(c);
            if (!code)
                return std::nullopt;
            bytes.append(static_cast<char>(*code));
        }
        return bytes;
    }
    }
    return std::nullopt;
}

// Takes the low size bytes, lowest first, and turns them round for big-endian: 0x1234 in two bytes
// is 34 12, or 12 34. The size may be 8 at most, since a shift by 64 is undefined.
[[nodiscard]] QByteArray ordered(std::uint64_t value, int size, bool bigEndian)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    if (bigEndian)
        std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

// An exact, case-sensitive enum name is tried before the digits. The result is not compared with
// the field's size here; encodeElement() does that.
[[nodiscard]] std::optional<LayoutNumber> numberOf(const Layout &layout, const LayoutField &field,
                                                   const QString &text)
{
    if (!field.enumName.isEmpty()) {
        // A local copy, because value() returns a temporary and both iterators must belong to one
        // table. readEnums() refuses a repeated name, so the first match is the sole one.
        const LayoutEnum values = layout.enums.value(field.enumName);
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.value() == text)
                return LayoutNumber::ofSigned(it.key());
        }
    }
    QString digits = text;
    // The form with the enum in front is not taken: in an enum named state, ready is read and
    // state::ready is refused.
    if (!field.enumName.isEmpty() && digits.startsWith(field.enumName + QStringLiteral("::")))
        return std::nullopt;
    // A number of the layout's own form (0x…, 0b…, underscores), the same as in the file.
    bool negative = digits.startsWith(u'-');
    // The sign comes off before the prefix is looked for, so -0x10 is read as a minus, base 16 and
    // the digits 10, which makes -16.
    if (negative || digits.startsWith(u'+'))
        digits.remove(0, 1);
    int base = 10;
    if (digits.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        base = 16;
    else if (digits.startsWith(QStringLiteral("0b"), Qt::CaseInsensitive))
        base = 2;
    else if (digits.startsWith(QStringLiteral("0o"), Qt::CaseInsensitive))
        base = 8;
    if (base != 10)
        digits.remove(0, 2);
    digits.remove(u'_');
    bool ok = false;
    const qulonglong magnitude = digits.toULongLong(&ok, base);
    // One sign was removed above. toULongLong() would accept a further plus, so -+5 is refused
    // here; a sign with no digits after it fails in the conversion.
    if (!ok || digits.startsWith(u'-') || digits.startsWith(u'+'))
        return std::nullopt;
    LayoutNumber number = LayoutNumber::ofUnsigned(magnitude);
    // Zero carries no sign, so -0 is the same as 0.
    number.negative = negative && magnitude != 0;
    return number;
}

[[nodiscard]] std::optional<QByteArray>
encodeElement(const Layout &layout, const LayoutField &field, const QString &given, QString &error)
{
    // Blanks around the value are dropped; those inside quotes stay, which is how a string gets
    // leading or trailing blanks.
    const QString text = given.trimmed();
    const int size = field.elementSize;
    switch (field.kind) {
    case FieldKind::Unsigned:
    case FieldKind::Signed: {
        const std::optional<LayoutNumber> n = numberOf(layout, field, text);
        if (!n) {
            error = field.enumName.isEmpty()
                ? QStringLiteral("\"%1\" is not a whole number").arg(text)
                : QStringLiteral("\"%1\" is neither a whole number nor a name in enum %2")
                      .arg(text, field.enumName);
            return std::nullopt;
        }
        // The limits follow from the size: one byte gives 0 to 255 unsigned and -128 to 127
        // signed. Eight bytes take the named constants, since a shift by 64 is undefined and
        // negating the signed limit would overflow.
        const int bits = 8 * size;
        LayoutNumber least = LayoutNumber::ofUnsigned(0);
        LayoutNumber most =
            LayoutNumber::ofUnsigned(bits == 64 ? UINT64_MAX : (std::uint64_t{1} << bits) - 1);
        if (field.kind == FieldKind::Signed) {
            least =
                LayoutNumber::ofSigned(bits == 64 ? INT64_MIN : -(std::int64_t{1} << (bits - 1)));
            most = LayoutNumber::ofSigned(bits == 64 ? INT64_MAX
                                                     : (std::int64_t{1} << (bits - 1)) - 1);
        }
        // LayoutNumber keeps sign and magnitude apart, so one comparison serves u8 up to
        // UINT64_MAX and s8 down to INT64_MIN, a span that no single 64-bit integer type covers.
        if (n->compare(least) < 0 || n->compare(most) > 0) {
            error = QStringLiteral("%1 does not fit %2 (%3 to %4)")
                        .arg(n->text(), field.typeName, least.text(), most.text());
            return std::nullopt;
        }
        // Unsigned subtraction wraps to two's complement, and ordered() then keeps the low bytes.
        // For -2 in an s2 that is FFFFFFFFFFFFFFFE, stored as FE FF in little-endian order.
        const std::uint64_t bits64 = n->negative ? 0 - n->magnitude : n->magnitude;
        return ordered(bits64, size, field.bigEndian);
    }
    case FieldKind::Float: {
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok) {
            error = QStringLiteral("\"%1\" is not a number").arg(text);
            return std::nullopt;
        }
        std::uint64_t raw = 0;
        if (size == 4) {
            // Converting a finite double beyond the float range is undefined, so 1e39 is refused
            // first. Infinity and NaN pass, as a float can hold both.
            if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
                error = QStringLiteral("%1 does not fit f4").arg(text);
                return std::nullopt;
            }
            const auto f = static_cast<float>(value);
            std::uint32_t bits32 = 0;
            // Copies the bit pattern instead of converting the value: 1.0 becomes 3F800000, stored
            // as 00 00 80 3F in little-endian order.
            std::memcpy(&bits32, &f, sizeof bits32);
            raw = bits32;
        } else {
            std::memcpy(&raw, &value, sizeof raw);
        }
        return ordered(raw, size, field.bigEndian);
    }
    case FieldKind::String:
    case FieldKind::StringZ: {
        const std::optional<QString> plain = unquoted(text);
        if (!plain) {
            error = QStringLiteral("%1 is not a text in quotes (write \\\" for a quote inside)")
                        .arg(text);
            return std::nullopt;
        }
        const std::optional<QByteArray> bytes = encodedText(*plain, field.encoding);
        if (!bytes) {
            error = QStringLiteral("%1 has characters that %2 cannot store")
                        .arg(quoted(*plain), encodingName(field.encoding));
            return std::nullopt;
        }
        if (field.kind == FieldKind::StringZ) {
            // An equal size is refused as well, because the ending zero needs a byte: a strz of 8
            // holds up to 7.
            if (bytes->size() >= size) {
                error = QStringLiteral("%1 takes %2 bytes; the field holds %3 and its ending zero")
                            .arg(quoted(*plain))
                            .arg(bytes->size())
                            .arg(size - 1);
                return std::nullopt;
            }
            // The zeros reach to the end of the field, so nothing of a longer, older text remains
            // once these bytes are stored.
            return bytes->leftJustified(size, '\0');
        }
        // A str has no ending zero to mark a shorter text, so it is not padded. The sizes are in
        // bytes, not characters.
        if (bytes->size() != size) {
            error = QStringLiteral("%1 takes %2 bytes; the field holds exactly %3 (a strz field "
                                   "holds shorter texts)")
                        .arg(quoted(*plain))
                        .arg(bytes->size())
                        .arg(size);
            return std::nullopt;
        }
        return *bytes;
    }
    case FieldKind::Raw: {
        QString digits = text;
        // Spaces are for grouping and carry no meaning: 23 5A and 235A are the same value.
        digits.remove(u' ');
        QByteArray bytes;
        for (qsizetype i = 0; i + 1 < digits.size(); i += 2) {
            const std::optional<std::uint8_t> b = hexByteValue(digits[i], digits[i + 1]);
            if (!b)
                break;
            bytes.append(static_cast<char>(*b));
        }
        // The loop stops at a bad pair, and the lengths reveal it here: 23 G1 has four digits but
        // yields one byte, and 2 is not 4. An odd digit left over is refused too.
        if (digits.size() % 2 != 0 || bytes.size() * 2 != digits.size() || bytes.size() != size) {
            error = QStringLiteral("\"%1\" is not %2 bytes in hexadecimal (such as 23 5A)")
                        .arg(text)
                        .arg(size);
            return std::nullopt;
        }
        return bytes;
    }
    // Refused whatever the text is, because the layout itself fixes these bytes.
    case FieldKind::Contents:
        error = QStringLiteral("holds fixed contents, %1").arg(hexBytesText(field.contents));
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

QString fieldValueText(const Layout &layout, const LayoutField &field, const FieldValue &value)
{
    if (!field.repeated)
        return value.elements.isEmpty() ? QString() : elementText(layout, field, value.elements[0]);
    QStringList texts;
    for (const FieldElement &element : value.elements)
        texts.append(elementText(layout, field, element));
    // listItems() can split this form again at the same commas, as those inside strings are within
    // quotes.
    return u'[' + texts.join(QStringLiteral(", ")) + u']';
}

QByteArray layoutJson(const Layout &layout, const QByteArray &memory)
{
    QByteArray json = "{";
    for (qsizetype i = 0; i < layout.fields.size(); ++i) {
        const LayoutField &field = layout.fields[i];
        const FieldValue value = decodeField(layout, field, memory);
        // The comma goes before a field, not after it, since JSON allows none after the last one.
        json += (i == 0 ? "\n  " : ",\n  ") + jsonString(field.name) + ": ";
        // The form follows repeated, not the number of elements, so a list of one is still an
        // array. For a single value, elements[0] relies on decodeField() giving an element.
        if (!field.repeated) {
            json += jsonElement(layout, field, value.elements[0]);
            continue;
        }
        json += '[';
        for (qsizetype e = 0; e < value.elements.size(); ++e)
            json += (e == 0 ? "" : ", ") + jsonElement(layout, field, value.elements[e]);
        json += ']';
    }
    return json + "\n}\n";
}

// Gives the bytes of the whole field, to be stored at field.address, or nothing with the reason in
// error. On success error is left untouched.
std::optional<QByteArray> encodeFieldText(const Layout &layout, const LayoutField &field,
                                          const QString &text, QString &error)
{
    // A field that is not repeated takes its text whole, so a comma in it needs no quotes.
    QStringList items{text};
    if (field.repeated) {
        const std::optional<QStringList> list = listItems(text);
        if (!list || list->size() != field.count) {
            error = QStringLiteral("%1 takes a list of %2 values, such as [%3]")
                        .arg(field.name)
                        .arg(field.count)
                        .arg(field.count > 1 ? QStringLiteral("a, b, …") : QStringLiteral("a"));
            return std::nullopt;
        }
        items = *list;
    }
    QByteArray bytes;
    for (const QString &item : items) {
        // An accepted item comes back with exactly elementSize bytes, so the joined items line up
        // with the field. The first item refused ends the work, with its message already in error.
        const std::optional<QByteArray> element = encodeElement(layout, field, item, error);
        if (!element)
            return std::nullopt;
        bytes += *element;
    }
    // A value the layout itself calls invalid is refused before it reaches the memory.
    QByteArray memory(field.address + field.size(), '\0');
    // fieldProblem() is given a memory, not the bytes alone, so they are put at the field's
    // address in a zeroed one that reaches just to the field's end: two bytes at 16 need a memory
    // of 18.
    memory.replace(field.address, field.size(), bytes);
    // A checksum is left out because whether it is right depends on the bytes it sums, which this
    // temporary memory does not hold.
    if (field.production != ProductionRole::Crc16 && field.validity.any()) {
        const QString problem = fieldProblem(layout, field, memory);
        if (!problem.isEmpty()) {
            error = QStringLiteral("%1 %2").arg(field.name, problem);
            return std::nullopt;
        }
    }
    return bytes;
}
