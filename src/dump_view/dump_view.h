#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QByteArray>
#include <QList>
#include <QString>

#include "dump_selection.h"

#include <cstdint>

class DumpLayout;
class DumpText;
class DumpKeyHandler;
class QUndoStack;

// What an edit command of a view did, for whoever gave it to tell the user.
struct DumpCommandResult {
    enum class Status {
        Done,
        NothingSelected, // copy, cut or fill without a selection
        NotHex, // paste into the pairs: a group that is not a hexadecimal byte
        NotCp1251, // paste into the characters: a character code page 1251 lacks
        NothingToPaste, // the text holds no bytes
        OutOfRange, // go to an address past the view's last byte
    };
    Status status = Status::Done;
    int bytes = 0; // the bytes copied, cut, pasted, filled or selected
    int dropped = 0; // paste: the bytes that fell past the end of the dump
    QString offending; // a refused paste: the group or character that refused it
};

// One dump view: paints a DumpText on a fixed character grid, one cell per position, so that
// addresses, pairs and character cells stay in columns whatever glyph a byte has. Keys go to the
// shared DumpKeyHandler, which alone edits the text; mouse clicks and drags place the caret and
// select. There is no context menu, no dragging of text and no input method. Every edit made here
// (a keystroke) or by the window (a paste, a fill, a device read, a file) is a step on the view's
// own undo stack. A selection is shown as whole bytes, in both areas.
class DumpView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Byte counts up to this are scratchpads and get the scratchpad's aqua background.
    static constexpr int ScratchpadByteCount = 32;
    // The chip's pages are the size of its scratchpad: a write goes a page at a time.
    static constexpr int PageSize = 32;

    DumpView(DumpText &model, DumpKeyHandler &keys, QWidget *parent = nullptr);
    ~DumpView() override;

    [[nodiscard]] DumpText &model() { return m_model; }
    [[nodiscard]] const DumpText &model() const { return m_model; }
    [[nodiscard]] bool isScratchpad() const;

    // The text from start to end (exclusive) as shown, one character per position; a line end
    // stays the two characters CR LF, so that positions and offsets into this text agree.
    [[nodiscard]] QString shownText(int start, int end) const;

    // The grid in viewport coordinates: the cell of a position (column 44 is the cell just behind
    // a line's last character), and the position nearest to a point.
    [[nodiscard]] QRect characterRect(int position) const;
    [[nodiscard]] int positionAt(const QPoint &viewportPoint) const;
    // Scrolls so that the position's cell is inside the viewport.
    void ensureVisible(int position);

    // The view's own undo history.
    [[nodiscard]] QUndoStack &undoStack() { return *m_undoStack; }

    // Bytes marked as differing from the chip, drawn on a coloured background in both areas and
    // told to assistive technology in the accessible description. A mark goes when its byte is
    // edited; setting new marks replaces the old.
    void setMarkedBytes(const QList<int> &bytes);
    [[nodiscard]] const QList<int> &markedBytes() const { return m_markedBytes; }
    // The background of a marked byte: light, so that the text on it stays dark and readable on
    // the white and on the aqua views alike.
    [[nodiscard]] static QColor markColour();

    // The fields of a layout, shaded behind their bytes: shades[n] is 0 for a byte of no field,
    // 1 or 2 for a byte of a field (neighbouring fields take turns, so that each stands out).
    // Selection and marks are drawn over the shading.
    void setFieldShades(const QByteArray &shades);
    [[nodiscard]] const QByteArray &fieldShades() const { return m_fieldShades; }
    [[nodiscard]] static QColor fieldShadeColour(int shade);

    // The bytes the data inspector reads its value from, underlined in both areas (empty: none),
    // so that the bytes behind a number are seen over any selection, mark or shade.
    void setInspectedBytes(ByteRange bytes);
    [[nodiscard]] ByteRange inspectedBytes() const { return m_inspectedBytes; }

    // Whether a .bin or .hex file dropped onto the view is offered to the window (fileDropped).
    void setAcceptsFileDrops(bool accepts);

    // The Edit menu's commands, on the bytes of the selection (a selection is whole bytes, in the
    // area the caret is in). They edit the model and push no undo step: whoever gives them records
    // the edit under its own name (recordDumpEdit). The clipboard is the system's.
    // Copies the selected bytes to the clipboard.
    [[nodiscard]] DumpCommandResult copySelection();
    // Copies, then erases the selected bytes to FF, the blank value; nothing moves up to fill
    // the gap, and the caret goes to the first of them.
    [[nodiscard]] DumpCommandResult cutSelection();
    // Overwrites from the caret's byte (or the selection's first) with the bytes the text holds:
    // hexadecimal pairs in the pair area, characters in the character area. What falls past the
    // end is dropped; text that holds anything else is refused whole.
    [[nodiscard]] DumpCommandResult paste(const QString &text);
    // Selects every byte, in the area the caret is in.
    DumpCommandResult selectAll();
    // Stores one value into every selected byte.
    DumpCommandResult fill(std::uint8_t value);
    // Takes the focus and puts the caret onto the byte's pair; the view scrolls to it.
    [[nodiscard]] DumpCommandResult goTo(std::uint64_t address);

signals:
    // The view took the keyboard focus: the Edit menu now works on it.
    void activated();
    // A data memory file was dropped onto the view.
    void fileDropped(const QString &fileName);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Room between the frame and the first column or line, as in a text box.
    static constexpr int Margin = 2;

    void recordKeystroke(QKeyEvent *event);
    void paintLine(QPainter &painter, int line);
    void paintPageBoundaries(QPainter &painter, int firstLine, int lastLine);
    void updateAccessibleDescription();
    // Drops the marks of the bytes whose cells lie in the changed stretch of text.
    // Whether any mark was forgotten.
    bool forgetMarksAt(int position, int length);
    void onTextChanged(int position, int length);
    void onLayoutChanged(const DumpLayout &from);
    void onCaretChanged();
    void updateScrollBars();
    void restartBlink();
    // Schedules the cells of the positions start to end (exclusive) for painting.
    void updatePositions(int start, int end);
    [[nodiscard]] int cellWidth() const;
    [[nodiscard]] int lineHeight() const;
    [[nodiscard]] int visibleLines() const;

    DumpText &m_model;
    DumpKeyHandler &m_keys;
    QUndoStack *m_undoStack = nullptr;
    // Where the last keystroke left the caret: a keystroke that starts there continues a run of
    // typing (or erasing) that undoes as one step, unless something else happened in between
    // (a click, an arrow key, an undo or another edit of the view), which ends the run.
    int m_runCaret = -1;
    bool m_runOpen = false;
    bool m_runHasStep = false; // a keystroke of the run has pushed a step
    bool m_recordingKeystroke = false;
    QList<int> m_markedBytes;
    QByteArray m_fieldShades;
    ByteRange m_inspectedBytes;
    bool m_relayingOut = false; // the text change under way is a new layout of the same bytes
    bool m_acceptsFileDrops = false;
    QBasicTimer m_blinkTimer;
    bool m_caretShown = true;
    int m_caretDrawnAt = 0; // the position whose cell last showed the caret
    bool m_hadSelection = false;
    // The text as assistive technology last heard it, so that a change can be told as old and
    // new text.
    QByteArray m_announcedText;
};

// Lets Qt's accessibility find the dump views' text interface; the views call it themselves.
void installDumpViewAccessibility();
