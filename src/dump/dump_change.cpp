/*
 * Records an edit as the bytes whose pairs it changed, by comparing the view with a snapshot of
 * it. snapshotOf must run before the edit and changeSince after it; the change can then be undone,
 * redone, or merged with the one that followed. Only pairs are stored, because putPairDigits
 * derives each character cell from its pair.
 */
#include "dump_change.h"

#include "dump_text.h"

#include <map>

namespace {

void putPairs(DumpText &view, const DumpChange &change, bool after)
{
    for (const DumpChange::Byte &byte : change.bytes) {
        const std::array<char, 2> &digits = after ? byte.after : byte.before;
        view.putPairDigits(byte.index, digits[0], digits[1]);
    }
}

} // namespace

DumpSnapshot snapshotOf(const DumpText &view)
{
    DumpSnapshot snapshot;
    snapshot.pairs.reserve(2 * view.byteCount());
    for (int byte = 0; byte < view.byteCount(); ++byte) {
        const auto digits = view.pairText(byte);
        snapshot.pairs.append(digits.data(), 2);
    }
    snapshot.caret = view.caret();
    snapshot.anchor = view.anchor();
    return snapshot;
}

DumpChange changeSince(const DumpSnapshot &before, const DumpText &view)
{
    DumpChange change;
    change.caretBefore = before.caret;
    change.anchorBefore = before.anchor;
    change.caretAfter = view.caret();
    change.anchorAfter = view.anchor();
    // Stops at the shorter side, so a view refilled with another size since the snapshot is not
    // read past either end.
    const int bytes = std::min(view.byteCount(), static_cast<int>(before.pairs.size() / 2));
    for (int byte = 0; byte < bytes; ++byte) {
        const auto now = view.pairText(byte);
        const std::array<char, 2> then{before.pairs.at(2 * byte), before.pairs.at(2 * byte + 1)};
        // Characters are compared, not values: "ab" rewritten as "AB" is a change, though the byte
        // is 0xAB both times.
        if (now != then)
            change.bytes.push_back({byte, then, now});
    }
    return change;
}

void undoChange(DumpText &view, const DumpChange &change)
{
    putPairs(view, change, false);
    // The length is signed: anchor 52 and caret 6 pass -46, from which setSelection gets back to
    // 6.
    view.setSelection(change.anchorBefore, change.caretBefore - change.anchorBefore);
}

void redoChange(DumpText &view, const DumpChange &change)
{
    putPairs(view, change, true);
    view.setSelection(change.anchorAfter, change.caretAfter - change.anchorAfter);
}

DumpChange mergeChanges(const DumpChange &first, const DumpChange &second)
{
    std::map<int, DumpChange::Byte> bytes;
    for (const DumpChange::Byte &byte : first.bytes)
        bytes[byte.index] = byte;
    for (const DumpChange::Byte &byte : second.bytes) {
        // A byte in both changes keeps its first `before` and takes the later `after`: FF to F1,
        // then F1 to 12, becomes FF to 12.
        const auto known = bytes.find(byte.index);
        if (known == bytes.end())
            bytes[byte.index] = byte;
        else
            known->second.after = byte.after;
    }

    DumpChange merged;
    merged.caretBefore = first.caretBefore;
    merged.anchorBefore = first.anchorBefore;
    merged.caretAfter = second.caretAfter;
    merged.anchorAfter = second.anchorAfter;
    for (const auto &[index, byte] : bytes) {
        if (byte.before != byte.after)
            merged.bytes.push_back(byte);
    }
    return merged;
}
