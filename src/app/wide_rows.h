#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

#include <array>

class QMainWindow;
class QWidget;
class TabDocuments;
struct MainWindowControls;

// View ▸ 16 Bytes per Row: the data memory dumps in lines of sixteen bytes, and the window, whose
// layout is otherwise fixed, wide enough for them and resizable while it is on; the dumps take
// what the user gives the window. Off, every control goes back exactly where it was, the window
// to its fixed size, and the dumps to eight bytes a line. The scratchpads keep their four lines
// of eight either way.
class WideRows : public QObject {
    Q_OBJECT

public:
    // Takes the places of the controls as they are now: the layout the window was built with.
    WideRows(QMainWindow &window, const MainWindowControls &controls, TabDocuments &documents);

    [[nodiscard]] bool isOn() const { return m_on; }
    void setOn(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Places the controls below the ROM list for a client area of this size.
    void layOut(QSize client);

    QMainWindow &m_window;
    const MainWindowControls &m_ui;
    TabDocuments &m_documents;
    QWidget *m_client = nullptr;
    bool m_on = false;
    QSize m_fixedWindowSize;
    // The standard places, as built.
    QSize m_client0;
    QRect m_panel0;
    QRect m_tabs0;
    QRect m_status0;
    QRect m_statusLine0;
    QRect m_dataView0;
    QRect m_scratchCaption0;
    QRect m_scratchView0;
};
