#pragma once

#include "dump_differences.h"
#include "dump_find.h"

#include <QObject>
#include <QPointer>

class DifferencesPanel;
class Dialogs;
class DumpView;
class FindDialog;
class QLabel;
class QWidget;
class TabDocuments;
class WindowSettings;

// The bench engineer's tools on the window's dumps: Find / Find Next / Find Previous in the
// active dump, the Checksum box of its selection or of the whole dump, and the Differences list
// of the last comparison (with the chip, another tab or a file) with F6 / Shift+F6 through it.
// Each says what it did on the status line and hands the focus back to the dump it works on.
class BenchTools : public QObject {
    Q_OBJECT

public:
    BenchTools(QWidget &window, TabDocuments &documents, Dialogs &dialogs, WindowSettings &settings,
               QLabel *statusLine);
    ~BenchTools() override;

    [[nodiscard]] FindDialog *findDialog() const { return m_findDialog; }
    [[nodiscard]] DifferencesPanel *differencesPanel() const { return m_differences; }
    // The outcome of the last search, as the status line told it.
    [[nodiscard]] FindOutcome lastFindOutcome() const { return m_lastOutcome; }

public slots:
    // Edit ▸ Find…: the Find box, beside the window.
    void find();
    void findNext();
    void findPrevious();
    // Runs a search in the active dump and selects the match.
    void search(const FindQuery &query, FindDirection direction);
    // Edit ▸ Checksum…
    void showChecksum();
    // Edit ▸ Compare Tab with: the current tab's data memory against another tab's, or a file's.
    void compareWithTab(int index);
    void compareWithFile();
    // Shows the differences of a comparison that has marked them in `view`: the list, and the
    // count on the status line. `otherName` heads the other column ("Chip", "Page 2", a file).
    void showDifferences(DumpView *view, const QByteArray &other, const QString &otherName);
    // F6 and Shift+F6: the next or previous difference of the last comparison, selected.
    void nextDifference();
    void previousDifference();

private:
    void selectDifference(int entry);
    void say(const QString &text);
    // The focus back where the user works: the active dump.
    void refocusActiveView();

    QWidget &m_window;
    TabDocuments &m_documents;
    Dialogs &m_dialogs;
    WindowSettings &m_settings;
    QLabel *m_statusLine = nullptr;
    FindDialog *m_findDialog = nullptr;
    DifferencesPanel *m_differences = nullptr;
    FindQuery m_lastQuery;
    FindOutcome m_lastOutcome;
    // The view the differences belong to; a comparison of another view replaces them.
    QPointer<DumpView> m_comparedView;
};
