#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QByteArray>

#include <cstdint>

class DumpText;
class DumpKeyHandler;

// One dump view: paints a DumpText on a fixed character grid, one cell per position, so that
// addresses, pairs and character cells stay in columns whatever glyph a byte has. Keys go to the
// shared DumpKeyHandler, which alone edits the text; mouse clicks and drags place the caret and
// select. There is no context menu, no dragging of text, no paste and no input method.
class DumpView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Byte counts up to this are scratchpads and get the scratchpad's aqua background.
    static constexpr int ScratchpadByteCount = 32;
    // Drawn in a dimmed colour for the code 31 (every value 0 to 30) and for the unassigned code
    // 0x98; the text keeps the codes themselves.
    static constexpr char16_t Placeholder = u'\u25E6';

    DumpView(DumpText &model, DumpKeyHandler &keys, QWidget *parent = nullptr);

    [[nodiscard]] DumpText &model() { return m_model; }
    [[nodiscard]] const DumpText &model() const { return m_model; }
    [[nodiscard]] bool isScratchpad() const;

    // The character shown for a code page 1251 code.
    [[nodiscard]] static QChar glyphOf(std::uint8_t code);
    // The text from start to end (exclusive) as shown, one character per position; a line end
    // stays the two characters CR LF, so that positions and offsets into this text agree.
    [[nodiscard]] QString shownText(int start, int end) const;

    // The grid in viewport coordinates: the cell of a position (column 44 is the cell just behind
    // a line's last character), and the position nearest to a point.
    [[nodiscard]] QRect characterRect(int position) const;
    [[nodiscard]] int positionAt(const QPoint &viewportPoint) const;
    // Scrolls so that the position's cell is inside the viewport.
    void ensureVisible(int position);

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

private:
    void onTextChanged(int position, int length);
    void onCaretChanged();
    void updateScrollBars();
    void restartBlink();
    [[nodiscard]] int cellWidth() const;
    [[nodiscard]] int lineHeight() const;
    [[nodiscard]] int visibleLines() const;

    DumpText &m_model;
    DumpKeyHandler &m_keys;
    QBasicTimer m_blinkTimer;
    bool m_caretShown = true;
    bool m_hadSelection = false;
    // The text as assistive technology last heard it, so that a change can be told as old and
    // new text.
    QByteArray m_announcedText;
};

// Lets Qt's accessibility find the dump views' text interface; the views call it themselves.
void installDumpViewAccessibility();
