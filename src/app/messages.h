#pragma once

#include "dump_view_texts.h"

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
// %1: the port name
inline const QString NothingAnswered =
    QStringLiteral("На порту %1 ничего не ответило: проверьте, что шлюз подключён к этому порту и "
                   "включён.");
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
// The second line under a failure of Write Data Memory; %1: pages copied, %2: pages in all
inline const QString PagesCopiedBeforeFailure =
    QStringLiteral("До ошибки записано и скопировано страниц: %1 из %2.");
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
// %1: the file name of a FIFO that no program wrote to within the wait
inline const QString NothingWritingTo =
    QStringLiteral("Cannot open file %1: nothing is writing to it");
inline const QString CannotCreateFile = QStringLiteral("Cannot create file %1");
inline const QString CannotWriteFile = QStringLiteral("Cannot write file %1");
inline const QString DataMemoryFilePrefix = QStringLiteral("Data Memory file: ");
// The second line under an Intel HEX file's refusal: %1 the 1-based line, then the cause
inline const QString HexLine = QStringLiteral("Line %1: ");
inline const QString HexBadChecksum = QStringLiteral("wrong checksum, the record is corrupted");
inline const QString HexUnknownType = QStringLiteral("unknown record type");
inline const QString HexLineTooLong = QStringLiteral("longer than any Intel HEX record");
inline const QString HexStreamTooLong =
    QStringLiteral("the stream goes on far beyond any memory image");
inline const QString HexMalformed = QStringLiteral("not a valid Intel HEX record");
inline const QString HexSegmentRecord =
    QStringLiteral("start segment address record, not a memory image");
inline const QString HexLinearRecord =
    QStringLiteral("start linear address record, not a memory image");

// The Edit menu's undo steps ("Undo Typing", "Redo Paste"); Typing and Erase, which the dump view
// records itself, come with it (dump_view_texts.h)
inline const QString UndoPrefix = QStringLiteral("Undo");
inline const QString RedoPrefix = QStringLiteral("Redo");
inline const QString EditPaste = QStringLiteral("Paste");
inline const QString EditCut = QStringLiteral("Cut");
inline const QString EditFill = QStringLiteral("Fill");
inline const QString EditReadDataMemory = QStringLiteral("Read Data Memory");
inline const QString EditReadScratchpad = QStringLiteral("Read Scratchpad");
// %1: the file's name without its folder
inline const QString EditOpen = QStringLiteral("Open %1");

// A read or a file load that failed; %1: its undo step ("Read Data Memory", "Open x.hex")
inline const QString EditTakenBack =
    QStringLiteral("%1 did not finish: the bytes it stored were taken back");

// Changed pages and the questions that keep work from being lost
inline const QString PageChangedTip =
    QStringLiteral("Changed since it was last read, opened or saved");
// %1: "Page 2"
inline const QString BlankPageWrite =
    QStringLiteral("%1 has held no data since the program started: every byte is FF.\n"
                   "Write it to the chip anyway?");
// %1: "Page 1", "Page 1 and Page 3"
inline const QString UnsavedPage = QStringLiteral("%1 has changes that are not saved.");
inline const QString UnsavedPages = QStringLiteral("%1 have changes that are not saved.");
inline const QString UnsavedSaveQuestion = QStringLiteral("Save the changes before closing?");

// Editing, in the status line
inline const QString NothingSelected =
    QStringLiteral("Nothing selected: select bytes with Shift+arrows or the mouse, or Ctrl+A");
// %1: the first group of the clipboard text that is not hexadecimal
inline const QString PasteNotHex = QStringLiteral(
    "Paste refused: \"%1\" is not a hexadecimal byte (expected pairs such as 12 34 AB)");
inline const QString PasteNothing = QStringLiteral("Paste refused: the clipboard holds no bytes");
// %1: the first character that code page 1251 lacks
inline const QString PasteNotCp1251 =
    QStringLiteral("Paste refused: \"%1\" has no character in code page 1251");
// %1: how many bytes ran past the end of the view
inline const QString PasteDropped =
    QStringLiteral("Paste stopped at the end of the dump; bytes dropped: %1");

// Go to address and fill
inline const QString GoToTitle = QStringLiteral("Go to Address");
inline const QString GoToLabel = QStringLiteral("Address (hexadecimal):");
// %1: the text typed; %2 and %3: the first and the last address of the dump
inline const QString AddressOutOfRange =
    QStringLiteral("Address %1 is out of range: the dump holds addresses %2 to %3");
inline const QString AddressNotHex =
    QStringLiteral("\"%1\" is not a hexadecimal address (for example 1F0 or 0x1F0)");
inline const QString FillTitle = QStringLiteral("Fill Selection");
inline const QString FillLabel = QStringLiteral("Byte value (hexadecimal):");
inline const QString FillNotHex =
    QStringLiteral("\"%1\" is not a byte value: give two hexadecimal digits (00 to FF)");

// Comparing the view with the chip; %1: the number of differing bytes, %2: the first address
inline const QString CompareDiffer = QStringLiteral("%1 bytes differ, first at %2");
inline const QString CompareDifferOne = QStringLiteral("1 byte differs, at %1");
inline const QString CompareSame = QStringLiteral("The chip holds exactly the bytes of the view");

// Write Data Memory at the fast pace, in the status line; %1: the page (0 to 15) that failed
// its check there and was written again at the standard pace with the rest of the run
inline const QString FellBack = QStringLiteral("Fell back to the standard pace at page %1");

// Recent files; %1: the file's full name
inline const QString RecentFileMissing =
    QStringLiteral("%1 no longer exists; it is removed from the recent files");

// Start-up without the connection picture; %1: the maker's web address
inline const QString PictureMissing = QStringLiteral("Невозможно отобразить схему подключения,\n"
                                                     "(не найден файл картинки). Или подключайте\n"
                                                     "по даташиту, или скачайте полную версию\n"
                                                     "программы с сайта %1");

} // namespace messages
