#pragma once

// The reader's own helpers over yaml-cpp's nodes. A refusal is thrown as Refused from deep
// inside the reader and caught once, in readLayout, which turns it (and any yaml-cpp exception)
// into a LayoutError: no exception leaves the room.

#include "layout.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <yaml-cpp/yaml.h>

#include <optional>

namespace layout_yaml {

struct Refused {
    YAML::Mark mark;
    QString message;
};

[[noreturn]] void refuse(const YAML::Node &where, const QString &message);
[[noreturn]] void refuse(const YAML::Mark &where, const QString &message);

// The text of a scalar; refused when the node is a list or a map.
[[nodiscard]] QString scalarText(const YAML::Node &node, const QString &what);

// A whole number as Kaitai writes them: decimal, 0x…, 0o…, 0b…, underscores between digits,
// an optional minus sign.
[[nodiscard]] std::optional<LayoutNumber> parseInteger(const QString &text);
[[nodiscard]] LayoutNumber integerOf(const YAML::Node &node, const QString &what);
// A whole number from `least` to `most`.
[[nodiscard]] int boundedInteger(const YAML::Node &node, const QString &what, int least, int most);

// Kaitai's identifiers: a lower-case letter, then lower-case letters, digits and underscores.
[[nodiscard]] bool isIdentifier(const QString &text);

// The entries of a map, each key a scalar and none twice (YAML allows a repeated key; the same
// field given twice is a mistake), every key among `allowed`.
struct MapEntry {
    QString key;
    YAML::Node keyNode;
    YAML::Node value;
};
[[nodiscard]] QList<MapEntry> mapEntries(const YAML::Node &map, const QString &what,
                                         const QStringList &allowed);
[[nodiscard]] const MapEntry *entry(const QList<MapEntry> &entries, const QString &key);

// One field from its YAML map: its type, size, rules and production role. The place is the
// caller's (a seq's cursor or an instance's pos).
[[nodiscard]] LayoutField readField(const YAML::Node &node, const QString &name, bool inSeq,
                                    const Layout &layout, std::optional<bool> metaBigEndian,
                                    std::optional<TextEncoding> metaEncoding);

[[nodiscard]] std::optional<TextEncoding> encodingOf(const QString &name);

} // namespace layout_yaml
