#pragma once

#include "pauser.h"
#include "port.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTextBrowser;

// Help ▸ Diagnose Connection…: the checks of a port, one line each with its verdict and, under
// a failure, the fix for this system, in text that can be selected and copied (a command to
// paste into a terminal). The window's own connection is left alone: a port it holds is not
// checked.
class DiagnoseDialog : public QDialog {
    Q_OBJECT

public:
    struct Environment {
        PortFactory portFactory;
        Pauser &pauser;
        std::function<QStringList()> listPorts; // the entries of the port list
        QStringList builtInPorts; // the names the factory serves itself (DEMO)
        std::function<bool()> windowConnected; // the window holds a port now
    };

    explicit DiagnoseDialog(Environment environment, QWidget *parent = nullptr);

    // Opens the dialog on the port the window shows.
    void showFor(const QString &port);
    // Runs the checks on the port in the field and shows what they found.
    void check();

    [[nodiscard]] QComboBox *portField() const { return m_port; }
    [[nodiscard]] QTextBrowser *results() const { return m_results; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    Environment m_env;
    QLabel *m_intro = nullptr;
    QLabel *m_portLabel = nullptr;
    QComboBox *m_port = nullptr;
    QPushButton *m_checkButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    QTextBrowser *m_results = nullptr;
};
