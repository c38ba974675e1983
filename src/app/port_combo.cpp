#include "port_combo.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>

#include <algorithm>

int portNameTellingEnd(const QString &name)
{
    // /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0: every adapter of one
    // maker ends alike; the serial number before "-if00-port0" is what tells them apart.
    static const QRegularExpression commonTail(QStringLiteral("(-if[0-9]+)?(-port[0-9]+)?$"));
    const QRegularExpressionMatch tail = commonTail.match(name);
    return tail.hasMatch() && tail.capturedLength() > 0 ? static_cast<int>(tail.capturedStart())
                                                        : static_cast<int>(name.size());
}

PortCombo::PortCombo(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentTextChanged, this, &PortCombo::showTellingPart);
}

void PortCombo::showTellingPart()
{
    // The whole name in the tip; in the narrow field, the part that ends with what tells the
    // adapter apart. While the user types, the field is theirs.
    const QString name = currentText();
    lineEdit()->setToolTip(name);
    if (!lineEdit()->hasFocus())
        lineEdit()->setCursorPosition(portNameTellingEnd(name));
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
    const QString text = currentText();
    clear();
    addItems(names);
    for (int i = 0; i < count(); ++i)
        setItemData(i, itemText(i), Qt::ToolTipRole);
    setCurrentIndex(findText(text));
    setEditText(text);
    showTellingPart();
}

void PortCombo::showPopup()
{
    if (m_lister)
        setPortNames(m_lister());
    // The list is as wide as its longest name, not as the narrow field.
    int widest = width();
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)) + 32);
    view()->setMinimumWidth(widest);
    QComboBox::showPopup();
}
