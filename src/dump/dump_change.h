#pragma once

#include <QByteArray>

#include <array>
#include <vector>

class DumpText;

// The pairs of a view as they stand (two characters per byte, in the case they have: a pair that
// an Intel HEX file wrote in lower case stays lower case), with its caret and anchor. Taken
// before an edit so that the edit can be told as a change afterwards.
struct DumpSnapshot {
    QByteArray pairs;
    int caret = 0;
    int anchor = 0;
};

// One edit of a view as the bytes it changed: each with its pair before and after, in byte order,
// and the caret and anchor before and after. Undoing and redoing it writes whole pairs through
// the model's cell update, so the text keeps its length and every character cell follows its pair.
struct DumpChange {
    struct Byte {
        int index = 0;
        std::array<char, 2> before{};
        std::array<char, 2> after{};
    };
    std::vector<Byte> bytes;
    int caretBefore = 0;
    int anchorBefore = 0;
    int caretAfter = 0;
    int anchorAfter = 0;

    [[nodiscard]] bool isEmpty() const { return bytes.empty(); }
};

[[nodiscard]] DumpSnapshot snapshotOf(const DumpText &view);
// What changed in the view since the snapshot was taken.
[[nodiscard]] DumpChange changeSince(const DumpSnapshot &before, const DumpText &view);
// Puts the bytes back as they were before the change, with the caret and anchor.
void undoChange(DumpText &view, const DumpChange &change);
// Puts the bytes as they were after the change, with the caret and anchor.
void redoChange(DumpText &view, const DumpChange &change);
// `first` followed by `second` as one change. A byte that ends as it began drops out.
[[nodiscard]] DumpChange mergeChanges(const DumpChange &first, const DumpChange &second);
