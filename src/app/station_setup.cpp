#include "station_setup.h"

#include "data_file.h"
#include "dump_text.h"
#include "raw_binary.h"

#include <QCoreApplication>
#include <QSettings>
#include <QUrl>

namespace {

constexpr auto Group = "station";

[[nodiscard]] std::optional<int> optionalInt(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toInt();
}

void putOptional(QSettings &settings, const QString &key, const std::optional<int> &value)
{
    if (value)
        settings.setValue(key, *value);
    else
        settings.remove(key);
}

[[nodiscard]] QString fieldName(ChipField field)
{
    switch (field) {
    case ChipField::Serial:
        return QCoreApplication::translate("StationSetup", "serial number");
    case ChipField::Rom:
        return QCoreApplication::translate("StationSetup", "ROM code");
    case ChipField::Date:
        return QCoreApplication::translate("StationSetup", "date");
    case ChipField::Crc16:
        return QCoreApplication::translate("StationSetup", "CRC-16");
    }
    return {};
}

[[nodiscard]] QString address(int value)
{
    return QStringLiteral("0x%1").arg(value, 3, 16, QLatin1Char('0')).toUpper().replace(
        QLatin1String("0X"), QLatin1String("0x"));
}

[[nodiscard]] QString faultText(const ChipFieldFault &fault)
{
    switch (fault.kind) {
    case ChipFieldFault::Kind::OutsideMemory:
        return QCoreApplication::translate("StationSetup",
                                           "The %1 at %2 does not fit inside the chip's memory.")
            .arg(fieldName(fault.span.field), address(fault.span.first));
    case ChipFieldFault::Kind::Overlap:
        return QCoreApplication::translate("StationSetup", "The %1 and the %2 share bytes.")
            .arg(fieldName(fault.span.field), fieldName(fault.other.field));
    case ChipFieldFault::Kind::RangeOutsideMemory:
        return QCoreApplication::translate("StationSetup",
                                           "The CRC-16's range %1-%2 is not inside the memory.")
            .arg(address(fault.from), address(fault.to));
    case ChipFieldFault::Kind::ChecksumInsideRange:
        return QCoreApplication::translate("StationSetup",
                                           "The CRC-16 at %1 lies inside the range it sums.")
            .arg(address(fault.span.first));
    }
    return {};
}

// A server's address as the settings keep it: never with a password, which sits in them in the
// clear; the connection then takes it from PGPASSWORD or the password file (~/.pgpass,
// PGPASSFILE), as libpq does.
[[nodiscard]] QString storableDatabase(const QString &database)
{
    if (!database.startsWith(QLatin1String("postgresql://"))
        && !database.startsWith(QLatin1String("postgres://")))
        return database;
    return QUrl(database).toString(QUrl::RemovePassword);
}

} // namespace

StationSetup StationSetup::load(QSettings &settings)
{
    StationSetup setup;
    settings.beginGroup(QLatin1String(Group));
    setup.imageFile = settings.value(QStringLiteral("image")).toString();
    setup.serialOn = settings.value(QStringLiteral("serial"), false).toBool();
    setup.serialAddress = settings.value(QStringLiteral("serialAt"), 0).toInt();
    setup.serialLength = settings.value(QStringLiteral("serialLength"), 4).toInt();
    setup.serialEncoding =
        static_cast<SerialEncoding>(settings.value(QStringLiteral("serialEncoding"), 0).toInt());
    setup.serialStart = settings.value(QStringLiteral("serialStart"), 1).toULongLong();
    setup.serialStep = settings.value(QStringLiteral("serialStep"), 1).toULongLong();
    setup.serialStateFile = settings.value(QStringLiteral("serialState")).toString();
    setup.database = settings.value(QStringLiteral("database")).toString();
    setup.logFile = settings.value(QStringLiteral("log")).toString();
    setup.station = settings.value(QStringLiteral("stationName")).toString();
    setup.romAt = optionalInt(settings, QStringLiteral("romAt"));
    setup.dateAt = optionalInt(settings, QStringLiteral("dateAt"));
    if (const std::optional<int> at = optionalInt(settings, QStringLiteral("crc16At")))
        setup.crc16 = Crc16Field{*at, settings.value(QStringLiteral("crc16From")).toInt(),
                                 settings.value(QStringLiteral("crc16To")).toInt()};
    setup.pace = settings.value(QStringLiteral("fastPace"), false).toBool() ? Pace::Fast
                                                                           : Pace::Standard;
    setup.retries =
        settings.value(QStringLiteral("retries"), JobSettings::DefaultRetries).toInt();
    setup.ports = settings.value(QStringLiteral("ports")).toStringList();
    setup.lot = settings.value(QStringLiteral("lot")).toString();
    setup.lotSize = settings.value(QStringLiteral("lotSize"), 0).toInt();
    setup.sound = settings.value(QStringLiteral("sound"), true).toBool();
    settings.endGroup();
    return setup;
}

void StationSetup::save(QSettings &settings) const
{
    settings.beginGroup(QLatin1String(Group));
    settings.setValue(QStringLiteral("image"), imageFile);
    settings.setValue(QStringLiteral("serial"), serialOn);
    settings.setValue(QStringLiteral("serialAt"), serialAddress);
    settings.setValue(QStringLiteral("serialLength"), serialLength);
    settings.setValue(QStringLiteral("serialEncoding"), static_cast<int>(serialEncoding));
    settings.setValue(QStringLiteral("serialStart"), serialStart);
    settings.setValue(QStringLiteral("serialStep"), serialStep);
    settings.setValue(QStringLiteral("serialState"), serialStateFile);
    settings.setValue(QStringLiteral("database"), storableDatabase(database));
    settings.setValue(QStringLiteral("log"), logFile);
    settings.setValue(QStringLiteral("stationName"), station);
    putOptional(settings, QStringLiteral("romAt"), romAt);
    putOptional(settings, QStringLiteral("dateAt"), dateAt);
    putOptional(settings, QStringLiteral("crc16At"),
                crc16 ? std::optional<int>(crc16->address) : std::nullopt);
    if (crc16) {
        settings.setValue(QStringLiteral("crc16From"), crc16->from);
        settings.setValue(QStringLiteral("crc16To"), crc16->to);
    }
    settings.setValue(QStringLiteral("fastPace"), pace == Pace::Fast);
    settings.setValue(QStringLiteral("retries"), retries);
    settings.setValue(QStringLiteral("ports"), ports);
    settings.setValue(QStringLiteral("lot"), lot);
    settings.setValue(QStringLiteral("lotSize"), lotSize);
    settings.setValue(QStringLiteral("sound"), sound);
    settings.endGroup();
}

ChipFieldLayout StationSetup::fieldLayout() const
{
    ChipFieldLayout layout;
    if (serialOn)
        layout.serial = SerialField{serialAddress, serialLength, serialEncoding};
    layout.romAt = romAt;
    layout.dateAt = dateAt;
    layout.crc16 = crc16;
    return layout;
}

QString prepareStationJob(const StationSetup &setup, ChipWriteJob &job)
{
    if (setup.ports.isEmpty())
        return QCoreApplication::translate("StationSetup", "Name at least one gateway port.");
    if (setup.imageFile.isEmpty())
        return QCoreApplication::translate("StationSetup", "Choose the image file to write.");
    job.fields = setup.fieldLayout();
    if (const std::optional<ChipFieldFault> fault = job.fields.fault())
        return faultText(*fault);
    DumpText dump(ds24b33::DataMemorySize);
    const DumpResolver view = [&dump]() -> DumpText & { return dump; };
    const LoadResult loaded =
        loadDataMemoryFile(setup.imageFile, kindForOpening(setup.imageFile), view);
    if (loaded.status != LoadStatus::Loaded || loaded.covered.count(true) == 0)
        return QCoreApplication::translate("StationSetup", "The image %1 cannot be read.").arg(setup.imageFile);
    job.image.bytes = writeRawBinary(view);
    job.image.covered = loaded.covered;
    job.settings.pace = setup.pace;
    job.settings.retries = setup.retries;
    return {};
}
