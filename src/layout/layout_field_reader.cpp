/*
 * Turns one YAML node of a layout file into a checked LayoutField. readField settles the kind and
 * element size first, then the repeat, the enum, the valid rules and the production role, and the
 * later steps read what the earlier ones stored in the field, so their order matters. Whatever
 * does not fit goes to refuse with the node at fault. The code counts on refuse not returning:
 * optionals and pointers are used right after such a check without another test.
 */
#include "layout_yaml.h"

#include "ds24b33_commands.h"

#include <QRegularExpression>

namespace layout_yaml {

namespace {

// What a type name says by itself. width stays 0 for str and strz, whose length must come from
// size, and bigEndian stays unset when the name has no le or be, so that readField can fall back
// to the byte order of meta.
struct ParsedType {
    FieldKind kind = FieldKind::Raw;
    int width = 0; // 0: the size says
    std::optional<bool> bigEndian;
};

// Gives nullopt for a name it does not know and leaves the message to readField, which has the
// node to point at. The name u2le splits into the letter u, width 2 and little-endian; plain u2
// leaves the order open.
[[nodiscard]] std::optional<ParsedType> parseType(const QString &name)
{
    if (name == QStringLiteral("str"))
        return ParsedType{FieldKind::String, 0, std::nullopt};
    if (name == QStringLiteral("strz"))
        return ParsedType{FieldKind::StringZ, 0, std::nullopt};
    static const QRegularExpression number(QStringLiteral("^([usf])([1248])(le|be)?$"));
    const QRegularExpressionMatch match = number.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    const QChar letter = match.captured(1)[0];
    const int width = match.captured(2).toInt();
    ParsedType type;
    type.kind = letter == u'u' ? FieldKind::Unsigned
                               : (letter == u's' ? FieldKind::Signed : FieldKind::Float);
    type.width = width;
    // The pattern lets the widths 1 and 2 through for f as well, so f1 and f2 are turned away
    // here.
    if (type.kind == FieldKind::Float && width < 4)
        return std::nullopt;
    if (match.hasCaptured(3) && !match.captured(3).isEmpty()) {
        if (width == 1)
            return std::nullopt; // a single byte has no byte order
        type.bigEndian = match.captured(3) == QStringLiteral("be");
    }
    return type;
}

// Gives the fixed bytes of a contents entry. A single scalar is text even when it looks like a
// number: 65 becomes the two characters 6 and 5. In a list, an item that parses as an integer is
// one byte, so the list 65, AB gives the three bytes 41 41 42 in hexadecimal.
[[nodiscard]] QByteArray contentsOf(const YAML::Node &node)
{
    if (node.IsScalar())
        return QString::fromStdString(node.Scalar()).toUtf8();
    if (!node.IsSequence() || node.size() == 0)
        refuse(node, QStringLiteral("contents must be a text or a list of bytes and texts"));
    QByteArray bytes;
    for (const YAML::Node &item : node) {
        const QString text = scalarText(item, QStringLiteral("an item of contents"));
        if (const std::optional<LayoutNumber> n = parseInteger(text)) {
            // The check comes before the cast to char, which would silently drop the higher bits:
            // 256 would turn into 0.
            if (n->negative || n->magnitude > 0xFF)
                refuse(item,
                       QStringLiteral("a byte of contents must be from 0 to 255, not %1")
                           .arg(n->text()));
            bytes.append(static_cast<char>(n->magnitude));
        } else {
            bytes.append(text.toUtf8());
        }
    }
    return bytes;
}

// Reads one number of a valid rule. It tries a named enum member first, then an integer, then, for
// a float field, a fraction. The field must already have its kind and enumName.
[[nodiscard]] LayoutNumber ruleNumber(const YAML::Node &node, const LayoutField &field,
                                      const Layout &layout)
{
    const QString text = scalarText(node, QStringLiteral("a valid value"));
    if (!field.enumName.isEmpty() && text.startsWith(field.enumName + QStringLiteral("::"))) {
        // The 2 skips the double colon: with an enum called mode, the text mode::on leaves the
        // member on, which is then looked up among the names. The map is keyed by number, so the
        // search goes through its values and takes the lowest number with that name.
        const QString member = text.mid(field.enumName.size() + 2);
        const LayoutEnum values = layout.enums.value(field.enumName);
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.value() == member)
                return LayoutNumber::ofSigned(it.key());
        }
        refuse(node, QStringLiteral("enum %1 has no value named %2").arg(field.enumName, member));
    }
    // Integers are tried first for float fields too, so a bound of 1 on an f4 is held as an
    // integer. LayoutNumber::compare converts it when the other side is a float.
    if (const std::optional<LayoutNumber> n = parseInteger(text))
        return *n;
    if (field.kind == FieldKind::Float) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (ok)
            return LayoutNumber::ofFloat(value);
    }
    refuse(node, QStringLiteral("\"%1\" is not a number %2 can hold").arg(text, field.name));
}

// Fills field.validity from the short form, a bare value that means eq, or from a map of rules. It
// relies on kind, repeated, count and enumName being set, so readField calls it after those steps.
void readValidity(const YAML::Node &node, LayoutField &field, const Layout &layout)
{
    const bool isString = field.kind == FieldKind::String || field.kind == FieldKind::StringZ;
    if (!field.isInteger() && field.kind != FieldKind::Float && !isString)
        refuse(
            node,
            QStringLiteral("valid applies to numbers and texts, not to %1").arg(field.typeText()));
    if (field.repeated)
        refuse(node,
               QStringLiteral("valid applies to one value, not to the %1 values of a repeat")
                   .arg(field.count));
    // A bare 5 on an integer field is stored just as a map with eq: 5 would be. For a string field
    // the text is kept as it is, without a try at reading it as a number.
    if (!node.IsMap()) {
        if (isString)
            field.validity.eqText = scalarText(node, QStringLiteral("valid"));
        else
            field.validity.eq = ruleNumber(node, field, layout);
        return;
    }
    // The loop below leans on these lists: for a string it takes the key to be eq without looking,
    // and for a number its last branch takes what remains to be any-of. A key added here needs a
    // branch of its own there.
    const QStringList keys = isString
        ? QStringList{QStringLiteral("eq")}
        : QStringList{QStringLiteral("eq"), QStringLiteral("min"), QStringLiteral("max"),
                      QStringLiteral("any-of")};
    for (const MapEntry &e : mapEntries(node, QStringLiteral("valid"), keys)) {
        if (isString)
            field.validity.eqText = scalarText(e.value, QStringLiteral("valid eq"));
        else if (e.key == QStringLiteral("eq"))
            field.validity.eq = ruleNumber(e.value, field, layout);
        else if (e.key == QStringLiteral("min"))
            field.validity.min = ruleNumber(e.value, field, layout);
        else if (e.key == QStringLiteral("max"))
            field.validity.max = ruleNumber(e.value, field, layout);
        else {
            if (!e.value.IsSequence() || e.value.size() == 0)
                refuse(e.value, QStringLiteral("any-of must be a list of values"));
            for (const YAML::Node &item : e.value)
                field.validity.anyOf.append(ruleNumber(item, field, layout));
        }
    }
}

// Sets the production role and what belongs to it: the encoding of a serial or the range of a
// crc16. It compares the role with the field's kind, total size, repeat and byte order, so those
// must be final before the call.
void readProduction(const QList<MapEntry> &entries, LayoutField &field)
{
    const MapEntry *role = entry(entries, QStringLiteral("-production"));
    const MapEntry *encoding = entry(entries, QStringLiteral("-encoding"));
    const MapEntry *range = entry(entries, QStringLiteral("-range"));
    // Without a role the other two keys would have no effect, so they are refused. If both are
    // present, -encoding is the one named in the message.
    if (!role) {
        if (encoding || range)
            refuse((encoding ? encoding : range)->keyNode,
                   QStringLiteral("%1 belongs to a field with -production")
                       .arg((encoding ? encoding : range)->key));
        return;
    }
    const QString name = scalarText(role->value, QStringLiteral("-production"));
    const bool binary = field.isInteger() || field.kind == FieldKind::Raw;
    // size() covers the whole repeat, so for a crc16 both a u2 and a u1 repeated twice meet the 2
    // bytes asked for. Text, float and contents fields fail on binary whatever their size.
    const auto requireSize = [&](int size, const QString &what) {
        if (field.size() != size || !binary)
            refuse(role->value,
                   QStringLiteral("-production: %1 needs %2 bytes of raw bytes or an "
                                  "unsigned integer, not %3")
                       .arg(what)
                       .arg(size)
                       .arg(field.typeText()));
    };
    if (name == QStringLiteral("serial")) {
        field.production = ProductionRole::Serial;
        if (field.kind != FieldKind::Unsigned && field.kind != FieldKind::Raw
            && field.kind != FieldKind::String)
            refuse(role->value,
                   QStringLiteral("a serial goes into an unsigned integer, a str or "
                                  "raw bytes, not %1")
                       .arg(field.typeText()));
        if (field.repeated)
            refuse(role->value, QStringLiteral("a serial is one value, not a repeat"));
        // Without -encoding the kind decides: a str means ascii, a u4be means be, and a u1 means
        // le because one byte has no order. Raw bytes give no hint, so there the key is required.
        QString how;
        if (encoding)
            how = scalarText(encoding->value, QStringLiteral("-encoding"));
        else if (field.kind == FieldKind::String)
            how = QStringLiteral("ascii");
        else if (field.kind == FieldKind::Unsigned)
            how = field.bigEndian && field.size() > 1 ? QStringLiteral("be") : QStringLiteral("le");
        else
            refuse(role->value,
                   QStringLiteral("a serial in raw bytes needs -encoding: le, be, bcd "
                                  "or ascii"));
        static const QMap<QString, SerialEncoding> encodings{
            {QStringLiteral("le"), SerialEncoding::LittleEndian},
            {QStringLiteral("be"), SerialEncoding::BigEndian},
            {QStringLiteral("bcd"), SerialEncoding::Bcd},
            {QStringLiteral("ascii"), SerialEncoding::Ascii}};
        // The defaults chosen above are all in the map, so this can fail just when -encoding was
        // written, and encoding is not null in the refusal. The same holds for the three checks
        // that follow, since a default agrees with its field.
        if (!encodings.contains(how))
            refuse(encoding->value,
                   QStringLiteral("-encoding must be le, be, bcd or ascii, not \"%1\"").arg(how));
        field.serialEncoding = encodings.value(how);
        const bool binaryOrder = how == QStringLiteral("le") || how == QStringLiteral("be");
        if (field.kind == FieldKind::String && how != QStringLiteral("ascii"))
            refuse(encoding->value, QStringLiteral("a serial in a str is stored as ascii digits"));
        if (field.kind == FieldKind::Unsigned && how == QStringLiteral("ascii"))
            refuse(encoding->value,
                   QStringLiteral("ascii digits go into a str or raw bytes, not "
                                  "an integer"));
        // A u4le with -encoding: be is refused, while a u1 takes either order. bcd is not a binary
        // order and passes for an unsigned integer without this comparison.
        if (field.kind == FieldKind::Unsigned && binaryOrder && field.size() > 1
            && field.bigEndian != (how == QStringLiteral("be")))
            refuse(
                encoding->value,
                QStringLiteral("-encoding: %1 contradicts the type %2").arg(how, field.typeText()));
    } else if (name == QStringLiteral("rom")) {
        field.production = ProductionRole::Rom;
        requireSize(ChipFieldLayout::RomLength, name);
    } else if (name == QStringLiteral("date")) {
        field.production = ProductionRole::Date;
        requireSize(ChipFieldLayout::DateLength, name);
    } else if (name == QStringLiteral("crc16")) {
        field.production = ProductionRole::Crc16;
        requireSize(2, name);
        if (!range)
            refuse(role->value,
                   QStringLiteral("-production: crc16 needs -range: [FROM, TO], the "
                                  "bytes it sums"));
        if (!range->value.IsSequence() || range->value.size() != 2)
            refuse(range->value,
                   QStringLiteral("-range must be a list of two addresses [FROM, TO]"));
        // Both ends are addresses, so the highest one allowed is the memory size less one. FROM
        // may equal TO, which names a single address.
        const int last = ds24b33::DataMemorySize - 1;
        field.crcFrom = boundedInteger(range->value[0], QStringLiteral("-range FROM"), 0, last);
        field.crcTo = boundedInteger(range->value[1], QStringLiteral("-range TO"), 0, last);
        if (field.crcFrom > field.crcTo)
            refuse(range->value, QStringLiteral("-range FROM must not lie after TO"));
    } else {
        refuse(
            role->value,
            QStringLiteral("-production must be serial, rom, date or crc16, not \"%1\"").arg(name));
    }
    // These two catch a key written beside the wrong role, such as -range with a serial. They come
    // after the branches because production is set there.
    if (encoding && field.production != ProductionRole::Serial)
        refuse(encoding->keyNode, QStringLiteral("-encoding belongs to -production: serial"));
    if (range && field.production != ProductionRole::Crc16)
        refuse(range->keyNode, QStringLiteral("-range belongs to -production: crc16"));
}

} // namespace

// Builds the field from its node, with the byte order and text encoding of meta as fallbacks.
// layout.enums must be filled beforehand, since enum and valid look names up in it. The address
// keeps its default: pos is admitted as a key but not read here.
LayoutField readField(const YAML::Node &node, const QString &name, bool inSeq, const Layout &layout,
                      std::optional<bool> metaBigEndian, std::optional<TextEncoding> metaEncoding)
{
    QStringList keys{
        QStringLiteral("type"),        QStringLiteral("size"),      QStringLiteral("contents"),
        QStringLiteral("encoding"),    QStringLiteral("repeat"),    QStringLiteral("repeat-expr"),
        QStringLiteral("enum"),        QStringLiteral("doc"),       QStringLiteral("valid"),
        QStringLiteral("-production"), QStringLiteral("-encoding"), QStringLiteral("-range")};
    // A seq entry carries its name in id, and a field outside the seq carries its place in pos;
    // the key of the other form is left off the list.
    keys.prepend(inSeq ? QStringLiteral("id") : QStringLiteral("pos"));
    const QString what =
        name.isEmpty() ? QStringLiteral("a field") : QStringLiteral("field %1").arg(name);
    const QList<MapEntry> entries = mapEntries(node, what, keys);

    LayoutField field;
    field.name = name;
    // yaml-cpp counts lines and columns from 0, while the field keeps them from 1.
    field.line = node.Mark().line + 1;
    field.column = node.Mark().column + 1;
    const MapEntry *type = entry(entries, QStringLiteral("type"));
    const MapEntry *size = entry(entries, QStringLiteral("size"));
    const MapEntry *contents = entry(entries, QStringLiteral("contents"));
    const MapEntry *encoding = entry(entries, QStringLiteral("encoding"));
    const int memory = ds24b33::DataMemorySize;
    // 0 when the field gives no size.
    const int sizeValue = size ? boundedInteger(size->value, QStringLiteral("size"), 1, memory) : 0;

    // The bytes themselves give elementSize, so a type or size beside them could contradict it and
    // is refused, even if it happens to agree.
    if (contents) {
        if (type || size)
            refuse((type ? type : size)->keyNode,
                   QStringLiteral("contents gives the bytes and their size; %1 does not go with it")
                       .arg((type ? type : size)->key));
        field.kind = FieldKind::Contents;
        field.contents = contentsOf(contents->value);
        field.elementSize = static_cast<int>(field.contents.size());
        if (field.elementSize > memory)
            refuse(contents->value, QStringLiteral("contents are longer than the memory"));
        field.typeName = QStringLiteral("contents");
    } else if (type) {
        field.typeName = scalarText(type->value, QStringLiteral("type"));
        const std::optional<ParsedType> parsed = parseType(field.typeName);
        if (!parsed)
            refuse(type->value,
                   QStringLiteral("the type \"%1\" is not one this program reads (u1 "
                                  "u2 u4 u8 s1 s2 s4 s8 with le or be, f4 f8, str, "
                                  "strz, or no type for raw bytes)")
                       .arg(field.typeName));
        field.kind = parsed->kind;
        if (parsed->width > 0) {
            field.elementSize = parsed->width;
            // A size beside a numeric type is allowed when it repeats the width: u4 with size 4
            // passes, u4 with size 8 does not.
            if (sizeValue != 0 && sizeValue != parsed->width)
                refuse(size->value,
                       QStringLiteral("%1 takes %2 bytes, not size %3")
                           .arg(field.typeName)
                           .arg(parsed->width)
                           .arg(sizeValue));
            if (parsed->width > 1) {
                if (!parsed->bigEndian && !metaBigEndian)
                    refuse(type->value,
                           QStringLiteral("%1 needs a byte order: write %1le or %1be, "
                                          "or give meta endian")
                               .arg(field.typeName));
                // The suffix of the type wins over meta, so u2be stays big-endian in a
                // little-endian layout. Single bytes skip this block and keep bigEndian false.
                field.bigEndian = parsed->bigEndian ? *parsed->bigEndian : *metaBigEndian;
            }
        } else {
            if (sizeValue == 0)
                refuse(type->value,
                       QStringLiteral("%1 needs a size: its place in the memory must not "
                                      "depend on what it holds")
                           .arg(field.typeName));
            field.elementSize = sizeValue;
            // The field's own encoding replaces the one from meta. An unknown name is refused and
            // does not fall back to meta.
            std::optional<TextEncoding> textEncoding = metaEncoding;
            if (encoding) {
                const QString encodingText =
                    scalarText(encoding->value, QStringLiteral("encoding"));
                textEncoding = encodingOf(encodingText);
                if (!textEncoding)
                    refuse(encoding->value,
                           QStringLiteral("the encoding \"%1\" is not one this "
                                          "program reads (ASCII, UTF-8, CP1251)")
                               .arg(encodingText));
            }
            if (!textEncoding)
                refuse(type->value,
                       QStringLiteral("%1 needs an encoding (ASCII, UTF-8 or CP1251), "
                                      "here or in meta")
                           .arg(field.typeName));
            field.encoding = *textEncoding;
        }
    } else {
        // With neither type nor contents the field keeps its default kind, Raw, and its size has
        // to be written out.
        if (sizeValue == 0)
            refuse(node, QStringLiteral("%1 needs a type, a size or contents").arg(what));
        field.elementSize = sizeValue;
    }
    // The kind is settled by now, so this one check covers numbers, raw bytes and contents alike.
    // An encoding inherited from meta is not affected, as the test looks at the field's own key.
    if (encoding && field.kind != FieldKind::String && field.kind != FieldKind::StringZ)
        refuse(encoding->keyNode, QStringLiteral("encoding belongs to a str or strz field"));

    const MapEntry *repeat = entry(entries, QStringLiteral("repeat"));
    const MapEntry *repeatExpr = entry(entries, QStringLiteral("repeat-expr"));
    if (repeat) {
        const QString how = scalarText(repeat->value, QStringLiteral("repeat"));
        if (how != QStringLiteral("expr"))
            refuse(repeat->value,
                   QStringLiteral("repeat: %1 is not read here: a field in the "
                                  "memory has a fixed count, repeat: expr")
                       .arg(how));
        if (!repeatExpr)
            refuse(repeat->keyNode, QStringLiteral("repeat: expr needs repeat-expr, the count"));
        if (field.kind == FieldKind::Contents)
            refuse(repeat->keyNode, QStringLiteral("contents are not repeated"));
        // The flag is kept apart from the count: repeat-expr 1 is still a repeat, shown as u1[1],
        // and is refused for valid and for a serial.
        field.repeated = true;
        field.count = boundedInteger(repeatExpr->value, QStringLiteral("repeat-expr"), 1, memory);
        // Element size and count may each fit the memory while their product does not.
        if (field.size() > memory)
            refuse(repeatExpr->value,
                   QStringLiteral("%1 repeated %2 times is longer than the memory")
                       .arg(field.typeText())
                       .arg(field.count));
    } else if (repeatExpr) {
        refuse(repeatExpr->keyNode, QStringLiteral("repeat-expr needs repeat: expr"));
    }

    // The enum has to be stored before valid is read, because ruleNumber resolves member names
    // through enumName.
    if (const MapEntry *e = entry(entries, QStringLiteral("enum"))) {
        field.enumName = scalarText(e->value, QStringLiteral("enum"));
        if (!field.isInteger())
            refuse(e->value,
                   QStringLiteral("an enum names integers, not %1").arg(field.typeText()));
        if (!layout.enums.contains(field.enumName))
            refuse(e->value,
                   QStringLiteral("there is no enum \"%1\" in enums").arg(field.enumName));
    }
    if (const MapEntry *e = entry(entries, QStringLiteral("doc")))
        field.doc = scalarText(e->value, QStringLiteral("doc")).trimmed();
    if (const MapEntry *e = entry(entries, QStringLiteral("valid")))
        readValidity(e->value, field, layout);
    // This comes after the repeat, since both size() and the ban on a repeated serial depend on
    // it.
    readProduction(entries, field);
    if (field.production != ProductionRole::None && !field.enumName.isEmpty())
        refuse(node, QStringLiteral("a production field has no enum"));
    return field;
}

} // namespace layout_yaml
