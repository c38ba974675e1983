#pragma once

#include <QString>

// Every text the window shows in a message box, in one place.
namespace messages {

inline const QString ProgramName = QStringLiteral("DS24B33 Programmer");

inline const QString CaptionError = QStringLiteral("Error");
inline const QString CaptionOk = QStringLiteral("OK");

// Connecting
inline const QString PortOpenError = QStringLiteral("Ошибка открытия порта");
inline const QString PortGetParamsError = QStringLiteral("Ошибка получения параметров порта");
inline const QString PortSetParamsError = QStringLiteral("Ошибка установки параметров порта");
inline const QString GatewaySetupError = QStringLiteral("Ошибка настройки шлюза");
inline const QString PortNotFound = QStringLiteral("Такого порта нет в системе.");
inline const QString PortBusy =
    QStringLiteral("Порт занят другой программой: закройте её и подключитесь снова.");
inline const QString PortPermissionDenied = QStringLiteral(
    "Нет прав на доступ к порту: добавьте пользователя в группу, которой принадлежит устройство "
    "(обычно dialout), и войдите в систему заново.");

// Transfers
inline const QString SendError = QStringLiteral("Ошибка загрузки пакета");
inline const QString ReceiveError = QStringLiteral("Ошибка приёма пакета");
inline const QString TwoOnesError = QStringLiteral("Ошибка, с шины считаны две единицы");
inline const QString CrcError = QStringLiteral("Ошибка CRC");
inline const QString SearchDone = QStringLiteral("Поиск завершён");
inline const QString NoRomRow = QStringLiteral("Не выбрана строка, содержащая ROM");
inline const QString ReadDone = QStringLiteral("Чтение завершено");
inline const QString WriteDone = QStringLiteral("Запись завершена");
inline const QString CopyDone = QStringLiteral("Копирование завершено");
inline const QString CopyRefused = QStringLiteral("Копирование не выполнено");
inline const QString ChipAbsent = QStringLiteral("Устройство не отвечает");
// %1: the page address as four upper-case hexadecimal digits
inline const QString WriteVerifyError = QStringLiteral("Ошибка проверки записи, адрес %1");
// %1: the field's label
inline const QString FieldNotHex =
    QStringLiteral("Поле %1 должно начинаться с двух шестнадцатеричных цифр (например, 1F). Ничего "
                   "не отправлено.");

// Files
inline const QString OverwriteQuestion =
    QStringLiteral("Текущий файл будет перезаписан, продолжить?");
// %1: the file name; asked when "Save Data Memory as..." adds an extension that names an
// existing file
inline const QString ReplaceQuestion = QStringLiteral("Файл %1 уже существует.\nЗаменить его?");
inline const QString WrongFileFormat = QStringLiteral("Неправильный формат файла!");
inline const QString Hex8086 = QStringLiteral("Это HEX-файл от 8086/80186");
inline const QString Hex80386 = QStringLiteral("Это HEX-файл от 80386");
inline const QString NoEndRecord = QStringLiteral("Не найден конец файла");
inline const QString CannotOpenFile = QStringLiteral("Cannot open file %1");
inline const QString CannotCreateFile = QStringLiteral("Cannot create file %1");
inline const QString CannotWriteFile = QStringLiteral("Cannot write file %1");
inline const QString DataMemoryFilePrefix = QStringLiteral("Data Memory file: ");

// Start-up without the connection picture; %1: the maker's web address
inline const QString PictureMissing = QStringLiteral("Невозможно отобразить схему подключения,\n"
                                                     "(не найден файл картинки). Или подключайте\n"
                                                     "по даташиту, или скачайте полную версию\n"
                                                     "программы с сайта %1");

} // namespace messages
