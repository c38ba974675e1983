/*
 * Asks the lister for names just before the list drops down and rebuilds the entries only when the
 * names or their order differ.
 */
#include "port_combo.h"

#include <QSignalBlocker>

PortCombo::PortCombo(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void PortCombo::setPortNames(const QStringList &names)
{
    QStringList current;
    for (int i = 0; i < count(); ++i)
        current << itemText(i);
    if (current == names)
        return;
    // A refresh is not the user choosing another port: a connection stays open.
    const QSignalBlocker blocker(this);
    // Saved before clear() empties the field; a typed name missing from the new list gets index -1
    // and returns through setEditText().
    const QString text = currentText();
    clear();
    addItems(names);
    setCurrentIndex(findText(text));
    setEditText(text);
}

void PortCombo::showPopup()
{
    if (m_lister)
        setPortNames(m_lister());
    QComboBox::showPopup();
}
