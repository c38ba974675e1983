/*
 * Lets the user pick a serial port, runs the connection checks on it and shows the outcome as a
 * small HTML table. The surroundings come in through the Environment: the port list, whether the
 * window is connected, and what the checks need to open a port and to wait. showFor prepares the
 * field and clears old results, and check does the work in the calling thread, so the dialog is
 * blocked until the checks return. The Environment holds its pauser by reference, so that object
 * must outlive the dialog.
 */
#include "diagnose_dialog.h"

#include "connection_diagnosis.h"
#include "diagnosis_words.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// A verdict as a mark that needs no colour to be told apart.
[[nodiscard]] QString verdictMark(CheckVerdict verdict)
{
    // The marks are HTML and go into the table unescaped. With no default case, a compiler that
    // warns about switches can point out a verdict added later; until it is handled it shows as
    // the grey dash.
    switch (verdict) {
    case CheckVerdict::Passed:
        return QStringLiteral("<span style=\"color:#1a7f37\">✔</span>");
    case CheckVerdict::Warning:
        return QStringLiteral("<span style=\"color:#9a6700\">⚠</span>");
    case CheckVerdict::Failed:
        return QStringLiteral("<span style=\"color:#cf222e\">✖</span>");
    case CheckVerdict::NotRun:
        break;
    }
    return QStringLiteral("<span style=\"color:gray\">–</span>");
}

} // namespace

DiagnoseDialog::DiagnoseDialog(Environment environment, QWidget *parent)
    : QDialog(parent), m_env(std::move(environment))
{
    m_intro = new QLabel(this);
    m_intro->setWordWrap(true);
    m_portLabel = new QLabel(this);
    m_port = new QComboBox(this);
    m_port->setEditable(true);
    m_port->setMinimumContentsLength(24);
    m_portLabel->setBuddy(m_port);
    m_checkButton = new QPushButton(this);
    // As the default button it is pressed by Enter, unless another button has the focus.
    m_checkButton->setDefault(true);
    m_results = new QTextBrowser(this);
    m_results->setMinimumSize(560, 260);
    m_closeButton = new QPushButton(this);

    auto *portRow = new QHBoxLayout;
    portRow->addWidget(m_portLabel);
    portRow->addWidget(m_port, 1);
    portRow->addWidget(m_checkButton);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_intro);
    layout->addLayout(portRow);
    layout->addWidget(m_results, 1);
    layout->addLayout(buttons);

    connect(m_checkButton, &QPushButton::clicked, this, &DiagnoseDialog::check);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
    // The widgets were created without texts; this fills them in, by the same path a change of
    // language takes.
    retranslate();
}

void DiagnoseDialog::showFor(const QString &port)
{
    m_port->clear();
    // A list function that is not set leaves the list empty; calling an empty std::function would
    // throw.
    if (m_env.listPorts)
        m_port->addItems(m_env.listPorts());
    // Comes after addItems, which puts the first entry into the empty field; the port asked for
    // replaces it and need not be in the list.
    m_port->setEditText(port);
    m_results->clear();
    show();
    raise();
    activateWindow();
}

void DiagnoseDialog::check()
{
    const QString port = m_port->currentText().trimmed();
    if (port.isEmpty())
        return;
    // Refuses whichever port is typed, not only the one the window holds. An unset function counts
    // as not connected.
    if (m_env.windowConnected && m_env.windowConnected()) {
        m_results->setHtml(tr("The window is connected: press Disconnect, then check again."));
        return;
    }
    m_results->setHtml(tr("Checking %1…").arg(port.toHtmlEscaped()));
    // The checks take a few seconds at most (a port where nothing answers is given two probes
    // of a second); the dialog waits for them.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_checkButton->setEnabled(false);
    // The checks block the event loop, so the "Checking" text and the disabled button are painted
    // now or not at all; a click handled in here finds the button disabled.
    QApplication::processEvents();
    const ConnectionDiagnosis diagnosis =
        diagnoseConnection(port, m_env.builtInPorts, m_env.portFactory, m_env.pauser);
    m_checkButton->setEnabled(true);
    QApplication::restoreOverrideCursor();

    QString html = QStringLiteral("<table cellspacing=\"4\">");
    for (const DiagnosisLine &line : diagnosisLines(diagnosis)) {
        // Both places are filled in one pass, so a "%1" within a line's text is not taken for a
        // place marker. The cell stays open for the fix to go under the text.
        html += QStringLiteral("<tr><td>%1</td><td>%2").arg(verdictMark(line.verdict),
                                                           line.text.toHtmlEscaped());
        if (!line.fix.isEmpty() && line.verdict != CheckVerdict::Passed)
            html += QStringLiteral("<br><b>%1</b> <code>%2</code>")
                        .arg(tr("Fix:").toHtmlEscaped(), line.fix.toHtmlEscaped());
        html += QStringLiteral("</td></tr>");
    }
    html += QStringLiteral("</table><p><b>%1</b></p>").arg(diagnosisSummary(diagnosis).toHtmlEscaped());
    m_results->setHtml(html);
}

void DiagnoseDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void DiagnoseDialog::retranslate()
{
    setWindowTitle(tr("Diagnose Connection"));
    m_intro->setText(tr("Checks what stands between a port and a programmed chip: the device, "
                        "your right to open it, other programs holding it, the adapter, an "
                        "echo, the gateway and the bus. Nothing is written to a chip."));
    m_portLabel->setText(tr("&Port:"));
    m_checkButton->setText(tr("&Check"));
    m_checkButton->setToolTip(tr("Runs the checks on the port."));
    m_closeButton->setText(tr("Close"));
    m_port->setToolTip(tr("The serial port to check, such as ttyUSB0 or COM3."));
    m_results->setToolTip(tr("What the checks found; the fixes can be selected and copied."));
}
