#pragma once

#include "dump_selection.h"

#include <QByteArray>
#include <QString>

class DumpText;

// Find in a dump: a run of bytes given as hexadecimal pairs ("12 34", as a paste takes them) or
// as text in code page 1251 (the character column's code page), searched from the selection on,
// forwards or backwards, round the end of the dump.
enum class FindMode {
    Hex,
    Text,
};
enum class FindDirection {
    Forward,
    Backward,
};

struct FindQuery {
    QString text;
    FindMode mode = FindMode::Hex;

    friend bool operator==(const FindQuery &, const FindQuery &) = default;
};

// The bytes a query stands for. Refused: `offending` is the group that is not hexadecimal or the
// character code page 1251 lacks; both empty when the query holds no bytes at all.
struct FindPattern {
    bool ok = false;
    QByteArray bytes;
    QString offending;
};
[[nodiscard]] FindPattern findPatternOf(const FindQuery &query);

struct FindOutcome {
    enum class Status {
        Found,
        FoundAfterWrapping, // found only round the end (or the start) of the dump
        NotFound,
    };
    Status status = Status::NotFound;
    ByteRange match;
};

// Where the pattern next occurs: forwards from the caret's byte (from the byte after the
// selection's first, when a match is selected), backwards from the byte before, going on round
// the end. Changes nothing in the view.
[[nodiscard]] FindOutcome findInDump(const DumpText &view, const QByteArray &pattern,
                                     FindDirection direction);

// Finds, and selects the match in the area the query searched: the pairs for hexadecimal bytes,
// the character cells for text.
FindOutcome findAndSelect(DumpText &view, const FindQuery &query, FindDirection direction);
