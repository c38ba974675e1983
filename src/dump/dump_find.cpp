#include "dump_find.h"

#include "cp1251.h"
#include "dump_bytes.h"
#include "dump_text.h"

FindPattern findPatternOf(const FindQuery &query)
{
    if (query.mode == FindMode::Hex) {
        const HexTextReading reading = readHexText(query.text);
        return {reading.ok, reading.bytes, reading.offending};
    }
    QByteArray bytes;
    for (const char32_t character : query.text.toUcs4()) {
        const auto code = cp1251OfUnicode(character);
        if (!code)
            return {false, {}, QString::fromUcs4(&character, 1)};
        bytes += static_cast<char>(*code);
    }
    return {!bytes.isEmpty(), bytes, {}};
}

FindOutcome findInDump(const DumpText &view, const QByteArray &pattern, FindDirection direction)
{
    const int count = view.byteCount();
    const auto length = static_cast<int>(pattern.size());
    if (length == 0 || length > count)
        return {};
    const QByteArray bytes = bytesOf(view, {0, count});
    const int here = editStartByte(view);
    // Forwards the search starts at the caret's byte, or just after the selected match, so that
    // Find Next moves on from it; backwards just before either. Every start is visited once,
    // the selected match itself last.
    const bool forward = direction == FindDirection::Forward;
    const int first = forward ? here + (view.selectionLength() > 0 ? 1 : 0) : here - 1;
    const int starts = count - length + 1;
    for (int step = 0; step < count; ++step) {
        const int unwrapped = forward ? first + step : first - step;
        const int start = (unwrapped % count + count) % count;
        if (start >= starts || bytes.mid(start, length) != pattern)
            continue;
        const bool wrapped = unwrapped < 0 || unwrapped >= count;
        return {wrapped ? FindOutcome::Status::FoundAfterWrapping : FindOutcome::Status::Found,
                {start, length}};
    }
    return {};
}

FindOutcome findAndSelect(DumpText &view, const FindQuery &query, FindDirection direction)
{
    const FindPattern pattern = findPatternOf(query);
    if (!pattern.ok)
        return {};
    const FindOutcome outcome = findInDump(view, pattern.bytes, direction);
    if (outcome.status != FindOutcome::Status::NotFound)
        selectBytes(view, outcome.match,
                    query.mode == FindMode::Hex ? DumpArea::Pairs : DumpArea::Characters);
    return outcome;
}
