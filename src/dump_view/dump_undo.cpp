#include "dump_undo.h"

#include "dump_layout.h"
#include "dump_text.h"

#include <QUndoStack>

DumpEditCommand::DumpEditCommand(DumpText &view, DumpChange change, const QString &text,
                                 DumpEditKind kind, bool continuesRun)
    : QUndoCommand(text)
    , m_view(view)
    , m_change(std::move(change))
    , m_kind(kind)
    , m_continuesRun(continuesRun)
{ }

void DumpEditCommand::undo()
{
    undoChange(m_view, m_change);
    m_done = false;
}

void DumpEditCommand::redo()
{
    if (m_done)
        return;
    redoChange(m_view, m_change);
    m_done = true;
}

void DumpEditCommand::translatePositions(const DumpLayout &from, const DumpLayout &to)
{
    for (int *position : {&m_change.caretBefore, &m_change.anchorBefore, &m_change.caretAfter,
                          &m_change.anchorAfter})
        *position = from.translated(*position, to);
}

int DumpEditCommand::id() const
{
    // QUndoStack offers a merge only between commands of the same id; -1 never merges.
    return m_kind == DumpEditKind::Other ? -1 : static_cast<int>(m_kind);
}

bool DumpEditCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const DumpEditCommand *>(other);
    if (!next->m_continuesRun || &next->m_view != &m_view)
        return false;
    m_change = mergeChanges(m_change, next->m_change);
    // Typing a byte back to what it was leaves nothing to undo.
    setObsolete(m_change.isEmpty());
    return true;
}

bool recordDumpEdit(QUndoStack &stack, DumpText &view, const QString &text,
                    const std::function<void()> &edit, DumpEditKind kind, bool continuesRun)
{
    const DumpSnapshot before = snapshotOf(view);
    edit();
    DumpChange change = changeSince(before, view);
    if (change.isEmpty())
        return false;
    stack.push(new DumpEditCommand(view, std::move(change), text, kind, continuesRun));
    return true;
}
