#include "chip_record.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace {

[[nodiscard]] std::optional<std::uint64_t> serialOf(const QJsonValue &value)
{
    if (value.isString()) {
        bool ok = false;
        const qulonglong number = value.toString().toULongLong(&ok, 10);
        return ok ? std::optional<std::uint64_t>(number) : std::nullopt;
    }
    const QVariant variant = value.toVariant();
    if (variant.typeId() == QMetaType::LongLong && variant.toLongLong() >= 0)
        return static_cast<std::uint64_t>(variant.toLongLong());
    return std::nullopt;
}

} // namespace

std::optional<ChipRecord> recordFromLogLine(const QByteArray &line)
{
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    ChipRecord record;
    record.time =
        QDateTime::fromString(object.value(QLatin1String("time")).toString(), Qt::ISODateWithMs);
    record.command = object.value(QLatin1String("command")).toString();
    if (!record.time.isValid() || record.command.isEmpty())
        return std::nullopt;
    record.time = record.time.toUTC();
    record.station = object.value(QLatin1String("station")).toString();
    record.operatorName = object.value(QLatin1String("operator")).toString();
    record.lot = object.value(QLatin1String("lot")).toString();
    record.port = object.value(QLatin1String("port")).toString();
    record.rom = parseRomText(object.value(QLatin1String("rom")).toString());
    record.serial = serialOf(
        object.value(QLatin1String("chip_fields")).toObject().value(QLatin1String("serial")));
    record.result = object.value(QLatin1String("result")).toString();
    record.exitCode = object.value(QLatin1String("exit_code")).toInt();
    record.message = object.value(QLatin1String("message")).toString();
    record.pagesWritten = object.value(QLatin1String("pages_written")).toInt();
    record.retries = object.value(QLatin1String("retries")).toInt();
    record.durationMs = object.value(QLatin1String("duration_ms")).toInteger();
    record.sha256 = object.value(QLatin1String("sha256")).toString();
    record.readBackSha256 = object.value(QLatin1String("readback_sha256")).toString();
    record.line = line.trimmed();
    return record;
}

QString newRecordId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
