#pragma once

#include "dump_differences.h"

#include <QDialog>

class QLabel;
class QTreeWidget;

// The Differences list after a comparison: one row per differing byte (the address, this view's
// value, the other's), beside the window. Choosing a row asks the window to select that byte;
// F6 and Shift+F6 in the window go through the rows in address order, round the end.
class DifferencesPanel : public QDialog {
    Q_OBJECT

public:
    explicit DifferencesPanel(QWidget *parent = nullptr);

    // `viewName` and `otherName` head the value columns ("Page 1", "Chip", a file's name).
    void setDifferences(const DumpDifferences &differences, const QString &viewName,
                        const QString &otherName);
    [[nodiscard]] const DumpDifferences &differences() const { return m_differences; }
    [[nodiscard]] int currentEntry() const;
    // Makes an entry current and asks for its byte; -1 clears the current entry.
    void chooseEntry(int entry);
    [[nodiscard]] QTreeWidget &list() { return *m_list; }

signals:
    void byteChosen(int byte);

private:
    DumpDifferences m_differences;
    QTreeWidget *m_list = nullptr;
    QLabel *m_count = nullptr;
};
