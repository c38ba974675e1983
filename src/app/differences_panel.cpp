/*
 * Lists the bytes in which two dumps differ and reports the one chosen through byteChosen.
 * setDifferences fills the rows in the order of the differences, so a row's index is also the
 * entry number that currentEntry and chooseEntry use. Each row carries its address as a number,
 * which spares the handlers from parsing the hex text.
 */
#include "differences_panel.h"

#include "hex_text.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

DifferencesPanel::DifferencesPanel(QWidget *parent)
    : QDialog(parent)
    , m_list(new QTreeWidget(this))
    , m_count(new QLabel(this))
{
    setWindowTitle(tr("Differences"));
    setObjectName(QStringLiteral("differencesPanel"));
    m_list->setObjectName(QStringLiteral("differencesList"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_list->setColumnCount(3);
    m_count->setObjectName(QStringLiteral("differencesCount"));
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        // There is no item when the current row is cleared, and then no byte is asked for.
        if (item)
            emit byteChosen(item->data(0, Qt::UserRole).toInt());
    });
    // Activating the row that is already current changes no current item, so this asks for its
    // byte again.
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        emit byteChosen(item->data(0, Qt::UserRole).toInt());
    });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so rejected is the signal it gives.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_count);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(360, 420);
}

void DifferencesPanel::setDifferences(const DumpDifferences &differences, const QString &viewName,
                                      const QString &otherName)
{
    m_differences = differences;
    // Silences the list until the end of the method, so that refilling it does not choose a byte.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    m_list->setHeaderLabels({tr("Address"), viewName, otherName});
    QList<QTreeWidgetItem *> rows;
    for (const ViewDifference &difference : differences.list()) {
        auto *row =
            new QTreeWidgetItem({hexAddressText(difference.byte), hexByteText(difference.mine),
                                 hexByteText(difference.other)});
        row->setData(0, Qt::UserRole, difference.byte);
        rows.append(row);
    }
    m_list->addTopLevelItems(rows);
    m_list->header()->resizeSections(QHeaderView::ResizeToContents);
    m_count->setText(differences.isEmpty() ? tr("%1 and %2 are the same.").arg(viewName, otherName)
                                           : tr("Bytes that differ: %1").arg(differences.count()));
}

int DifferencesPanel::currentEntry() const
{
    QTreeWidgetItem *item = m_list->currentItem();
    return item ? m_list->indexOfTopLevelItem(item) : -1;
}

void DifferencesPanel::chooseEntry(int entry)
{
    QTreeWidgetItem *item = m_list->topLevelItem(entry);
    // -1 and numbers past the end find no row.
    if (!item) {
        m_list->setCurrentItem(nullptr);
        return;
    }
    // Setting the same item again sends no change signal, so the byte is asked for directly: with
    // a single difference, going round the end comes back to row 0.
    if (item == m_list->currentItem())
        emit byteChosen(item->data(0, Qt::UserRole).toInt());
    else
        m_list->setCurrentItem(item); // tells byteChosen
    m_list->scrollToItem(item);
}
