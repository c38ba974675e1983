#pragma once

#include "dump_change.h"

#include <QString>
#include <QUndoCommand>

#include <functional>

class DumpLayout;
class DumpText;
class QUndoStack;

// What kind of edit a step is. Keystrokes in a row merge into one step, typing with typing and
// erasing with erasing, the way a text editor undoes a word at a time; every other edit is a
// step of its own.
enum class DumpEditKind {
    Typing,
    Erase,
    Other,
};

// One undoable edit of a dump view, held on that view's undo stack. It is made after the edit
// has happened, from what changed; undo and redo write the changed pairs back through the
// model's cell update, never text of another length.
class DumpEditCommand : public QUndoCommand {
public:
    // `continuesRun`: the keystroke follows the previous one of the same kind with nothing in
    // between (no click, arrow, undo or other edit), so the two are one step.
    DumpEditCommand(DumpText &view, DumpChange change, const QString &text, DumpEditKind kind,
                    bool continuesRun);

    void undo() override;
    void redo() override;
    [[nodiscard]] int id() const override;
    [[nodiscard]] bool mergeWith(const QUndoCommand *other) override;

    [[nodiscard]] const DumpChange &change() const { return m_change; }
    // The view's bytes were laid out anew: the caret and anchor it puts back move with them.
    void translatePositions(const DumpLayout &from, const DumpLayout &to);

private:
    DumpText &m_view;
    DumpChange m_change;
    DumpEditKind m_kind;
    bool m_continuesRun;
    bool m_done = true; // pushed after the edit: the stack's first redo has nothing to do
};

// Runs an edit of the view and, when it changed any byte, pushes it onto the stack as one step
// named `text` ("Typing", "Read Data Memory", ...). Returns whether anything changed.
bool recordDumpEdit(QUndoStack &stack, DumpText &view, const QString &text,
                    const std::function<void()> &edit, DumpEditKind kind = DumpEditKind::Other,
                    bool continuesRun = false);
