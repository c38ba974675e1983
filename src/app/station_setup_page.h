/*
 * Declares the form whose widgets hold a station's set-up while it is edited, with setup() and
 * setSetup() to read and fill it as a whole.
 */
#pragma once

#include "station_setup.h"

#include <QWidget>

class Dialogs;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// The set-up page of the station window: an engineer fills it once; the window remembers it.
class StationSetupPage : public QWidget {
    Q_OBJECT

public:
    StationSetupPage(Dialogs &dialogs, QWidget *parent = nullptr);

    [[nodiscard]] StationSetup setup() const;
    void setSetup(const StationSetup &setup);

    // The constructor creates these in the order they stand in here, each as a child widget, so Qt
    // deletes them with the page.
    QLineEdit *imageEdit;
    QCheckBox *serialCheck;
    QSpinBox *serialAddressSpin;
    QSpinBox *serialLengthSpin;
    QComboBox *serialEncodingCombo;
    QLineEdit *serialStartEdit;
    QLineEdit *serialStepEdit;
    QLineEdit *serialStateEdit;
    QLineEdit *databaseEdit;
    QLineEdit *logEdit;
    QLineEdit *stationEdit;
    QCheckBox *romCheck;
    QSpinBox *romAtSpin;
    QCheckBox *dateCheck;
    QSpinBox *dateAtSpin;
    QCheckBox *crcCheck;
    QSpinBox *crcAtSpin;
    QSpinBox *crcFromSpin;
    QSpinBox *crcToSpin;
    QComboBox *paceCombo;
    QSpinBox *retriesSpin;
    QLineEdit *portsEdit;
    QLineEdit *lotEdit;
    QSpinBox *lotSizeSpin;
    QCheckBox *soundCheck;

private:
    void browseImage();

    // Held by reference: it has to outlive the page.
    Dialogs &m_dialogs;
};
