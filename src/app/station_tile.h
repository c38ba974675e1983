#pragma once

#include "station_run.h"

#include <QFrame>

class QLabel;

// One gateway of a running station, to be read from across the bench: the verdict in big
// letters and in words (never colour alone), the ROM code and the serial just written, and what
// the gateway is doing now. Each line has an accessible name, so a screen reader tells them too.
class StationTile : public QFrame {
    Q_OBJECT

public:
    explicit StationTile(const QString &port, QWidget *parent = nullptr);

    void showConnectFailed(const QString &reason);
    void showWaiting();
    void showChip(const RomCode &rom);
    void showPage(int page);
    void showVerdict(const StationVerdict &verdict, const QString &reason);
    void showDamagedPart(const RomCode &rom);
    void showEnded(const QString &why);
    // The database went away: the chip in progress waits for it (the state said before comes
    // back with it).
    void showDatabaseWaiting(const QString &database);
    void showDatabaseBack();

    [[nodiscard]] QString verdictText() const;
    [[nodiscard]] QString romText() const;
    [[nodiscard]] QString serialText() const;
    [[nodiscard]] QString statusText() const;
    // The tile as one line: port, verdict word and serial.
    [[nodiscard]] QString summaryText() const;

private:
    void setVerdictLook(const QString &word, const QString &colour);
    void updateAccessibleTexts();

    QString m_port;
    QLabel *m_portLabel;
    QLabel *m_verdict;
    QLabel *m_rom;
    QLabel *m_serial;
    QLabel *m_status;
    bool m_verdictShown = false;
    QString m_beforeWaiting; // the state shown when the database went away
};
