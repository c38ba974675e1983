#pragma once

#include <QComboBox>
#include <QStringList>

#include <functional>

// Where the part of a port name ends that tells one adapter from another: before a common
// "-if00-port0" tail of the serial-by-id names, or at the end.
[[nodiscard]] int portNameTellingEnd(const QString &name);

// The port field: an editable list of port names that asks for the current names each time it
// opens, so that an adapter plugged in after start-up appears. What the user typed or chose
// stays in the field, and refreshing the list never counts as a change of port.
class PortCombo : public QComboBox {
    Q_OBJECT

public:
    explicit PortCombo(QWidget *parent = nullptr);

    // Where the current names come from; without it the list keeps the entries it was given.
    void setPortLister(std::function<QStringList()> lister) { m_lister = std::move(lister); }
    // Replaces the entries and keeps the text in the field, without a change signal.
    void setPortNames(const QStringList &names);

    void showPopup() override;

private:
    void showTellingPart();

    std::function<QStringList()> m_lister;
};
