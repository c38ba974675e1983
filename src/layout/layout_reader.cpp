/*
 * Turns the YAML text of a layout into a Layout, or into a LayoutError that says what was refused
 * and where. readLayoutFile() loads the bytes and hands them to readLayout(), which parses them
 * and passes the root node to readDocument(). That takes the sections in a fixed order, whatever
 * their order in the file: meta and enums first, because readField() is given both, then seq and
 * instances, whose fields go through place() into layout.fields. Problems are reported through
 * refuse(), whose exception readLayout() turns into the error, so a half-built Layout does not
 * reach the caller.
 */
#include "layout_reader.h"

#include "layout_yaml.h"

#include "ds24b33_commands.h"
#include "hex_text.h"

#include <QFile>

using namespace layout_yaml;

namespace {

// What meta states for the fields that follow. An empty optional means that meta did not say,
// which is kept apart from le (false), so readField() can tell a missing endian from a chosen one.
struct Meta {
    std::optional<bool> bigEndian;
    std::optional<TextEncoding> encoding;
};

// The id and title go straight into the layout; the endian and encoding come back to the caller,
// which hands them on to readField() for the single fields.
[[nodiscard]] Meta readMeta(const YAML::Node &node, Layout &layout)
{
    Meta meta;
    const QStringList keys{QStringLiteral("id"), QStringLiteral("title"), QStringLiteral("endian"),
                           QStringLiteral("encoding")};
    for (const MapEntry &e : mapEntries(node, QStringLiteral("meta"), keys)) {
        const QString value = scalarText(e.value, QStringLiteral("meta %1").arg(e.key));
        if (e.key == QStringLiteral("id")) {
            if (!isIdentifier(value))
                refuse(e.value,
                       QStringLiteral("meta id must be lower-case letters, digits and "
                                      "underscores, beginning with a letter"));
            layout.id = value;
        } else if (e.key == QStringLiteral("title")) {
            layout.title = value;
        } else if (e.key == QStringLiteral("endian")) {
            if (value != QStringLiteral("le") && value != QStringLiteral("be"))
                refuse(e.value,
                       QStringLiteral("meta endian must be le or be, not \"%1\"").arg(value));
            meta.bigEndian = value == QStringLiteral("be");
        } else {
            // Of the four keys in the list, encoding is the one left for this branch. A key added
            // to the list needs a branch of its own above, or its value would be taken for an
            // encoding.
            meta.encoding = encodingOf(value);
            if (!meta.encoding)
                refuse(e.value,
                       QStringLiteral("the encoding \"%1\" is not one this program reads "
                                      "(ASCII, UTF-8, CP1251)")
                           .arg(value));
        }
    }
    return meta;
}

// Fills layout.enums with tables from number to name. A name may be given directly (1: ready) or
// as a map with an id (1: {id: ready, doc: …}); the doc is accepted and dropped.
void readEnums(const YAML::Node &node, Layout &layout)
{
    for (const MapEntry &e : mapEntries(node, QStringLiteral("enums"), {})) {
        if (!isIdentifier(e.key))
            refuse(e.keyNode,
                   QStringLiteral("the enum name \"%1\" must be lower-case letters, "
                                  "digits and underscores")
                       .arg(e.key));
        LayoutEnum values;
        QSet<QString> names;
        const QString what = QStringLiteral("enum %1").arg(e.key);
        for (const MapEntry &v : mapEntries(e.value, what, {})) {
            const std::optional<LayoutNumber> number = parseInteger(v.key);
            // The bound keeps the cast and the multiplication below from overflowing: a key of -3
            // has magnitude 3 and becomes -3. INT64_MIN, whose magnitude is one above INT64_MAX,
            // is refused too. Using number afterwards counts on refuse() not returning.
            if (!number || number->magnitude > static_cast<std::uint64_t>(INT64_MAX))
                refuse(v.keyNode,
                       QStringLiteral("a key of %1 must be a whole number, not \"%2\"")
                           .arg(what, v.key));
            const std::int64_t key =
                static_cast<std::int64_t>(number->magnitude) * (number->negative ? -1 : 1);
            // Keys are compared as numbers, not as written, so 16 and 0x10 in one enum clash.
            if (values.contains(key))
                refuse(v.keyNode, QStringLiteral("%1 gives the value %2 twice").arg(what).arg(key));
            QString name;
            if (v.value.IsMap()) {
                const QList<MapEntry> parts =
                    mapEntries(v.value, what, {QStringLiteral("id"), QStringLiteral("doc")});
                const MapEntry *id = entry(parts, QStringLiteral("id"));
                if (!id)
                    refuse(v.value, QStringLiteral("a value of %1 needs an id").arg(what));
                name = scalarText(id->value, QStringLiteral("id"));
            } else {
                name = scalarText(v.value, QStringLiteral("a name in %1").arg(what));
            }
            if (!isIdentifier(name))
                refuse(v.value,
                       QStringLiteral("the name \"%1\" in %2 must be lower-case letters, "
                                      "digits and underscores")
                           .arg(name, what));
            // numberOf() in layout_text.cpp finds a number by its name and takes the first match,
            // so a name has to stand for one value.
            if (names.contains(name))
                refuse(v.value, QStringLiteral("%1 names two values %2").arg(what, name));
            names.insert(name);
            values.insert(key, name);
        }
        layout.enums.insert(e.key, values);
    }
}

[[nodiscard]] QString spanText(const LayoutField &field)
{
    return QStringLiteral("%1 to %2")
        .arg(hexAddressText(field.address), hexAddressText(field.last()));
}

// The field fits the memory, overlaps no other and is the only one of its name and role.
void place(const YAML::Node &node, LayoutField field, Layout &layout)
{
    if (layout.field(field.name))
        refuse(node, QStringLiteral("there are two fields named %1").arg(field.name));
    // last() is the address of the field's last byte, so a field may end on 01FF itself: four
    // bytes at 01FC pass, while at 01FD they end at 0200 and are refused.
    if (field.last() >= ds24b33::DataMemorySize)
        refuse(node,
               QStringLiteral("field %1 (%2 bytes from %3) runs past the end of the memory "
                              "at 01FF")
                   .arg(field.name)
                   .arg(field.size())
                   .arg(hexAddressText(field.address)));
    for (const LayoutField &other : layout.fields) {
        // Both ends are inclusive. Fields at 0 to 3 and 3 to 5 share byte 3 and are refused; for 0
        // to 3 and 4 to 5 the test 4 <= 3 is false, and they may stand side by side.
        if (field.address <= other.last() && other.address <= field.last())
            refuse(node,
                   QStringLiteral("field %1 (%2) overlaps field %3 (%4, line %5)")
                       .arg(field.name, spanText(field), other.name, spanText(other))
                       .arg(other.line));
        // None is the role of an ordinary field and may occur often; another role has one holder
        // at most.
        if (field.production != ProductionRole::None && other.production == field.production)
            refuse(node,
                   QStringLiteral("field %1 and field %2 (line %3) are both the same "
                                  "production field")
                       .arg(field.name, other.name)
                       .arg(other.line));
    }
    // Storing a checksum inside its own range would change the bytes it was computed from. With
    // crcFrom 0 and crcTo 29, a checksum at 30 to 31 passes and one at 29 to 30 is refused.
    if (field.production == ProductionRole::Crc16 && field.address <= field.crcTo
        && field.crcFrom <= field.last())
        refuse(node,
               QStringLiteral("the checksum %1 (%2) lies inside the range it sums, %3 to %4")
                   .arg(field.name, spanText(field), hexAddressText(field.crcFrom),
                        hexAddressText(field.crcTo)));
    // Later fields are compared with this one from here on, so an overlap is reported at the later
    // of the two.
    layout.fields.append(std::move(field));
}

// Gives the fields their addresses by adding up sizes from 0: fields of 1, 4 and 2 bytes land at
// 0, 1 and 5. No alignment is inserted.
void readSeq(const YAML::Node &node, Layout &layout, const Meta &meta)
{
    if (!node.IsSequence())
        refuse(node, QStringLiteral("seq must be a list of fields"));
    int address = 0;
    for (const YAML::Node &item : node) {
        // Checked before the lookup because yaml-cpp throws its own exception when a scalar is
        // indexed by a key. On a map, an absent key gives a node that tests false.
        if (!item.IsMap())
            refuse(item, QStringLiteral("a field of seq must be a map with an id"));
        const YAML::Node id = item["id"];
        if (!id)
            refuse(item, QStringLiteral("a field of seq needs an id"));
        const QString name = scalarText(id, QStringLiteral("id"));
        if (!isIdentifier(name))
            refuse(id,
                   QStringLiteral("the id \"%1\" must be lower-case letters, digits and "
                                  "underscores, beginning with a letter")
                       .arg(name));
        LayoutField field = readField(item, name, true, layout, meta.bigEndian, meta.encoding);
        field.address = address;
        // The size is added before the call below moves the field away. place() ends the reading
        // at the first field that passes the end of the memory, so the address does not keep
        // climbing.
        address += field.size();
        place(item, std::move(field), layout);
    }
}

// Instances carry their own address, so they may leave gaps and need no order. place() compares
// them with the seq fields already in the layout.
void readInstances(const YAML::Node &node, Layout &layout, const Meta &meta)
{
    for (const MapEntry &e : mapEntries(node, QStringLiteral("instances"), {})) {
        if (!isIdentifier(e.key))
            refuse(e.keyNode,
                   QStringLiteral("the name \"%1\" must be lower-case letters, digits "
                                  "and underscores, beginning with a letter")
                       .arg(e.key));
        if (!e.value.IsMap())
            refuse(e.value, QStringLiteral("instance %1 must be a map with pos").arg(e.key));
        const YAML::Node pos = e.value["pos"];
        if (!pos)
            refuse(e.value,
                   QStringLiteral("instance %1 needs pos, its address (an instance "
                                  "computed from others is not read here)")
                       .arg(e.key));
        LayoutField field = readField(e.value, e.key, false, layout, meta.bigEndian, meta.encoding);
        // Just the start is bounded here; place() checks the end. A two-byte field at pos 511
        // passes this line and is refused there.
        field.address = boundedInteger(pos, QStringLiteral("pos"), 0, ds24b33::DataMemorySize - 1);
        place(e.value, std::move(field), layout);
    }
}

[[nodiscard]] Layout readDocument(const YAML::Node &root, const QString &fileName)
{
    // An empty file loads as a null node, which is not a map, and is refused here.
    if (!root.IsMap())
        refuse(root, QStringLiteral("a layout file is a YAML map with meta and seq or instances"));
    const QStringList keys{QStringLiteral("meta"), QStringLiteral("doc"), QStringLiteral("enums"),
                           QStringLiteral("seq"), QStringLiteral("instances")};
    const QList<MapEntry> entries = mapEntries(root, QStringLiteral("the file"), keys);
    Layout layout;
    layout.fileName = fileName;
    Meta meta;
    if (const MapEntry *e = entry(entries, QStringLiteral("meta")))
        meta = readMeta(e->value, layout);
    // The call matters for the check that scalarText() makes; the text itself is dropped.
    if (const MapEntry *e = entry(entries, QStringLiteral("doc")))
        (void)scalarText(e->value, QStringLiteral("doc"));
    if (const MapEntry *e = entry(entries, QStringLiteral("enums")))
        readEnums(e->value, layout);
    if (const MapEntry *e = entry(entries, QStringLiteral("seq")))
        readSeq(e->value, layout, meta);
    if (const MapEntry *e = entry(entries, QStringLiteral("instances")))
        readInstances(e->value, layout, meta);
    // A file with meta, doc and enums alone gets this far, but it describes no bytes.
    if (layout.fields.isEmpty())
        refuse(root, QStringLiteral("the layout names no field: give seq or instances"));
    return layout;
}

[[nodiscard]] LayoutError errorAt(const QString &fileName, const YAML::Mark &mark,
                                  const QString &message)
{
    // yaml-cpp counts from 0 and gives -1 where it knows no place.
    return {fileName, mark.line >= 0 ? mark.line + 1 : 0, mark.column >= 0 ? mark.column + 1 : 0,
            message};
}

} // namespace

QString LayoutError::text() const
{
    if (line <= 0)
        return fileName.isEmpty() ? message : QStringLiteral("%1: %2").arg(fileName, message);
    return QStringLiteral("%1:%2:%3: %4").arg(fileName).arg(line).arg(column).arg(message);
}

LayoutReadResult readLayout(const QByteArray &text, const QString &fileName)
{
    LayoutReadResult result;
    // Tested before parsing, so the parser is not given an oversized text. Exactly
    // MaxLayoutFileSize bytes are still accepted.
    if (text.size() > MaxLayoutFileSize) {
        result.error = {fileName, 0, 0,
                        QStringLiteral("the file is larger than a layout file can be (1 MiB)")};
        return result;
    }
    // The layout is assigned only if readDocument() returns, so after a failure it stays empty and
    // error is filled. YAML::Exception derives from std::exception and must be caught ahead of it,
    // or the position in its mark would be lost.
    try {
        const YAML::Node root = YAML::Load(text.toStdString());
        result.layout = readDocument(root, fileName);
    } catch (const Refused &refused) {
        result.error = errorAt(fileName, refused.mark, refused.message);
    } catch (const YAML::Exception &error) {
        // The parser's own words name the YAML rule that the text breaks.
        result.error =
            errorAt(fileName, error.mark,
                    QStringLiteral("not valid YAML: %1").arg(QString::fromStdString(error.msg)));
    } catch (const std::exception &error) {
        result.error = {
            fileName, 0, 0,
            QStringLiteral("cannot be read: %1").arg(QString::fromLocal8Bit(error.what()))};
    }
    return result;
}

LayoutReadResult readLayoutFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        LayoutReadResult result;
        result.error = {path, 0, 0, QStringLiteral("cannot be opened: %1").arg(file.errorString())};
        return result;
    }
    // One byte more than the limit is enough for readLayout() to see that the file is too large,
    // without loading the rest of it.
    const QByteArray text = file.read(MaxLayoutFileSize + 1);
    return readLayout(text, path);
}
