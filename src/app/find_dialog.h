#pragma once

#include "dump_find.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

// Edit ▸ Find…: what to look for, as hexadecimal bytes or as text, and Find Next / Find Previous.
// It stays open beside the window, as a find box does, and only asks: the window searches the
// current dump and selects the match. Closing it hands the focus back to the window.
class FindDialog : public QDialog {
    Q_OBJECT

public:
    explicit FindDialog(QWidget *parent = nullptr);

    [[nodiscard]] FindQuery query() const;
    void setQuery(const FindQuery &query);
    // Tells the user what the last search found ("Not found", ...) under the field.
    void setOutcomeText(const QString &text);
    [[nodiscard]] QString outcomeText() const;

signals:
    void findRequested(const FindQuery &query, FindDirection direction);

private:
    void request(FindDirection direction);

    QLineEdit *m_text = nullptr;
    QComboBox *m_mode = nullptr;
    class QLabel *m_outcome = nullptr;
};
