#pragma once

#include "dump_view_texts.h"
#include "translatable_text.h"

#include <QString>

// Every text the window shows in a message box, in one place.
namespace messages {

using Text = TranslatableText;

inline constexpr Text ProgramName{QT_TRANSLATE_NOOP("messages", "DS24B33 Programmer")};

inline constexpr Text CaptionError{QT_TRANSLATE_NOOP("messages", "Error")};
inline constexpr Text CaptionOk{QT_TRANSLATE_NOOP("messages", "OK")};

// Connecting
inline constexpr Text PortOpenError{QT_TRANSLATE_NOOP("messages", "Ошибка открытия порта")};
inline constexpr Text PortGetParamsError{
    QT_TRANSLATE_NOOP("messages", "Ошибка получения параметров порта")};
inline constexpr Text PortSetParamsError{
    QT_TRANSLATE_NOOP("messages", "Ошибка установки параметров порта")};
inline constexpr Text GatewaySetupError{QT_TRANSLATE_NOOP("messages", "Ошибка настройки шлюза")};
// %1: the port name
inline constexpr Text NothingAnswered{QT_TRANSLATE_NOOP(
    "messages",
    "На порту %1 ничего не ответило: проверьте, что шлюз подключён к этому порту и "
    "включён.")};
inline constexpr Text PortNotFound{QT_TRANSLATE_NOOP("messages", "Такого порта нет в системе.")};
inline constexpr Text PortBusy{QT_TRANSLATE_NOOP(
    "messages", "Порт занят другой программой: закройте её и подключитесь снова.")};
inline constexpr Text PortPermissionDenied{QT_TRANSLATE_NOOP(
    "messages",
    "Нет прав на доступ к порту: добавьте пользователя в группу, которой принадлежит устройство "
    "(обычно dialout), и войдите в систему заново.")};

// Transfers
inline constexpr Text SendError{QT_TRANSLATE_NOOP("messages", "Ошибка загрузки пакета")};
inline constexpr Text ReceiveError{QT_TRANSLATE_NOOP("messages", "Ошибка приёма пакета")};
// The status line after a lost reply while Device ▸ Retry on a Noisy Line is off.
inline constexpr Text NoisyLineHint{QT_TRANSLATE_NOOP(
    "messages",
    "A reply was lost. On a noisy line, Device ▸ Retry on a Noisy Line retries such "
    "steps and confirms every read.")};
inline constexpr Text TwoOnesError{
    QT_TRANSLATE_NOOP("messages", "Ошибка, с шины считаны две единицы")};
// After a scan read two ones: the bus looked empty because the port hands back every byte.
inline constexpr Text PortEchoes{QT_TRANSLATE_NOOP(
    "messages",
    "The port echoes back every byte it is sent: no gateway answers on it (its TX "
    "and RX joined: a loopback plug, or a cable with no gateway on it).")};
// Retry on a Noisy Line: the searches of the bus never agreed on the devices.
inline constexpr Text SearchGarbled{QT_TRANSLATE_NOOP(
    "messages", "Помехи на линии исказили поиск: повторные поиски нашли разные устройства")};
inline constexpr Text CrcError{QT_TRANSLATE_NOOP("messages", "Ошибка CRC")};
inline constexpr Text SearchDone{QT_TRANSLATE_NOOP("messages", "Поиск завершён")};
inline constexpr Text NoRomRow{QT_TRANSLATE_NOOP("messages", "Не выбрана строка, содержащая ROM")};
inline constexpr Text ReadDone{QT_TRANSLATE_NOOP("messages", "Чтение завершено")};
inline constexpr Text WriteDone{QT_TRANSLATE_NOOP("messages", "Запись завершена")};
inline constexpr Text CopyDone{QT_TRANSLATE_NOOP("messages", "Копирование завершено")};
inline constexpr Text CopyRefused{QT_TRANSLATE_NOOP("messages", "Копирование не выполнено")};
inline constexpr Text ChipAbsent{QT_TRANSLATE_NOOP("messages", "Устройство не отвечает")};
// %1: the page address as four upper-case hexadecimal digits
inline constexpr Text WriteVerifyError{
    QT_TRANSLATE_NOOP("messages", "Ошибка проверки записи, адрес %1")};
// The second line under a failure of Write Data Memory; %1: pages copied, %2: pages in all
inline constexpr Text PagesCopiedBeforeFailure{
    QT_TRANSLATE_NOOP("messages", "До ошибки записано и скопировано страниц: %1 из %2.")};
// %1: the field's label
inline constexpr Text FieldNotHex{QT_TRANSLATE_NOOP(
    "messages",
    "Поле %1 должно начинаться с двух шестнадцатеричных цифр (например, 1F). Ничего "
    "не отправлено.")};

// Files
inline constexpr Text OverwriteQuestion{
    QT_TRANSLATE_NOOP("messages", "Текущий файл будет перезаписан, продолжить?")};
// %1: the file name; asked when "Save Data Memory as..." adds an extension that names an
// existing file
inline constexpr Text ReplaceQuestion{
    QT_TRANSLATE_NOOP("messages", "Файл %1 уже существует.\nЗаменить его?")};
inline constexpr Text WrongFileFormat{QT_TRANSLATE_NOOP("messages", "Неправильный формат файла!")};
inline constexpr Text Hex8086{QT_TRANSLATE_NOOP("messages", "Это HEX-файл от 8086/80186")};
inline constexpr Text Hex80386{QT_TRANSLATE_NOOP("messages", "Это HEX-файл от 80386")};
inline constexpr Text NoEndRecord{QT_TRANSLATE_NOOP("messages", "Не найден конец файла")};
inline constexpr Text CannotOpenFile{QT_TRANSLATE_NOOP("messages", "Cannot open file %1")};
// %1: the file name of a FIFO that no program wrote to within the wait
inline constexpr Text NothingWritingTo{
    QT_TRANSLATE_NOOP("messages", "Cannot open file %1: nothing is writing to it")};
inline constexpr Text CannotCreateFile{QT_TRANSLATE_NOOP("messages", "Cannot create file %1")};
inline constexpr Text CannotWriteFile{QT_TRANSLATE_NOOP("messages", "Cannot write file %1")};
inline constexpr Text DataMemoryFilePrefix{QT_TRANSLATE_NOOP("messages", "Data Memory file: ")};
// After the file's name on the status line: what the load did. %1: the memory's size
inline constexpr Text OpenLongerThanMemory{QT_TRANSLATE_NOOP(
    "messages",
    "the file is longer than the memory: its first %1 bytes were loaded, the rest "
    "left out")};
inline constexpr Text OpenEmpty{
    QT_TRANSLATE_NOOP("messages", "the file is empty: no byte changed")};
// %1: "0000–0063, 0100–01FF"
inline constexpr Text OpenPartial{
    QT_TRANSLATE_NOOP("messages", "the file set bytes %1 only; the others kept their values")};
// %1: the file's name, %2: the bytes it held ("0000–000F")
inline constexpr Text SavePartialQuestion{
    QT_TRANSLATE_NOOP("messages",
                      "%1 held only bytes %2 when it was opened.\n"
                      "OK writes the whole 512-byte image into it; Cancel keeps the file to those "
                      "bytes.")};
// %1: the file's name
inline constexpr Text OpenHexUnderRawName{
    QT_TRANSLATE_NOOP("messages",
                      "%1 holds Intel HEX text, though its name opens it as raw bytes.\n"
                      "Read it as Intel HEX?")};
// The second line under an Intel HEX file's refusal: %1 the 1-based line, then the cause
inline constexpr Text HexLine{QT_TRANSLATE_NOOP("messages", "Line %1: ")};
inline constexpr Text HexBadChecksum{
    QT_TRANSLATE_NOOP("messages", "wrong checksum, the record is corrupted")};
inline constexpr Text HexUnknownType{QT_TRANSLATE_NOOP("messages", "unknown record type")};
inline constexpr Text HexLineTooLong{
    QT_TRANSLATE_NOOP("messages", "longer than any Intel HEX record")};
inline constexpr Text HexStreamTooLong{
    QT_TRANSLATE_NOOP("messages", "the stream goes on far beyond any memory image")};
inline constexpr Text HexMalformed{QT_TRANSLATE_NOOP("messages", "not a valid Intel HEX record")};
inline constexpr Text HexSegmentRecord{
    QT_TRANSLATE_NOOP("messages", "start segment address record, not a memory image")};
inline constexpr Text HexLinearRecord{
    QT_TRANSLATE_NOOP("messages", "start linear address record, not a memory image")};

// The Edit menu's undo steps ("Undo Typing", "Redo Paste")
inline constexpr Text UndoPrefix{QT_TRANSLATE_NOOP("messages", "Undo")};
inline constexpr Text RedoPrefix{QT_TRANSLATE_NOOP("messages", "Redo")};
inline constexpr Text EditPaste{QT_TRANSLATE_NOOP("messages", "Paste")};
inline constexpr Text EditCut{QT_TRANSLATE_NOOP("messages", "Cut")};
inline constexpr Text EditFill{QT_TRANSLATE_NOOP("messages", "Fill")};
inline constexpr Text EditReadDataMemory{QT_TRANSLATE_NOOP("messages", "Read Data Memory")};
inline constexpr Text EditReadScratchpad{QT_TRANSLATE_NOOP("messages", "Read Scratchpad")};
// %1: the file's name without its folder
inline constexpr Text EditOpen{QT_TRANSLATE_NOOP("messages", "Open %1")};

// A read or a file load that failed; %1: its undo step ("Read Data Memory", "Open x.hex")
inline constexpr Text EditTakenBack{
    QT_TRANSLATE_NOOP("messages", "%1 did not finish: the bytes it stored were taken back")};

// Changed pages and the questions that keep work from being lost
inline constexpr Text PageChangedTip{
    QT_TRANSLATE_NOOP("messages", "Changed since it was last read, opened or saved")};
// %1: "Page 2"
inline constexpr Text BlankPageWrite{
    QT_TRANSLATE_NOOP("messages",
                      "%1 has held no data since the program started: every byte is FF.\n"
                      "Write it to the chip anyway?")};
// %1: the page, %2: the chip it was read from, %3: the chip selected now
inline constexpr Text OtherChipWrite{
    QT_TRANSLATE_NOOP("messages",
                      "%1 was read from chip %2, but chip %3 is selected.\n"
                      "Write it to chip %3 anyway?")};
// %1: the page
inline constexpr Text UnsourcedWrite{
    QT_TRANSLATE_NOOP("messages",
                      "%1 was neither read from a chip nor opened from a file: its "
                      "bytes were typed or pasted.\n"
                      "Write it to the chip anyway?")};
// %1: "Page 1", "Page 1 and Page 3"
inline constexpr Text UnsavedPage{
    QT_TRANSLATE_NOOP("messages", "%1 has changes that are not saved.")};
inline constexpr Text UnsavedPages{
    QT_TRANSLATE_NOOP("messages", "%1 have changes that are not saved.")};
inline constexpr Text UnsavedSaveQuestion{
    QT_TRANSLATE_NOOP("messages", "Save the changes before closing?")};

// Editing, in the status line
inline constexpr Text NothingSelected{QT_TRANSLATE_NOOP(
    "messages", "Nothing selected: select bytes with Shift+arrows or the mouse, or Ctrl+A")};
// %1: the first group of the clipboard text that is not hexadecimal
inline constexpr Text PasteNotHex{QT_TRANSLATE_NOOP(
    "messages",
    "Paste refused: \"%1\" is not a hexadecimal byte (expected pairs such as 12 34 AB)")};
inline constexpr Text PasteNothing{
    QT_TRANSLATE_NOOP("messages", "Paste refused: the clipboard holds no bytes")};
// %1: the first character that code page 1251 lacks
inline constexpr Text PasteNotCp1251{
    QT_TRANSLATE_NOOP("messages", "Paste refused: \"%1\" has no character in code page 1251")};
// %1: how many bytes ran past the end of the view
inline constexpr Text PasteDropped{
    QT_TRANSLATE_NOOP("messages", "Paste stopped at the end of the dump; bytes dropped: %1")};

// Go to address and fill
inline constexpr Text GoToTitle{QT_TRANSLATE_NOOP("messages", "Go to Address")};
inline constexpr Text GoToLabel{QT_TRANSLATE_NOOP("messages", "Address (hexadecimal):")};
// %1: the text typed; %2 and %3: the first and the last address of the dump
inline constexpr Text AddressOutOfRange{
    QT_TRANSLATE_NOOP("messages", "Address %1 is out of range: the dump holds addresses %2 to %3")};
inline constexpr Text AddressNotHex{QT_TRANSLATE_NOOP(
    "messages", "\"%1\" is not a hexadecimal address (for example 1F0 or 0x1F0)")};
inline constexpr Text FillTitle{QT_TRANSLATE_NOOP("messages", "Fill Selection")};
inline constexpr Text FillLabel{QT_TRANSLATE_NOOP("messages", "Byte value (hexadecimal):")};
inline constexpr Text FillNotHex{QT_TRANSLATE_NOOP(
    "messages", "\"%1\" is not a byte value: give two hexadecimal digits (00 to FF)")};

// Comparing the view with the chip; %1: the number of differing bytes, %2: the first address
inline constexpr Text CompareDiffer{QT_TRANSLATE_NOOP("messages", "%1 bytes differ, first at %2")};
inline constexpr Text CompareDifferOne{QT_TRANSLATE_NOOP("messages", "1 byte differs, at %1")};
inline constexpr Text CompareSame{
    QT_TRANSLATE_NOOP("messages", "The chip holds exactly the bytes of the view")};

// Write Data Memory at the fast pace, in the status line; %1: the page (0 to 15) that failed
// its check there and was written again at the standard pace with the rest of the run
inline constexpr Text FellBack{
    QT_TRANSLATE_NOOP("messages", "Fell back to the standard pace at page %1")};

// The detailed progress window (Device ▸ Detailed Progress): the operation and its tab; %1: the
// tab's name ("Page 2")
inline constexpr Text ProgressReadDataMemory{
    QT_TRANSLATE_NOOP("messages", "Reading Data Memory into %1")};
inline constexpr Text ProgressWriteDataMemory{
    QT_TRANSLATE_NOOP("messages", "Writing Data Memory from %1")};
inline constexpr Text ProgressCompare{
    QT_TRANSLATE_NOOP("messages", "Comparing Data Memory of %1 with the Chip")};
inline constexpr Text ProgressReadScratchpad{
    QT_TRANSLATE_NOOP("messages", "Reading Scratchpad into %1")};
inline constexpr Text ProgressWriteScratchpad{
    QT_TRANSLATE_NOOP("messages", "Writing Scratchpad from %1")};
inline constexpr Text ProgressCopyScratchpad{
    QT_TRANSLATE_NOOP("messages", "Copying Scratchpad to Memory")};
inline constexpr Text ProgressScan{QT_TRANSLATE_NOOP("messages", "Scanning the 1-Wire Network")};
// Where the operation is; %1: the page (from 1) or the byte, %2: how many there are
inline constexpr Text ProgressPage{QT_TRANSLATE_NOOP("messages", "Page %1 of %2")};
// With Retry on a Noisy Line: a read's second read of every page, a write's read back
inline constexpr Text ProgressConfirmingPage{
    QT_TRANSLATE_NOOP("messages", "Confirming page %1 of %2")};
inline constexpr Text ProgressReadingBackPage{
    QT_TRANSLATE_NOOP("messages", "Reading back page %1 of %2")};
inline constexpr Text ProgressByte{QT_TRANSLATE_NOOP("messages", "Byte %1 of %2")};

// In the status line after Cancel in the detailed progress window. %1: the pages written and
// copied, %2: all the pages (16), %3: the last page written (0 to 15), as the chip numbers
// them; the pages after it hold what they held before
inline constexpr Text CancelledBeforeWriting{
    QT_TRANSLATE_NOOP("messages", "Cancelled before the first page: the chip is unchanged")};
inline constexpr Text CancelledWriting{QT_TRANSLATE_NOOP(
    "messages", "Cancelled after %1 of %2 pages written: pages 0–%3 hold this tab's bytes")};
inline constexpr Text CancelledWritingOnePage{QT_TRANSLATE_NOOP(
    "messages", "Cancelled after 1 of %2 pages written: page 0 holds this tab's bytes")};
inline constexpr Text CancelledReadingBack{QT_TRANSLATE_NOOP(
    "messages", "All %2 pages written and copied; cancelled before they were read back")};
inline constexpr Text CancelledRead{
    QT_TRANSLATE_NOOP("messages", "Read Data Memory cancelled: the tab is as it was before")};
inline constexpr Text CancelledCompare{
    QT_TRANSLATE_NOOP("messages", "Compare Data Memory with Chip cancelled: nothing compared")};

// What the programming engine found when a command ran with retries on a noisy line. %1: the
// page's address, four upper-case hexadecimal digits; it never read the same twice, so the
// chip's bytes there cannot be known.
inline constexpr Text UnstableLine{QT_TRANSLATE_NOOP(
    "messages", "The line is too noisy to read the chip: page %1 read differently every time")};
inline constexpr Text UnstableAfterWrite{
    QT_TRANSLATE_NOOP("messages",
                      "The write could not be verified on this noisy line: page %1 "
                      "read back differently every time")};
// The chip holds other bytes than were written, by agreeing reads; %1: the first differing
// byte's address, %2: the byte written there, %3: the byte read, both two hexadecimal digits
inline constexpr Text VerifyMismatch{
    QT_TRANSLATE_NOOP("messages", "Write verification failed at %1: expected %2, read %3")};
// The second line under VerifyMismatch when more bytes differ; %1: how many in all
inline constexpr Text BytesDiffering{QT_TRANSLATE_NOOP("messages", "Bytes that differ: %1")};
// In the status line after a command; %1: how many times a step was tried again
inline constexpr Text RetriesMade{QT_TRANSLATE_NOOP("messages", "Retries on a noisy line: %1")};

// Recent files; %1: the file's full name
inline constexpr Text RecentFileMissing{
    QT_TRANSLATE_NOOP("messages", "%1 no longer exists; it is removed from the recent files")};

// Start-up without the connection picture; %1: the maker's web address
inline constexpr Text PictureMissing{
    QT_TRANSLATE_NOOP("messages",
                      "Невозможно отобразить схему подключения,\n"
                      "(не найден файл картинки). Или подключайте\n"
                      "по даташиту, или скачайте полную версию\n"
                      "программы с сайта %1")};

} // namespace messages
