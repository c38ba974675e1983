#pragma once

#include "chip_write.h"

#include <QString>
#include <QStringList>

#include <optional>

class QSettings;

// What an engineer sets up once for a production station and the window remembers for the next
// start: the image, the chip's own fields, the serial numbers, how the engine rides the line,
// the gateways, and the lot.
struct StationSetup {
    QString imageFile;
    bool serialOn = false;
    int serialAddress = 0;
    int serialLength = 4;
    SerialEncoding serialEncoding = SerialEncoding::LittleEndian;
    quint64 serialStart = 1;
    quint64 serialStep = 1;
    QString serialStateFile;
    // The production records: a database (an SQLite file, or postgresql://user@host[:port]/db,
    // whose password comes from PGPASSWORD or the password file, never from the settings), the
    // run log of JSON lines, and the station's name in them (empty: the host and the port).
    QString database;
    QString logFile;
    QString station;
    std::optional<int> romAt;
    std::optional<int> dateAt;
    std::optional<Crc16Field> crc16;
    Pace pace = Pace::Standard;
    int retries = JobSettings::DefaultRetries;
    QStringList ports;
    QString lot;
    int lotSize = 0; // 0: no expected size
    bool sound = true;
    // The operator, when the command line named one: then not asked. Never remembered: the
    // next shift is someone else.
    QString operatorName;

    [[nodiscard]] static StationSetup load(QSettings &settings);
    void save(QSettings &settings) const;
    [[nodiscard]] ChipFieldLayout fieldLayout() const;
};

// Why the set-up cannot start a station; empty when it can. `job` gets the image and fields.
[[nodiscard]] QString prepareStationJob(const StationSetup &setup, ChipWriteJob &job);
