#include "find_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FindDialog::FindDialog(QWidget *parent)
    : QDialog(parent)
    , m_text(new QLineEdit(this))
    , m_mode(new QComboBox(this))
    , m_outcome(new QLabel(this))
{
    setWindowTitle(tr("Find"));
    setObjectName(QStringLiteral("findDialog"));
    m_text->setObjectName(QStringLiteral("findText"));
    m_mode->setObjectName(QStringLiteral("findMode"));
    m_mode->addItem(tr("Hexadecimal bytes"), static_cast<int>(FindMode::Hex));
    m_mode->addItem(tr("Text (code page 1251)"), static_cast<int>(FindMode::Text));
    m_outcome->setObjectName(QStringLiteral("findOutcome"));

    auto *form = new QFormLayout;
    form->addRow(tr("Find:"), m_text);
    form->addRow(tr("As:"), m_mode);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *next = buttons->addButton(tr("Find Next"), QDialogButtonBox::ActionRole);
    next->setObjectName(QStringLiteral("findNextButton"));
    next->setDefault(true);
    QPushButton *previous = buttons->addButton(tr("Find Previous"), QDialogButtonBox::ActionRole);
    previous->setObjectName(QStringLiteral("findPreviousButton"));
    connect(next, &QPushButton::clicked, this, [this] { request(FindDirection::Forward); });
    connect(previous, &QPushButton::clicked, this, [this] { request(FindDirection::Backward); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_text, &QLineEdit::textEdited, m_outcome, &QLabel::clear);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_outcome);
    layout->addWidget(buttons);
}

FindQuery FindDialog::query() const
{
    return {m_text->text(), static_cast<FindMode>(m_mode->currentData().toInt())};
}

void FindDialog::setQuery(const FindQuery &query)
{
    m_text->setText(query.text);
    m_mode->setCurrentIndex(m_mode->findData(static_cast<int>(query.mode)));
}

void FindDialog::setOutcomeText(const QString &text)
{
    m_outcome->setText(text);
}

QString FindDialog::outcomeText() const
{
    return m_outcome->text();
}

void FindDialog::request(FindDirection direction)
{
    emit findRequested(query(), direction);
}
