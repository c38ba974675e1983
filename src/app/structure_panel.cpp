#include "structure_panel.h"

#include "hex_text.h"
#include "layout_values.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

enum Column { Name, Address, Type, Value, Check, ColumnCount };

} // namespace

StructurePanel::StructurePanel(QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_fields(new QTreeWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_fields);
    m_title->setBuddy(m_fields);
    m_fields->setObjectName(QStringLiteral("structureFields"));
    m_fields->setColumnCount(ColumnCount);
    m_fields->setRootIsDecorated(false);
    m_fields->setUniformRowHeights(true);
    m_fields->setAllColumnsShowFocus(true);
    m_fields->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed);
    m_fields->header()->setStretchLastSection(true);
    connect(m_fields, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item && !m_filling)
            emit fieldChosen(m_fields->indexOfTopLevelItem(item));
    });
    // Typing edits the value, whichever column the row's focus is in.
    connect(m_fields, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { m_fields->editItem(item, Value); });
    connect(m_fields, &QTreeWidget::itemChanged, this, &StructurePanel::onItemChanged);
    retranslate();
}

QColor StructurePanel::problemColour()
{
    return QColor(0xFF, 0xD6, 0xD6); // light red, dark text on it stays readable
}

void StructurePanel::retranslate()
{
    m_fields->setHeaderLabels({tr("Field"), tr("Address"), tr("Type"), tr("Value"), tr("Check")});
    m_fields->setAccessibleName(tr("Fields of the layout"));
    m_fields->setToolTip(tr("The named fields of this page; choose one to select its bytes, type "
                            "a value to write it."));
    if (m_layout) {
        const QString name = m_layout->title.isEmpty() ? m_layout->fileName : m_layout->title;
        m_title->setText(tr("&Fields of %1:").arg(name));
        showValues({});
    } else {
        m_title->setText(tr("No layout: View ▸ Structure… opens one for this page."));
    }
}

void StructurePanel::showLayout(const Layout *layout, const QByteArray &memory)
{
    m_layout = layout;
    m_filling = true;
    m_fields->clear();
    if (layout) {
        for (const LayoutField &field : layout->fields) {
            auto *item = new QTreeWidgetItem(m_fields);
            item->setText(Name, field.name);
            item->setText(Address, hexAddressText(field.address));
            item->setText(Type, field.typeText());
            for (int c = 0; c < ColumnCount; ++c)
                item->setToolTip(c, field.doc);
            Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
            if (field.kind != FieldKind::Contents)
                flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
        }
    }
    // The first field current without choosing it: the keyboard coming into the list leaves the
    // dump's caret and selection where they were.
    if (m_fields->topLevelItemCount() > 0)
        m_fields->setCurrentItem(m_fields->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    m_filling = false;
    retranslate();
    showValues(memory);
    for (int c = 0; c < Value; ++c)
        m_fields->resizeColumnToContents(c);
}

void StructurePanel::showValues(const QByteArray &memory)
{
    if (!m_layout)
        return;
    // A language change writes the words again for the memory last shown.
    if (!memory.isEmpty())
        m_memory = memory;
    const QByteArray &bytes = m_memory;
    m_filling = true;
    for (int i = 0; i < m_layout->fields.size() && i < m_fields->topLevelItemCount(); ++i) {
        const LayoutField &field = m_layout->fields[i];
        const FieldValue value = decodeField(*m_layout, field, bytes);
        QTreeWidgetItem *item = m_fields->topLevelItem(i);
        item->setText(Value, fieldValueText(*m_layout, field, value));
        const bool wrong = !value.problem.isEmpty();
        item->setText(Check, wrong ? tr("Wrong: %1").arg(value.problem) : tr("OK"));
        // The whole sentence where the column is too narrow for it, above the field's doc.
        QString checkTip = wrong ? item->text(Check) : field.doc;
        if (wrong && !field.doc.isEmpty())
            checkTip += QLatin1Char('\n') + field.doc;
        item->setToolTip(Check, checkTip);
        for (const int c : {Value, Check}) {
            item->setBackground(c, wrong ? QBrush(problemColour()) : QBrush());
            item->setForeground(c, wrong ? QBrush(Qt::black) : QBrush());
        }
    }
    m_filling = false;
    // The values as wide as they are, up to some forty characters, so that the check stays in
    // view.
    m_fields->resizeColumnToContents(Value);
    m_fields->setColumnWidth(
        Value,
        std::min(m_fields->columnWidth(Value),
                 m_fields->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 40));
}

void StructurePanel::onItemChanged(QTreeWidgetItem *item, int column)
{
    if (m_filling || column != Value)
        return;
    emit valueEdited(m_fields->indexOfTopLevelItem(item), item->text(Value));
}
