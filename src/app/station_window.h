#pragma once

#include "port.h"
#include "station_setup.h"

#include <QElapsedTimer>
#include <QWidget>

#include <vector>

class Dialogs;
class QGridLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QSettings;
class QStackedWidget;
class StationController;
class StationSetupPage;
class StationTile;
struct StationEvent;
struct StationVerdict;

// File ▸ Production Station…: a window of its own for the operators of a line. The set-up page
// (locked while the station runs), then one tile per gateway with the verdict of the chip on its
// probe, the counts against the lot, the last failures, and a sound for each verdict.
class StationWindow : public QWidget {
    Q_OBJECT

public:
    // `settings` keeps the set-up between runs (null: for this run of the program only).
    StationWindow(PortFactory portFactory, Dialogs &dialogs, QSettings *settings,
                  QWidget *parent = nullptr);
    ~StationWindow() override;

    // Starts the station with this set-up; the operator's name (and the lot when it is empty)
    // is asked. False when it did not start (the reason is shown).
    bool start(const StationSetup &setup, bool remember = true);
    // ds24b33-programmer --station: the set-up the command line gave, started at once unless
    // it holds a mistake, which the window then shows. It is not remembered: the command line is
    // the set-up of that start. Returns what kept it from starting (a mistake, an image or a
    // database refused), for the terminal too; empty when it runs or the operator was not given.
    [[nodiscard]] QString startFromCommandLine(const StationSetup &setup, const QString &error);
    // The set-up page's Start.
    void startFromPage();
    // Finishes the chips in progress, then shows the summary; the set-up stays locked.
    void stop();
    // Ends the run (finishing the chips in progress) and opens the set-up page again.
    void unlock();

    [[nodiscard]] bool running() const;
    [[nodiscard]] StationController &controller() { return *m_controller; }
    [[nodiscard]] StationSetupPage &setupPage() { return *m_setupPage; }
    [[nodiscard]] const std::vector<StationTile *> &tiles() const { return m_tiles; }
    [[nodiscard]] QString countsText() const;
    [[nodiscard]] QStringList failures() const;
    [[nodiscard]] QString summaryText() const;
    [[nodiscard]] QString problemText() const;
    [[nodiscard]] const QString &operatorName() const { return m_operator; }
    // The verdict's words for a FAIL.
    [[nodiscard]] static QString reasonText(const StationVerdict &verdict);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildRunPage();
    void showProblem(const QString &text);
    void received(const StationEvent &event);
    void ended();
    void updateCounts();
    void addFailure(const QString &port, const QString &text);

    Dialogs &m_dialogs;
    QSettings *m_settings;
    StationController *m_controller;
    QStackedWidget *m_pages;
    StationSetupPage *m_setupPage;
    QLabel *m_problem;
    QWidget *m_runPage = nullptr;
    QLabel *m_lockNote = nullptr;
    QLabel *m_counts = nullptr;
    QLabel *m_summary = nullptr;
    QGridLayout *m_tileGrid = nullptr;
    QListWidget *m_failures = nullptr;
    QPushButton *m_stopButton = nullptr;
    QPushButton *m_unlockButton = nullptr;
    std::vector<StationTile *> m_tiles;
    StationSetup m_setup;
    QString m_operator;
    QElapsedTimer m_clock;
    int m_passed = 0;
    int m_failed = 0;
    int m_unwritten = 0; // records the database did not get before the end
    QString m_database;
    bool m_closeWhenEnded = false;
    bool m_unlockWhenEnded = false;
};
