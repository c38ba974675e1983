#include "dump_view.h"

#include "dump_glyph.h"
#include "dump_keys.h"
#include "dump_navigation.h"
#include "dump_selection.h"
#include "dump_text.h"
#include "dump_undo.h"
#include "dump_view_texts.h"
#include "fixed_font.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUndoStack>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// Home, End and the page keys, as a user of any editor expects them; Ctrl+Page Up and Ctrl+Page
// Down belong to the tab pages.
std::optional<DumpNavigation> navigationOf(const QKeyEvent &event)
{
    const bool control = event.modifiers().testFlag(Qt::ControlModifier);
    if (event.modifiers().testFlag(Qt::AltModifier))
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Home:
        return control ? DumpNavigation::DumpStart : DumpNavigation::LineStart;
    case Qt::Key_End:
        return control ? DumpNavigation::DumpEnd : DumpNavigation::LineEnd;
    case Qt::Key_PageUp:
        return control ? std::nullopt : std::optional(DumpNavigation::PageUp);
    case Qt::Key_PageDown:
        return control ? std::nullopt : std::optional(DumpNavigation::PageDown);
    default:
        return std::nullopt;
    }
}

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

} // namespace

DumpView::DumpView(DumpText &model, DumpKeyHandler &keys, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_model(model)
    , m_keys(keys)
    , m_undoStack(new QUndoStack(this))
    , m_announcedText(model.text())
{
    installDumpViewAccessibility();

    // 10 pt is a character height of 13 pixels at 96 dpi.
    setFont(fixedFont(10));

    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    // Composed text from an input method would bypass the key handlers.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->setCursor(Qt::IBeamCursor);
    verticalScrollBar()->setSingleStep(1);

    connect(&m_model, &DumpText::layoutChanged, this, &DumpView::onLayoutChanged);
    connect(&m_model, &DumpText::textChanged, this, &DumpView::onTextChanged);
    connect(m_undoStack, &QUndoStack::indexChanged, this, [this] {
        if (!m_recordingKeystroke)
            m_runOpen = false;
    });
    connect(&m_model, &DumpText::caretChanged, this, &DumpView::onCaretChanged);
    updateScrollBars();
}

// The undo stack goes first, while this view is still whole: a stack being destroyed clears itself
// and announces the change to the slots above, and its undo group tells the window's Edit menu.
DumpView::~DumpView()
{
    delete m_undoStack;
}

bool DumpView::isScratchpad() const
{
    return m_model.byteCount() > 0 && m_model.byteCount() <= ScratchpadByteCount;
}

QString DumpView::shownText(int start, int end) const
{
    start = std::clamp(start, 0, m_model.length());
    end = std::clamp(end, start, m_model.length());
    QString shown;
    shown.reserve(end - start);
    for (int position = start; position < end; ++position)
        shown += dumpGlyph(m_model.at(position));
    return shown;
}

int DumpView::cellWidth() const
{
    return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0')));
}

int DumpView::lineHeight() const
{
    return std::max(1, fontMetrics().height());
}

int DumpView::visibleLines() const
{
    return std::max(1, (viewport()->height() - 2 * Margin) / lineHeight());
}

QRect DumpView::characterRect(int position) const
{
    const int line = m_model.layout().lineOf(position);
    const int column = m_model.layout().columnOf(position);
    const int x = Margin + column * cellWidth() - horizontalScrollBar()->value();
    const int y = Margin + (line - verticalScrollBar()->value()) * lineHeight();
    return QRect(x, y, cellWidth(), lineHeight());
}

int DumpView::positionAt(const QPoint &viewportPoint) const
{
    const double y = static_cast<double>(viewportPoint.y() - Margin) / lineHeight();
    const int line = std::clamp(verticalScrollBar()->value() + static_cast<int>(std::floor(y)), 0,
                                std::max(0, m_model.lineCount() - 1));
    // The nearest boundary between cells; beyond the line's last character is column 44.
    const double x =
        static_cast<double>(viewportPoint.x() - Margin + horizontalScrollBar()->value())
        / cellWidth();
    const int column =
        std::clamp(static_cast<int>(std::lround(x)), 0, m_model.layout().textColumns());
    return std::min(m_model.layout().positionOf(line, column), m_model.length());
}

void DumpView::ensureVisible(int position)
{
    const int line = m_model.layout().lineOf(position);
    QScrollBar *vertical = verticalScrollBar();
    if (line < vertical->value())
        vertical->setValue(line);
    else if (line >= vertical->value() + visibleLines())
        vertical->setValue(line - visibleLines() + 1);

    QScrollBar *horizontal = horizontalScrollBar();
    const int left = m_model.layout().columnOf(position) * cellWidth();
    const int width = viewport()->width() - 2 * Margin;
    if (left < horizontal->value())
        horizontal->setValue(left);
    else if (left + cellWidth() > horizontal->value() + width)
        horizontal->setValue(left + cellWidth() - width);
}

void DumpView::updateScrollBars()
{
    QScrollBar *vertical = verticalScrollBar();
    vertical->setPageStep(visibleLines());
    vertical->setRange(0, std::max(0, m_model.lineCount() - visibleLines()));

    // One cell more than the characters: the caret and a selected line end stand in column 44.
    const int contentWidth = 2 * Margin + (m_model.layout().textColumns() + 1) * cellWidth();
    QScrollBar *horizontal = horizontalScrollBar();
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(cellWidth());
    horizontal->setRange(0, std::max(0, contentWidth - viewport()->width()));
}

void DumpView::keyPressEvent(QKeyEvent *event)
{
    // Tab and Backtab move the focus on; Ctrl+Tab belongs to the tab pages.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    if (const std::optional<DumpNavigation> where = navigationOf(*event)) {
        // A page is the lines in sight, less one kept for context.
        navigateDump(m_model, *where, std::max(1, visibleLines() - 1), shift);
        m_runOpen = false;
        restartBlink();
        event->accept();
        return;
    }
    const DumpKey key = dumpKeyOfQtKey(event->key());
    const QByteArray characters = typedCharacters(event->key(), event->modifiers(), event->text());
    const auto keystroke = [&] { m_keys.keystroke(m_model, key, characters, shift); };
    const bool erases = key == DumpKey::Backspace || key == DumpKey::Delete;
    if (erases || !characters.isEmpty()) {
        const DumpEditKind kind = erases ? DumpEditKind::Erase : DumpEditKind::Typing;
        // A keystroke may merge only into a step this run has made: a run that began with a
        // keystroke that changed nothing must not merge into an older step.
        const bool continuing = m_runOpen && m_model.caret() == m_runCaret;
        const bool merges = continuing && m_runHasStep;
        m_recordingKeystroke = true;
        const bool changed = recordDumpEdit(*m_undoStack, m_model,
                                            erases ? messages::EditErase : messages::EditTyping,
                                            keystroke, kind, merges);
        m_recordingKeystroke = false;
        m_runHasStep = merges || changed;
        m_runCaret = m_model.caret();
        m_runOpen = true;
    } else {
        keystroke();
        // An arrow or any other key ends a run of typing; a modifier pressed on its own does
        // not: Shift is how the letters of a hex byte are typed.
        if (!isModifierKey(event->key()))
            m_runOpen = false;
    }
    restartBlink();
    // A key that neither edits nor moves is offered to the window (Ctrl+Page Up turns the page).
    if (key == DumpKey::Other && characters.isEmpty())
        event->ignore();
    else
        event->accept();
}

void DumpView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    m_runOpen = false;
    const int position = positionAt(event->position().toPoint());
    if (event->modifiers().testFlag(Qt::ShiftModifier))
        m_model.moveCaretKeepingAnchor(position);
    else
        m_model.setCaret(position);
    restartBlink();
}

void DumpView::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

void DumpView::mouseMoveEvent(QMouseEvent *event)
{
    if (!event->buttons().testFlag(Qt::LeftButton))
        return;
    m_model.moveCaretKeepingAnchor(positionAt(event->position().toPoint()));
}

void DumpView::focusInEvent(QFocusEvent *event)
{
    // Tabbing in, the user means to type hex: a caret left in the character column would take
    // the digits as text. A selection is left as it is.
    const bool tabbed =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (tabbed && m_model.selectionLength() == 0
        && dumpAreaOf(m_model.layout(), m_model.caret()) == DumpArea::Characters) {
        const int caret = m_model.caret();
        m_model.setCaret(m_model.layout().pairPosition(
            byteOfCell(m_model.layout(), caret).value_or(byteAtOrAfter(m_model, caret))));
    }
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
    emit activated();
}

void DumpView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    m_blinkTimer.stop();
    viewport()->update();
}

void DumpView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void DumpView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateScrollBars();
}

void DumpView::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_blinkTimer.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    m_caretShown = !m_caretShown;
    viewport()->update(characterRect(m_model.caret()));
}

void DumpView::scrollContentsBy(int dx, int dy)
{
    // The grid moves as a whole: move the pixels and paint only what comes into view. The
    // margins do not move with the text, so they are painted anew.
    viewport()->scroll(dx, dy * lineHeight());
    const QRect all = viewport()->rect();
    viewport()->update(QRect(all.left(), all.top(), all.width(), Margin));
    viewport()->update(QRect(all.left(), all.bottom() - Margin - lineHeight(), all.width(),
                             Margin + lineHeight() + 1));
    viewport()->update(QRect(all.left(), all.top(), Margin, all.height()));
}

void DumpView::restartBlink()
{
    m_caretShown = true;
    const int flashTime = QApplication::cursorFlashTime();
    if (hasFocus() && flashTime > 0)
        m_blinkTimer.start(flashTime / 2, this);
    else
        m_blinkTimer.stop();
    // Where the caret was drawn and where it is now.
    viewport()->update(characterRect(m_caretDrawnAt));
    m_caretDrawnAt = m_model.caret();
    viewport()->update(characterRect(m_caretDrawnAt));
}

void DumpView::updatePositions(int start, int end)
{
    if (end <= start)
        return;
    const QRect first = characterRect(start);
    const QRect last = characterRect(end - 1);
    if (first.top() == last.top()) {
        viewport()->update(first.united(last));
        return;
    }
    // Several lines: their full width.
    viewport()->update(QRect(0, first.top(), viewport()->width(), last.bottom() - first.top() + 1));
}

void DumpView::onLayoutChanged(const DumpLayout &from)
{
    m_relayingOut = true;
    m_runOpen = false;
    for (int i = 0; i < m_undoStack->count(); ++i) {
        // Every step on a view's stack is one of its edits.
        auto *step = static_cast<const DumpEditCommand *>(m_undoStack->command(i));
        const_cast<DumpEditCommand *>(step)->translatePositions(from, m_model.layout());
    }
    updateScrollBars();
    updateGeometry();
    viewport()->update();
    ensureVisible(m_model.caret());
}

void DumpView::onTextChanged(int position, int length)
{
    updatePositions(position, position + length);
    // A new layout moves every byte but changes none: the marks stay.
    const bool relaidOut = std::exchange(m_relayingOut, false);
    if (!relaidOut && forgetMarksAt(position, length))
        viewport()->update(); // a band of marked bytes broken up
    const QByteArray &text = m_model.text();
    QByteArray before;
    if (text.size() == m_announcedText.size()) {
        before = m_announcedText.mid(position, length);
        m_announcedText.replace(position, length, text.mid(position, length));
    } else {
        // A fill of another size: the whole text is new, and so is the number of lines.
        updateScrollBars();
        viewport()->update();
        before = m_announcedText;
        m_announcedText = text;
        position = 0;
        length = static_cast<int>(text.size());
    }

    if (!QAccessible::isActive())
        return;
    QString oldText;
    for (const char code : before)
        oldText += dumpGlyph(static_cast<std::uint8_t>(code));
    QAccessibleTextUpdateEvent update(this, position, oldText,
                                      shownText(position, position + length));
    QAccessible::updateAccessibility(&update);
}

void DumpView::onCaretChanged()
{
    const bool hasSelection = m_model.selectionLength() > 0;
    const bool selectionChanged = hasSelection || m_hadSelection;
    m_hadSelection = hasSelection;
    if (selectionChanged)
        viewport()->update(); // the old highlight and the new one
    ensureVisible(m_model.caret());
    restartBlink();
    if (!QAccessible::isActive())
        return;
    if (selectionChanged) {
        const int start = m_model.selectionStart();
        QAccessibleTextSelectionEvent selection(this, start, start + m_model.selectionLength());
        QAccessible::updateAccessibility(&selection);
    }
    QAccessibleTextCursorEvent cursor(this, m_model.caret());
    QAccessible::updateAccessibility(&cursor);
}
