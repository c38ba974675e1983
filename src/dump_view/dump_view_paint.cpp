// How a dump view draws itself: one glyph per grid cell, the selection as whole bytes in both
// areas, the bytes marked by a comparison, and the caret.
#include "dump_view.h"

#include "dump_glyph.h"
#include "dump_selection.h"
#include "dump_text.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

QColor blend(const QColor &a, const QColor &b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// The byte a cell is drawn for: a pair digit or a character cell belongs to its byte; the space
// between two pairs of a line belongs to both neighbours, so that a run of selected or marked
// pairs reads as one band.
struct CellBytes {
    int left = -1;
    int right = -1;
};

CellBytes cellBytes(const DumpLayout &layout, int position)
{
    if (const auto byte = byteOfCell(layout, position))
        return {*byte, *byte};
    // The spaces between two pairs: the one behind a line's last pair is not between two bytes.
    const int column = layout.columnOf(position);
    if (column > DumpLayout::FirstPairColumn && column < layout.afterLastPairColumn()
        && (column - DumpLayout::FirstPairColumn) % DumpLayout::PairStride == 2) {
        const int before = *byteOfCell(layout, position - 1);
        return {before, before + 1};
    }
    return {};
}

} // namespace

QColor DumpView::markColour()
{
    return QColor(0xFF, 0xC8, 0x7A); // light amber
}

void DumpView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QColor background =
        isScratchpad() ? QColor(0x00, 0xFF, 0xFF) : palette().color(QPalette::Base);
    // Only what needs it: while bytes arrive from the chip, that is a line or two per frame.
    const QRect dirty = event->rect();
    painter.fillRect(dirty, background);
    painter.setFont(font());

    const int topLine = verticalScrollBar()->value();
    const int firstLine = topLine + std::max(0, (dirty.top() - Margin) / lineHeight());
    const int lastLine =
        std::min({m_model.lineCount() - 1, topLine + visibleLines(),
                  topLine + std::max(0, (dirty.bottom() - Margin) / lineHeight())});
    for (int line = firstLine; line <= lastLine; ++line)
        paintLine(painter, line);
    paintPageBoundaries(painter, firstLine, lastLine);

    if (hasFocus() && m_caretShown) {
        const QRect cell = characterRect(m_model.caret());
        painter.fillRect(QRect(cell.left(), cell.top(), 2, cell.height()),
                         palette().color(QPalette::Text));
    }
}

void DumpView::paintPageBoundaries(QPainter &painter, int firstLine, int lastLine)
{
    // Sixteen bytes a line put a chip's page on two lines: a rule above each page but the first
    // shows where one ends, as eight a line showed it every four lines without one. The
    // standard layout draws nothing of its own.
    const DumpLayout &layout = m_model.layout();
    if (layout.bytesPerLine() == DumpLayout::StandardBytesPerLine || isScratchpad())
        return;
    painter.setPen(palette().color(QPalette::Mid));
    for (int line = std::max(1, firstLine); line <= lastLine; ++line) {
        if (!layout.beginsPage(line, PageSize))
            continue;
        const QRect first = characterRect(layout.positionOf(line, 0));
        const int right = characterRect(layout.positionOf(line, layout.textColumns())).left();
        painter.drawLine(first.left(), first.top(), right, first.top());
    }
}

void DumpView::paintLine(QPainter &painter, int line)
{
    const QPalette colours = palette();
    const QColor background =
        isScratchpad() ? QColor(0x00, 0xFF, 0xFF) : colours.color(QPalette::Base);
    const QColor text = colours.color(QPalette::Text);
    // The selection is strong in the area it was made in and pale in the other.
    const QColor strong = colours.color(QPalette::Highlight);
    const QColor pale = blend(strong, background);
    // A marked byte is dark text on a light colour whatever the theme's text colour is.
    const QColor markedText(Qt::black);
    const ByteRange selection = selectedBytes(m_model);
    const DumpArea selectionArea = ::selectionArea(m_model);
    const int ascent = fontMetrics().ascent();

    const auto isMarked = [this](int byte) { return m_markedBytes.contains(byte); };
    const auto shadeOf = [this](int byte) {
        return byte < m_fieldShades.size() ? static_cast<int>(m_fieldShades[byte]) : 0;
    };
    const DumpLayout &layout = m_model.layout();
    for (int column = 0; column < layout.textColumns(); ++column) {
        const int position = layout.positionOf(line, column);
        if (position >= m_model.length())
            break;
        const QRect cell = characterRect(position);
        const CellBytes bytes = cellBytes(layout, position);
        const bool inByte = bytes.left >= 0;
        QColor cellBackground = background;
        QColor pen = text;
        if (inByte && selection.contains(bytes.left) && selection.contains(bytes.right)) {
            const bool strongArea = dumpAreaOf(layout, position) == selectionArea;
            cellBackground = strongArea ? strong : pale;
            pen = strongArea ? colours.color(QPalette::HighlightedText) : text;
        } else if (inByte && isMarked(bytes.left) && isMarked(bytes.right)) {
            cellBackground = markColour();
            pen = markedText;
        } else if (inByte && shadeOf(bytes.left) != 0
                   && shadeOf(bytes.left) == shadeOf(bytes.right)) {
            cellBackground = fieldShadeColour(shadeOf(bytes.left));
            pen = markedText;
        }
        if (cellBackground != background)
            painter.fillRect(cell, cellBackground);

        const std::uint8_t code = m_model.at(position);
        // DEL has no glyph in any font (a missing-glyph box would be drawn): it is drawn as the
        // placeholder, as on a terminal, while the text and a copy keep its code.
        const QChar glyph = terminalGlyph(code);
        // The placeholder is dimmed, so that it is not taken for a character of the text.
        painter.setPen(glyph == QChar(PlaceholderGlyph) ? blend(pen, cellBackground) : pen);
        // One glyph per cell, so that a glyph of another width never shifts the columns.
        painter.drawText(QPoint(cell.left(), cell.top() + ascent), QString(glyph));
        // The inspector's bytes: one line under them, the gaps between them included.
        if (inByte && m_inspectedBytes.contains(bytes.left)
            && m_inspectedBytes.contains(bytes.right))
            painter.fillRect(cell.left(), cell.bottom() - 1, cell.width(), 2, pen);
    }
}
