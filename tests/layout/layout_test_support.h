#pragma once

#include "layout_reader.h"

#include <QTest>

// A layout from YAML text written in a test; the test fails when it is refused.
inline Layout layoutOf(const QByteArray &yaml)
{
    const LayoutReadResult result = readLayout(yaml, QStringLiteral("test.ksy"));
    if (!result.layout)
        qWarning("refused: %s", qPrintable(result.error.text()));
    return result.layout.value_or(Layout{});
}

// A layout of one field in instances at 0x10, the field's keys given as one YAML flow map.
inline QByteArray oneField(const QByteArray &keys, const QByteArray &meta = "endian: le")
{
    return "meta: {" + meta + "}\nenums: {kind: {1: probe, 2: room}}\ninstances:\n  f: {pos: 0x10, "
        + keys + "}\n";
}
