#pragma once

#include "layout.h"

#include <QByteArray>
#include <QWidget>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// The fields of a layout as a list: name, address, type, value and whether the value is as the
// layout wants it, the field's doc as the tooltip. A value that breaks its rule or a CRC that does
// not match is said in words in its own column and coloured, so that neither colour nor words
// alone carry it. The value of a field is edited in place (F2, a double click, or typing), and
// the panel tells what was typed; it never edits the memory itself.
class StructurePanel : public QWidget {
    Q_OBJECT

public:
    explicit StructurePanel(QWidget *parent = nullptr);

    // The layout shown (null: none) and the memory its values are read from.
    void showLayout(const Layout *layout, const QByteArray &memory);
    void showValues(const QByteArray &memory);

    [[nodiscard]] QTreeWidget *fieldList() const { return m_fields; }
    // The background of a field whose value is wrong.
    [[nodiscard]] static QColor problemColour();

    void retranslate();

signals:
    void fieldChosen(int field);
    void valueEdited(int field, const QString &text);

private:
    void onItemChanged(QTreeWidgetItem *item, int column);

    QLabel *m_title = nullptr;
    QTreeWidget *m_fields = nullptr;
    const Layout *m_layout = nullptr;
    QByteArray m_memory; // what the values were last read from
    bool m_filling = false; // the panel itself is writing the items
};
