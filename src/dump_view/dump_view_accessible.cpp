#include "dump_view.h"

#include "dump_selection.h"
#include "dump_text.h"

#include <QAccessibleWidget>

#include <algorithm>
#include <mutex>

namespace {

// What a screen reader or an accessibility test sees of a dump view: an editable multi-line
// text. Offsets are the view's own positions: each line end is the two characters CR LF, so
// line L starts at offset L * 46 here too and no offset needs translating. Each other position
// is the one character drawn there (dumpGlyph: the placeholder where nothing can be drawn). The
// name is the widget's accessible name, which the window sets ("Page 1 Scratchpad").
class DumpViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit DumpViewAccessible(DumpView *view)
        : QAccessibleWidget(view, QAccessible::EditableText)
    { }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    [[nodiscard]] QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return view()->shownText(0, model().length());
        return QAccessibleWidget::text(type);
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && model().selectionLength() > 0) {
            *startOffset = model().selectionStart();
            *endOffset = *startOffset + model().selectionLength();
        }
    }

    [[nodiscard]] int selectionCount() const override
    {
        return model().selectionLength() > 0 ? 1 : 0;
    }

    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }

    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            model().setCaret(model().caret());
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            model().setSelection(startOffset, endOffset - startOffset);
    }

    [[nodiscard]] int cursorPosition() const override { return model().caret(); }

    // Moving the caret is all an assistive tool may do; the text changes only by keystrokes.
    void setCursorPosition(int position) override { model().setCaret(position); }

    [[nodiscard]] QString text(int startOffset, int endOffset) const override
    {
        return view()->shownText(startOffset, endOffset);
    }

    [[nodiscard]] int characterCount() const override { return model().length(); }

    [[nodiscard]] QRect characterRect(int offset) const override
    {
        const QRect cell = view()->characterRect(offset);
        return QRect(view()->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    [[nodiscard]] int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = view()->viewport()->mapFromGlobal(point);
        if (!view()->viewport()->rect().contains(local))
            return -1;
        return view()->positionAt(local);
    }

    void scrollToSubstring(int startIndex, int) override { view()->ensureVisible(startIndex); }

    [[nodiscard]] QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        // One font and one colour, except the cells of bytes that differ from the chip, which
        // have their own background; the run around the offset shares its attributes.
        const int length = model().length();
        offset = std::clamp(offset, 0, std::max(0, length - 1));
        const bool marked = isMarked(offset);
        int start = offset;
        while (start > 0 && isMarked(start - 1) == marked)
            --start;
        int end = offset + 1;
        while (end < length && isMarked(end) == marked)
            ++end;
        *startOffset = start;
        *endOffset = std::min(end, length);
        if (!marked)
            return QString();
        const QColor colour = DumpView::markColour();
        return QStringLiteral("background-color:rgb(%1,%2,%3);")
            .arg(colour.red())
            .arg(colour.green())
            .arg(colour.blue());
    }

private:
    [[nodiscard]] DumpView *view() const { return static_cast<DumpView *>(widget()); }
    [[nodiscard]] DumpText &model() const { return view()->model(); }
    [[nodiscard]] bool isMarked(int offset) const
    {
        const auto byte = byteOfCell(model().layout(), offset);
        return byte && view()->markedBytes().contains(*byte);
    }
};

QAccessibleInterface *dumpViewAccessibleFactory(const QString &, QObject *object)
{
    auto *view = qobject_cast<DumpView *>(object);
    // Qt's accessibility cache owns the interface and deletes it with the widget.
    return view ? new DumpViewAccessible(view) : nullptr;
}

} // namespace

void installDumpViewAccessibility()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(dumpViewAccessibleFactory); });
}
