<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AboutBox</name>
    <message>
        <source>About %1</source>
        <translation>О программе %1</translation>
    </message>
    <message>
        <source>Бесплатная программа, демонстрирующая</source>
        <translation>Бесплатная программа, демонстрирующая</translation>
    </message>
    <message>
        <source>возможности чтения/записи микросхем</source>
        <translation>возможности чтения/записи микросхем</translation>
    </message>
    <message>
        <source>EEPROM DS24B33 (с интерфейсом 1-Wire)</source>
        <translation>EEPROM DS24B33 (с интерфейсом 1-Wire)</translation>
    </message>
    <message>
        <source>с помощью</source>
        <translation>с помощью</translation>
    </message>
    <message>
        <source>шлюза UART to I2C/SPI/1W</source>
        <translation>шлюза UART to I2C/SPI/1W</translation>
    </message>
    <message>
        <source>Автор: команда DS24B33 Programmer</source>
        <translation>Автор: команда DS24B33 Programmer</translation>
    </message>
    <message>
        <source>Онлайн-консультация по программе</source>
        <translation>Онлайн-консультация по программе</translation>
    </message>
    <message>
        <source>у бота в мессенджере:</source>
        <translation>у бота в мессенджере:</translation>
    </message>
    <message>
        <source>Версия 2.0</source>
        <translation>Версия 2.0</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Closes this box.</source>
        <translation>Закрывает это окно.</translation>
    </message>
    <message>
        <source>Opens %1 in your browser.</source>
        <translation>Открывает %1 в браузере.</translation>
    </message>
</context>
<context>
    <name>BenchTools</name>
    <message>
        <source>Nothing to find: type the bytes in hexadecimal, or the text.</source>
        <translation>Искать нечего: введите байты в шестнадцатеричном виде или текст.</translation>
    </message>
    <message>
        <source>Not a hexadecimal byte: %1</source>
        <translation>Не шестнадцатеричный байт: %1</translation>
    </message>
    <message>
        <source>Code page 1251 has no character %1</source>
        <translation>В кодовой странице 1251 нет символа %1</translation>
    </message>
    <message>
        <source>Found at %1</source>
        <translation>Найдено по адресу %1</translation>
    </message>
    <message>
        <source>Found at %1, going on from the start of the dump</source>
        <translation>Найдено по адресу %1, поиск продолжен с начала дампа</translation>
    </message>
    <message>
        <source>Found at %1, going on from the end of the dump</source>
        <translation>Найдено по адресу %1, поиск продолжен с конца дампа</translation>
    </message>
    <message>
        <source>Not found: %1</source>
        <translation>Не найдено: %1</translation>
    </message>
    <message>
        <source>%1 could not be read to the end: nothing was compared.</source>
        <translation>Файл %1 не прочитан до конца: сравнение не выполнено.</translation>
    </message>
    <message>
        <source>No differences from %1</source>
        <translation>Отличий от %1 нет</translation>
    </message>
    <message>
        <source>Differences from %1: %2 — F6 goes to the next</source>
        <translation>Отличий от %1: %2 — F6 переходит к следующему</translation>
    </message>
    <message>
        <source>Difference %1 of %2 at %3: %4 here, %5 there</source>
        <translation>Отличие %1 из %2 по адресу %3: здесь %4, там %5</translation>
    </message>
</context>
<context>
    <name>ChecksumDialog</name>
    <message>
        <source>Checksum</source>
        <translation>Контрольная сумма</translation>
    </message>
    <message>
        <source>%1, the whole dump (length %2)</source>
        <translation>%1, весь дамп (длина %2)</translation>
    </message>
    <message>
        <source>%1, the selection (length %2)</source>
        <translation>%1, выделение (длина %2)</translation>
    </message>
    <message>
        <source>Bytes:</source>
        <translation>Байты:</translation>
    </message>
    <message>
        <source>CRC-16 (1-Wire):</source>
        <translation>CRC-16 (1-Wire):</translation>
    </message>
    <message>
        <source>The CRC inverted, low byte first: the two bytes the chip sends after a Write Scratchpad, and those ds24b33-cli --crc16-at writes. As a number: %1.</source>
        <translation>CRC в инверсии, младший байт первым: два байта, которые микросхема посылает после Write Scratchpad, и те, что записывает ds24b33-cli --crc16-at. Числом: %1.</translation>
    </message>
    <message>
        <source>CRC-8 (1-Wire):</source>
        <translation>CRC-8 (1-Wire):</translation>
    </message>
    <message>
        <source>SHA-256:</source>
        <translation>SHA-256:</translation>
    </message>
    <message>
        <source>Copy All</source>
        <translation>Копировать всё</translation>
    </message>
</context>
<context>
    <name>DataInspector</name>
    <message>
        <source>Little-endian</source>
        <translation>Младший байт первым</translation>
    </message>
    <message>
        <source>Big-endian</source>
        <translation>Старший байт первым</translation>
    </message>
    <message>
        <source>Data inspector</source>
        <translation>Инспектор данных</translation>
    </message>
    <message>
        <source>The bytes at the caret as numbers, both byte orders; type a value to write it.</source>
        <translation>Байты у курсора как числа в обоих порядках байтов; введите значение, чтобы записать его.</translation>
    </message>
    <message>
        <source>&amp;Inspector at %1:</source>
        <translation>&amp;Инспектор по адресу %1:</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not one character of code page 1251</source>
        <translation>«%1» — не один символ кодовой страницы 1251</translation>
    </message>
</context>
<context>
    <name>DiagnoseDialog</name>
    <message>
        <source>The window is connected: press Disconnect, then check again.</source>
        <translation>Окно подключено к порту: нажмите «Отключить» и проверьте снова.</translation>
    </message>
    <message>
        <source>Checking %1…</source>
        <translation>Проверка %1…</translation>
    </message>
    <message>
        <source>Fix:</source>
        <translation>Что сделать:</translation>
    </message>
    <message>
        <source>Diagnose Connection</source>
        <translation>Диагностика подключения</translation>
    </message>
    <message>
        <source>Checks what stands between a port and a programmed chip: the device, your right to open it, other programs holding it, the adapter, an echo, the gateway and the bus. Nothing is written to a chip.</source>
        <translation>Проверяет, что мешает запрограммировать микросхему через порт: устройство, право его открыть, другие программы, занявшие его, адаптер, эхо, шлюз и шину. В микросхему ничего не записывается.</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Порт:</translation>
    </message>
    <message>
        <source>&amp;Check</source>
        <translation>П&amp;роверить</translation>
    </message>
    <message>
        <source>Runs the checks on the port.</source>
        <translation>Запускает проверки порта.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>The serial port to check, such as ttyUSB0 or COM3.</source>
        <translation>Проверяемый последовательный порт, например ttyUSB0 или COM3.</translation>
    </message>
    <message>
        <source>What the checks found; the fixes can be selected and copied.</source>
        <translation>Результаты проверок; советы можно выделить и скопировать.</translation>
    </message>
</context>
<context>
    <name>DiagnosisWords</name>
    <message>
        <source>%1 is in the group %2, but this login is not yet: log out and in again.</source>
        <translation>%1 состоит в группе %2, но текущий сеанс ещё нет: выйдите из системы и войдите снова.</translation>
    </message>
    <message>
        <source>In a terminal: sudo usermod -aG %1 $USER, then log out and in again.</source>
        <translation>В терминале: sudo usermod -aG %1 $USER, затем выйдите из системы и войдите снова.</translation>
    </message>
    <message>
        <source>Ask the administrator for read and write access to %1.</source>
        <translation>Попросите администратора дать доступ на чтение и запись к %1.</translation>
    </message>
    <message>
        <source>Port: %1 is the built-in simulated gateway.</source>
        <translation>Порт: %1 — встроенный имитатор шлюза.</translation>
    </message>
    <message>
        <source>Port: not looked at on this system.</source>
        <translation>Порт: в этой системе не проверяется.</translation>
    </message>
    <message>
        <source>Port: %1 does not exist.</source>
        <translation>Порт: %1 не существует.</translation>
    </message>
    <message>
        <source>Plug the adapter in, then open the port list again.</source>
        <translation>Подключите адаптер и снова откройте список портов.</translation>
    </message>
    <message>
        <source>Port: %1 is not a device.</source>
        <translation>Порт: %1 — не устройство.</translation>
    </message>
    <message>
        <source>Name the adapter&apos;s device, such as /dev/ttyUSB0.</source>
        <translation>Укажите устройство адаптера, например /dev/ttyUSB0.</translation>
    </message>
    <message>
        <source>Port: %1 is a serial device.</source>
        <translation>Порт: %1 — последовательное устройство.</translation>
    </message>
    <message>
        <source>Access: nothing to open.</source>
        <translation>Доступ: открывать нечего.</translation>
    </message>
    <message>
        <source>Access: %1 may read and write it (%2, group %3).</source>
        <translation>Доступ: %1 может читать и писать (%2, группа %3).</translation>
    </message>
    <message>
        <source>Access: %1 may not open it (%2, group %3).</source>
        <translation>Доступ: %1 не может открыть порт (%2, группа %3).</translation>
    </message>
    <message>
        <source>Access: not checked.</source>
        <translation>Доступ: не проверялся.</translation>
    </message>
    <message>
        <source>Other programs: none holds it.</source>
        <translation>Другие программы: порт никем не занят.</translation>
    </message>
    <message>
        <source>Other programs: not checked.</source>
        <translation>Другие программы: не проверялись.</translation>
    </message>
    <message>
        <source>Close that program, or end it: kill %1.</source>
        <translation>Закройте эту программу или завершите её: kill %1.</translation>
    </message>
    <message>
        <source>%1 (process %2)</source>
        <translation>%1 (процесс %2)</translation>
    </message>
    <message>
        <source>brltty, the braille display daemon, grabs USB serial adapters: sudo systemctl stop brltty, or remove it when no braille display is used.</source>
        <translation>brltty, служба брайлевских дисплеев, захватывает USB-адаптеры: sudo systemctl stop brltty или удалите её, если брайлевский дисплей не используется.</translation>
    </message>
    <message>
        <source>Other programs: held by %1.</source>
        <translation>Другие программы: порт занят: %1.</translation>
    </message>
    <message>
        <source>Adapter: none, built in.</source>
        <translation>Адаптер: нет, встроенный порт.</translation>
    </message>
    <message>
        <source>Adapter: %1 %2, USB %3:%4, driver %5.</source>
        <translation>Адаптер: %1 %2, USB %3:%4, драйвер %5.</translation>
    </message>
    <message>
        <source>Adapter: none, a pseudo-terminal (a simulator).</source>
        <translation>Адаптер: нет, псевдотерминал (имитатор).</translation>
    </message>
    <message>
        <source>Adapter: not a USB adapter, driver %1.</source>
        <translation>Адаптер: не USB, драйвер %1.</translation>
    </message>
    <message>
        <source>Adapter: unknown.</source>
        <translation>Адаптер: неизвестен.</translation>
    </message>
    <message>
        <source>Latency: not measured, nothing answered.</source>
        <translation>Задержка: не измерена, ответа не было.</translation>
    </message>
    <message>
        <source>Latency timer: %1 ms.</source>
        <translation>Таймер задержки: %1 мс.</translation>
    </message>
    <message>
        <source>Latency timer: %1 ms, every reply waits that long.</source>
        <translation>Таймер задержки: %1 мс, каждый ответ ждёт столько же.</translation>
    </message>
    <message>
        <source>In a terminal: echo 1 | sudo tee %1</source>
        <translation>В терминале: echo 1 | sudo tee %1</translation>
    </message>
    <message>
        <source>Latency: replies come %1 ms after their command.</source>
        <translation>Задержка: ответы приходят через %1 мс после команды.</translation>
    </message>
    <message>
        <source>Latency: replies come %1 ms late: the adapter holds them back.</source>
        <translation>Задержка: ответы опаздывают на %1 мс: их задерживает адаптер.</translation>
    </message>
    <message>
        <source>Set the adapter&apos;s latency timer to 1 ms in its driver&apos;s settings.</source>
        <translation>Установите таймер задержки адаптера в 1 мс в настройках его драйвера.</translation>
    </message>
    <message>
        <source>Echo: none, the bytes sent do not come back.</source>
        <translation>Эхо: нет, отправленные байты не возвращаются.</translation>
    </message>
    <message>
        <source>Echo: every byte sent comes straight back: the adapter&apos;s TX is joined to its RX, and no gateway is there.</source>
        <translation>Эхо: каждый отправленный байт сразу возвращается: TX адаптера соединён с его RX, шлюза нет.</translation>
    </message>
    <message>
        <source>Echo: not tried.</source>
        <translation>Эхо: не проверялось.</translation>
    </message>
    <message>
        <source>Gateway: answers the set-up and the probe.</source>
        <translation>Шлюз: отвечает на настройку и пробный запрос.</translation>
    </message>
    <message>
        <source>Gateway: not tried.</source>
        <translation>Шлюз: не проверялся.</translation>
    </message>
    <message>
        <source>Gateway: no reply to the probe on %1.</source>
        <translation>Шлюз: нет ответа на пробный запрос на %1.</translation>
    </message>
    <message>
        <source>Check the gateway&apos;s power and cable, and that %1 is its adapter.</source>
        <translation>Проверьте питание и кабель шлюза и что %1 — его адаптер.</translation>
    </message>
    <message>
        <source>Gateway: the port could not be opened (%1).</source>
        <translation>Шлюз: не удалось открыть порт (%1).</translation>
    </message>
    <message>
        <source>Bus: not searched.</source>
        <translation>Шина: поиск не выполнялся.</translation>
    </message>
    <message>
        <source>Bus: no DS24B33</source>
        <translation>Шина: DS24B33 нет</translation>
    </message>
    <message>
        <source>Bus: %1 DS24B33 (%2)</source>
        <translation>Шина: DS24B33: %1 (%2)</translation>
    </message>
    <message>
        <source>not a DS24B33: %1</source>
        <translation>не DS24B33: %1</translation>
    </message>
    <message>
        <source>Take the other devices off the bus.</source>
        <translation>Отключите от шины другие устройства.</translation>
    </message>
    <message>
        <source>a ROM code with a bad CRC: %1</source>
        <translation>ROM-код с неверной CRC: %1</translation>
    </message>
    <message>
        <source>A damaged device or a bad contact: check the wiring and the probe.</source>
        <translation>Неисправное устройство или плохой контакт: проверьте провода и зонд.</translation>
    </message>
    <message>
        <source>Put a chip on the probe and check the 1-Wire data and ground wires.</source>
        <translation>Установите микросхему на зонд и проверьте провода данных 1-Wire и общий.</translation>
    </message>
    <message>
        <source>%1 can program a chip.</source>
        <translation>Через %1 можно программировать микросхему.</translation>
    </message>
    <message>
        <source>%1 cannot program a chip.</source>
        <translation>Через %1 нельзя программировать микросхему.</translation>
    </message>
    <message>
        <source>Connect the gateway: the adapter&apos;s TX to the gateway&apos;s RX, RX to TX, and ground.</source>
        <translation>Подключите шлюз: TX адаптера к RX шлюза, RX к TX и общий провод.</translation>
    </message>
</context>
<context>
    <name>DifferencesPanel</name>
    <message>
        <source>Differences</source>
        <translation>Различия</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>%1 and %2 are the same.</source>
        <translation>%1 и %2 совпадают.</translation>
    </message>
    <message>
        <source>Bytes that differ: %1</source>
        <translation>Различающихся байтов: %1</translation>
    </message>
</context>
<context>
    <name>DumpView</name>
    <message>
        <source>Differs from the chip at %1</source>
        <translation>Отличается от микросхемы по адресам %1</translation>
    </message>
</context>
<context>
    <name>FindDialog</name>
    <message>
        <source>Find</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Hexadecimal bytes</source>
        <translation>Шестнадцатеричные байты</translation>
    </message>
    <message>
        <source>Text (code page 1251)</source>
        <translation>Текст (кодовая страница 1251)</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Найти:</translation>
    </message>
    <message>
        <source>As:</source>
        <translation>Как:</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Найти далее</translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation>Найти назад</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Page %1</source>
        <translation>Страница %1</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 и %2</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Вырезать</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выделить всё</translation>
    </message>
    <message>
        <source>Fill Selection...</source>
        <translation>Заполнить выделенное...</translation>
    </message>
    <message>
        <source>Go to Address...</source>
        <translation>Перейти к адресу...</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>&amp;Устройство</translation>
    </message>
    <message>
        <source>Compare Data Memory with Chip</source>
        <translation>Сравнить память данных с микросхемой</translation>
    </message>
    <message>
        <source>&amp;Fast Pace</source>
        <translation>&amp;Ускоренный режим</translation>
    </message>
    <message>
        <source>&amp;Retry on a Noisy Line</source>
        <translation>&amp;Повторы при помехах на линии</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Последние файлы</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Язык</translation>
    </message>
    <message>
        <source>The language of the window&apos;s texts.</source>
        <translation>Язык надписей и сообщений окна.</translation>
    </message>
    <message>
        <source>As described</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Captions, menus and tips in English, messages in Russian, as the program always was.</source>
        <translation>Надписи, меню и подсказки на английском, сообщения на русском, как было всегда.</translation>
    </message>
    <message>
        <source>Every text of the window in English.</source>
        <translation>Все тексты окна на английском.</translation>
    </message>
    <message>
        <source>Every text of the window in Russian.</source>
        <translation>Все тексты окна на русском.</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Connection diagram</source>
        <translation>Схема подключения</translation>
    </message>
    <message>
        <source>Scan 1-Wire Network</source>
        <translation>Поиск на шине 1-Wire</translation>
    </message>
    <message>
        <source>Chip</source>
        <translation>Микросхема</translation>
    </message>
    <message>
        <source>Founded:</source>
        <translation>Найдено:</translation>
    </message>
    <message>
        <source>Founded</source>
        <translation>Найдено</translation>
    </message>
    <message>
        <source>Selected:</source>
        <translation>Выбран:</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Выбран</translation>
    </message>
    <message>
        <source>Read Data Memory</source>
        <translation>Читать память</translation>
    </message>
    <message>
        <source>Write Data Memory</source>
        <translation>Записать память</translation>
    </message>
    <message>
        <source>Read Scratchpad</source>
        <translation>Читать буфер</translation>
    </message>
    <message>
        <source>Write Scratchpad</source>
        <translation>Записать буфер</translation>
    </message>
    <message>
        <source>Copy Scratchpad to Memory</source>
        <translation>Копировать буфер в память</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Индекс</translation>
    </message>
    <message>
        <source>ROM Number</source>
        <translation>Номер ROM</translation>
    </message>
    <message>
        <source>ROM list</source>
        <translation>Список ROM</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>EEPROM Data Memory:</source>
        <translation>Память данных EEPROM:</translation>
    </message>
    <message>
        <source>Scratchpad:</source>
        <translation>Буфер (scratchpad):</translation>
    </message>
    <message>
        <source>%1 EEPROM Data Memory</source>
        <translation>%1, память данных EEPROM</translation>
    </message>
    <message>
        <source>%1 Scratchpad</source>
        <translation>%1, буфер</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>Open Data Memory...</source>
        <translation>Открыть память данных...</translation>
    </message>
    <message>
        <source>Save Data Memory</source>
        <translation>Сохранить память данных</translation>
    </message>
    <message>
        <source>Save Data Memory as...</source>
        <translation>Сохранить память данных как...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Select ROM</source>
        <translation>Выбрать ROM</translation>
    </message>
    <message>
        <source>Opens the port named beside it and checks that the gateway answers.</source>
        <translation>Открывает порт, указанный рядом, и проверяет, что шлюз отвечает.</translation>
    </message>
    <message>
        <source>Closes the port.</source>
        <translation>Закрывает порт.</translation>
    </message>
    <message>
        <source>The gateway&apos;s serial port: choose it from the list or type a device path; DEMO is a simulated gateway.</source>
        <translation>Последовательный порт шлюза: выберите его из списка или введите путь к устройству; DEMO — имитация шлюза.</translation>
    </message>
    <message>
        <source>How the DS24B33 is wired to the gateway.</source>
        <translation>Как DS24B33 подключается к шлюзу.</translation>
    </message>
    <message>
        <source>Finds every device on the 1-Wire bus and lists its ROM code.</source>
        <translation>Находит все устройства на шине 1-Wire и выводит их ROM-коды.</translation>
    </message>
    <message>
        <source>The chip this program reads and writes.</source>
        <translation>Микросхема, которую читает и записывает программа.</translation>
    </message>
    <message>
        <source>How many devices the last scan found.</source>
        <translation>Сколько устройств нашёл последний поиск.</translation>
    </message>
    <message>
        <source>The chip that the commands address: right-click a ROM in the list and choose Select ROM, or double-click it.</source>
        <translation>Микросхема, к которой обращаются команды: щёлкните ROM в списке правой кнопкой и выберите «Выбрать ROM» или дважды щёлкните его.</translation>
    </message>
    <message>
        <source>Reads the chip&apos;s 512 bytes into the data memory dump of the page shown.</source>
        <translation>Читает 512 байт микросхемы в дамп памяти данных открытой страницы.</translation>
    </message>
    <message>
        <source>Writes the data memory dump of the page shown into the chip, checking every page.</source>
        <translation>Записывает дамп памяти данных открытой страницы в микросхему с проверкой каждой страницы.</translation>
    </message>
    <message>
        <source>Reads TA1, TA2, E/S and the scratchpad into the fields and the scratchpad dump.</source>
        <translation>Читает TA1, TA2, E/S и буфер в поля и дамп буфера.</translation>
    </message>
    <message>
        <source>Writes TA1, TA2 and the scratchpad dump of the page shown into the chip&apos;s scratchpad.</source>
        <translation>Записывает TA1, TA2 и дамп буфера открытой страницы в буфер микросхемы.</translation>
    </message>
    <message>
        <source>Copies the chip&apos;s scratchpad into its memory, with TA1, TA2 and E/S as the authorization.</source>
        <translation>Копирует буфер микросхемы в её память; TA1, TA2 и E/S служат подтверждением.</translation>
    </message>
    <message>
        <source>The target address&apos;s low byte, in hexadecimal.</source>
        <translation>Младший байт целевого адреса, в шестнадцатеричном виде.</translation>
    </message>
    <message>
        <source>The target address&apos;s high byte, in hexadecimal.</source>
        <translation>Старший байт целевого адреса, в шестнадцатеричном виде.</translation>
    </message>
    <message>
        <source>The chip&apos;s status byte E/S, as Read Scratchpad found it.</source>
        <translation>Байт состояния E/S микросхемы, прочитанный командой «Читать буфер».</translation>
    </message>
    <message>
        <source>The byte the last command read after its data.</source>
        <translation>Байт, прочитанный последней командой после её данных.</translation>
    </message>
    <message>
        <source>The devices the last scan found: double-click a row, or press Enter, to address that chip.</source>
        <translation>Устройства, найденные последним поиском: дважды щёлкните строку или нажмите Enter, чтобы выбрать микросхему.</translation>
    </message>
    <message>
        <source>Three independent images, each a data memory and a scratchpad.</source>
        <translation>Три независимых образа, в каждом память данных и буфер.</translation>
    </message>
    <message>
        <source>The data memory image: type hexadecimal digits over the pairs or characters over the character column.</source>
        <translation>Образ памяти данных: вводите шестнадцатеричные цифры поверх пар или символы в столбце символов.</translation>
    </message>
    <message>
        <source>The scratchpad image: type hexadecimal digits over the pairs or characters over the character column.</source>
        <translation>Образ буфера: вводите шестнадцатеричные цифры поверх пар или символы в столбце символов.</translation>
    </message>
    <message>
        <source>The file of the image on the page shown.</source>
        <translation>Файл образа открытой страницы.</translation>
    </message>
    <message>
        <source>Loads a raw binary or Intel HEX file into the data memory of the page shown.</source>
        <translation>Загружает двоичный файл или файл Intel HEX в память данных открытой страницы.</translation>
    </message>
    <message>
        <source>Writes the data memory of the page shown into that page&apos;s file again.</source>
        <translation>Снова записывает память данных открытой страницы в файл этой страницы.</translation>
    </message>
    <message>
        <source>Writes the data memory of the page shown into a file you name.</source>
        <translation>Записывает память данных открытой страницы в файл с указанным именем.</translation>
    </message>
    <message>
        <source>The last files opened or saved: choose one to load it into the page shown.</source>
        <translation>Последние открытые или сохранённые файлы: выберите файл, чтобы загрузить его в открытую страницу.</translation>
    </message>
    <message>
        <source>Closes the port and ends the program.</source>
        <translation>Закрывает порт и завершает программу.</translation>
    </message>
    <message>
        <source>Takes back the last change of the dump in use.</source>
        <translation>Отменяет последнее изменение текущего дампа.</translation>
    </message>
    <message>
        <source>Makes the change taken back again.</source>
        <translation>Повторяет отменённое изменение.</translation>
    </message>
    <message>
        <source>Copies the selected bytes to the clipboard and erases them to FF.</source>
        <translation>Копирует выделенные байты в буфер обмена и стирает их до FF.</translation>
    </message>
    <message>
        <source>Copies the selected bytes: hexadecimal pairs from the pairs, text from the characters.</source>
        <translation>Копирует выделенные байты: из пар — шестнадцатеричные пары, из символов — текст.</translation>
    </message>
    <message>
        <source>Writes the clipboard&apos;s bytes over the dump from the caret on, never past its end.</source>
        <translation>Записывает байты из буфера обмена в дамп от курсора, не дальше его конца.</translation>
    </message>
    <message>
        <source>Selects every byte of the dump in use.</source>
        <translation>Выделяет все байты текущего дампа.</translation>
    </message>
    <message>
        <source>Stores one byte value into every selected byte.</source>
        <translation>Записывает одно значение во все выделенные байты.</translation>
    </message>
    <message>
        <source>Puts the caret on the byte at a hexadecimal address, such as 1F0.</source>
        <translation>Ставит курсор на байт по шестнадцатеричному адресу, например 1F0.</translation>
    </message>
    <message>
        <source>Reads the chip&apos;s data memory and marks the bytes of the page shown that differ.</source>
        <translation>Читает память данных микросхемы и отмечает отличающиеся байты открытой страницы.</translation>
    </message>
    <message>
        <source>Read and Write Data Memory wait only as long as the hardware needs; a failed page is written again at the standard pace.</source>
        <translation>Чтение и запись памяти ждут ровно столько, сколько нужно микросхеме; неудачная страница перезаписывается в обычном режиме.</translation>
    </message>
    <message>
        <source>The data memory commands and the scan retry failed steps and confirm every read.</source>
        <translation>Команды памяти данных и поиск повторяют неудачные шаги и подтверждают каждое чтение.</translation>
    </message>
    <message>
        <source>What this program is, its version and its links.</source>
        <translation>Что это за программа, её версия и ссылки.</translation>
    </message>
    <message>
        <source>Makes this chip the one the commands address.</source>
        <translation>Делает эту микросхему адресатом команд.</translation>
    </message>
    <message>
        <source>&amp;Diagnose Connection...</source>
        <translation>&amp;Диагностика подключения...</translation>
    </message>
    <message>
        <source>Checks step by step why a port will not program a chip, and says how to fix it.</source>
        <translation>Шаг за шагом проверяет, почему через порт не программируется микросхема, и подсказывает, как это исправить.</translation>
    </message>
    <message>
        <source>Production Station...</source>
        <translation>Производственный пост...</translation>
    </message>
    <message>
        <source>Opens the production station: a verdict for every chip put on each gateway&apos;s probe.</source>
        <translation>Открывает производственный пост: результат для каждой микросхемы, установленной на зонд каждого шлюза.</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>Найти...</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Найти далее</translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation>Найти назад</translation>
    </message>
    <message>
        <source>Checksum...</source>
        <translation>Контрольная сумма...</translation>
    </message>
    <message>
        <source>Compare Tab with</source>
        <translation>Сравнить вкладку с</translation>
    </message>
    <message>
        <source>File...</source>
        <translation>Файлом...</translation>
    </message>
    <message>
        <source>Next Difference</source>
        <translation>Следующее отличие</translation>
    </message>
    <message>
        <source>Previous Difference</source>
        <translation>Предыдущее отличие</translation>
    </message>
    <message>
        <source>16 Bytes per Row</source>
        <translation>16 байт в строке</translation>
    </message>
    <message>
        <source>Looks for hexadecimal bytes or text in the dump in use; the match is selected.</source>
        <translation>Ищет шестнадцатеричные байты или текст в текущем дампе; найденное выделяется.</translation>
    </message>
    <message>
        <source>The 1-Wire CRC-16 and CRC-8 and the SHA-256 of the selection, or of the whole dump.</source>
        <translation>CRC-16 и CRC-8 1-Wire и SHA-256 выделения или всего дампа.</translation>
    </message>
    <message>
        <source>Lists the bytes in which this page differs from another page or a file.</source>
        <translation>Перечисляет байты, которыми эта вкладка отличается от другой вкладки или файла.</translation>
    </message>
    <message>
        <source>Finds the same again, further on.</source>
        <translation>Ищет то же самое дальше.</translation>
    </message>
    <message>
        <source>Finds the same again, further back.</source>
        <translation>Ищет то же самое назад.</translation>
    </message>
    <message>
        <source>Compares this page&apos;s data memory with that of %1.</source>
        <translation>Сравнивает память данных этой вкладки с памятью вкладки %1.</translation>
    </message>
    <message>
        <source>Compares this page&apos;s data memory with the bytes a file holds.</source>
        <translation>Сравнивает память данных этой вкладки с байтами файла.</translation>
    </message>
    <message>
        <source>Selects the next byte of the last comparison&apos;s differences.</source>
        <translation>Выделяет следующий отличающийся байт последнего сравнения.</translation>
    </message>
    <message>
        <source>Selects the previous byte of the last comparison&apos;s differences.</source>
        <translation>Выделяет предыдущий отличающийся байт последнего сравнения.</translation>
    </message>
    <message>
        <source>The data memory in lines of sixteen bytes, a rule between the chip&apos;s pages; the window can then be resized.</source>
        <translation>Память данных строками по шестнадцать байт, с чертой между страницами микросхемы; размер окна тогда можно менять.</translation>
    </message>
    <message>
        <source>&amp;Detailed Progress</source>
        <translation>&amp;Подробный ход операции</translation>
    </message>
    <message>
        <source>The progress window names the operation and the page, shows the time left, and cancels at the end of a page.</source>
        <translation>Окно хода операции называет операцию и страницу, показывает оставшееся время и отменяет операцию в конце страницы.</translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
    <message>
        <source>Progress</source>
        <translation>Ход выполнения</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Stops at the end of the page under way: a page is never left half written.</source>
        <translation>Останавливает операцию в конце текущей страницы: страница никогда не остаётся записанной наполовину.</translation>
    </message>
    <message>
        <source>This operation is too short to stop part-way.</source>
        <translation>Эта операция слишком коротка, чтобы прервать её на полпути.</translation>
    </message>
    <message>
        <source>Stopping at the end of the page…</source>
        <translation>Остановка в конце страницы…</translation>
    </message>
    <message>
        <source>Estimating the time left…</source>
        <translation>Оценка оставшегося времени…</translation>
    </message>
    <message>
        <source>About %1 s left</source>
        <translation>Осталось около %1 с</translation>
    </message>
    <message>
        <source>About %1 min %2 s left</source>
        <translation>Осталось около %1 мин %2 с</translation>
    </message>
</context>
<context>
    <name>StationController</name>
    <message>
        <source>Cannot open the log %1: %2</source>
        <translation>Не удаётся открыть журнал %1: %2</translation>
    </message>
    <message>
        <source>The database: %1</source>
        <translation>База данных: %1</translation>
    </message>
    <message>
        <source>The station cannot start: %1</source>
        <translation>Станцию нельзя запустить: %1</translation>
    </message>
</context>
<context>
    <name>StationSetup</name>
    <message>
        <source>serial number</source>
        <translation>серийный номер</translation>
    </message>
    <message>
        <source>ROM code</source>
        <translation>ROM-код</translation>
    </message>
    <message>
        <source>date</source>
        <translation>дата</translation>
    </message>
    <message>
        <source>CRC-16</source>
        <translation>CRC-16</translation>
    </message>
    <message>
        <source>The %1 at %2 does not fit inside the chip&apos;s memory.</source>
        <translation>Поле «%1» по адресу %2 не помещается в память микросхемы.</translation>
    </message>
    <message>
        <source>The %1 and the %2 share bytes.</source>
        <translation>Поля «%1» и «%2» занимают общие байты.</translation>
    </message>
    <message>
        <source>The CRC-16&apos;s range %1-%2 is not inside the memory.</source>
        <translation>Диапазон CRC-16 %1-%2 выходит за пределы памяти.</translation>
    </message>
    <message>
        <source>The CRC-16 at %1 lies inside the range it sums.</source>
        <translation>CRC-16 по адресу %1 лежит внутри диапазона, который она охватывает.</translation>
    </message>
    <message>
        <source>Name at least one gateway port.</source>
        <translation>Укажите хотя бы один порт шлюза.</translation>
    </message>
    <message>
        <source>Choose the image file to write.</source>
        <translation>Выберите файл образа для записи.</translation>
    </message>
    <message>
        <source>The image %1 cannot be read.</source>
        <translation>Не удаётся прочитать образ %1.</translation>
    </message>
</context>
<context>
    <name>StationSetupPage</name>
    <message>
        <source>&amp;Serial number at</source>
        <translation>&amp;Серийный номер по адресу</translation>
    </message>
    <message>
        <source>&amp;ROM code at</source>
        <translation>&amp;ROM-код по адресу</translation>
    </message>
    <message>
        <source>&amp;Date at</source>
        <translation>&amp;Дата по адресу</translation>
    </message>
    <message>
        <source>&amp;CRC-16 at</source>
        <translation>&amp;CRC-16 по адресу</translation>
    </message>
    <message>
        <source>S&amp;ound: one beep for PASS, two for FAIL</source>
        <translation>&amp;Звук: один сигнал для ГОДЕН, два для БРАК</translation>
    </message>
    <message>
        <source> bytes</source>
        <translation> байт</translation>
    </message>
    <message>
        <source>binary, least significant byte first</source>
        <translation>двоичный, младший байт первым</translation>
    </message>
    <message>
        <source>binary, most significant byte first</source>
        <translation>двоичный, старший байт первым</translation>
    </message>
    <message>
        <source>BCD</source>
        <translation>двоично-десятичный (BCD)</translation>
    </message>
    <message>
        <source>decimal digits (ASCII)</source>
        <translation>десятичные цифры (ASCII)</translation>
    </message>
    <message>
        <source>standard</source>
        <translation>обычный</translation>
    </message>
    <message>
        <source>fast</source>
        <translation>ускоренный</translation>
    </message>
    <message>
        <source>not given</source>
        <translation>не задан</translation>
    </message>
    <message>
        <source>one or several, apart by commas: /dev/ttyUSB0, /dev/ttyUSB1</source>
        <translation>один или несколько через запятую: /dev/ttyUSB0, /dev/ttyUSB1</translation>
    </message>
    <message>
        <source>&amp;Browse…</source>
        <translation>&amp;Обзор…</translation>
    </message>
    <message>
        <source>&amp;Image file:</source>
        <translation>&amp;Файл образа:</translation>
    </message>
    <message>
        <source>First serial, step:</source>
        <translation>Первый номер, шаг:</translation>
    </message>
    <message>
        <source>Serial &amp;state file:</source>
        <translation>Файл &amp;состояния номеров:</translation>
    </message>
    <message>
        <source>&amp;Pace:</source>
        <translation>&amp;Режим:</translation>
    </message>
    <message>
        <source>Re&amp;tries:</source>
        <translation>&amp;Повторы:</translation>
    </message>
    <message>
        <source>&amp;Gateway ports:</source>
        <translation>Порты &amp;шлюзов:</translation>
    </message>
    <message>
        <source>&amp;Lot:</source>
        <translation>&amp;Партия:</translation>
    </message>
    <message>
        <source>Lot si&amp;ze:</source>
        <translation>&amp;Размер партии:</translation>
    </message>
    <message>
        <source>CRC-16 address</source>
        <translation>Адрес CRC-16</translation>
    </message>
    <message>
        <source>CRC-16 range from</source>
        <translation>Начало диапазона CRC-16</translation>
    </message>
    <message>
        <source>CRC-16 range to</source>
        <translation>Конец диапазона CRC-16</translation>
    </message>
    <message>
        <source>Serial number address</source>
        <translation>Адрес серийного номера</translation>
    </message>
    <message>
        <source>First serial number</source>
        <translation>Первый серийный номер</translation>
    </message>
    <message>
        <source>Serial number step</source>
        <translation>Шаг серийных номеров</translation>
    </message>
    <message>
        <source>Memory images (*.bin *.hex)</source>
        <translation>Образы памяти (*.bin *.hex)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
    <message>
        <source>Data&amp;base:</source>
        <translation>&amp;База данных:</translation>
    </message>
    <message>
        <source>An SQLite file, or postgresql://user@host[:port]/dbname. The password is never kept in the settings: give it in PGPASSWORD or a password file (~/.pgpass, or the one PGPASSFILE names).</source>
        <translation>Файл SQLite или postgresql://пользователь@сервер[:порт]/база. Пароль никогда не хранится в настройках: задайте его в PGPASSWORD или в файле паролей (~/.pgpass или тот, что указан в PGPASSFILE).</translation>
    </message>
    <message>
        <source>Run lo&amp;g (JSON lines):</source>
        <translation>&amp;Журнал работы (строки JSON):</translation>
    </message>
    <message>
        <source>Statio&amp;n name:</source>
        <translation>&amp;Имя станции:</translation>
    </message>
    <message>
        <source>none: the serial state file, or numbers of this run</source>
        <translation>нет: файл состояния номеров или номера только этого запуска</translation>
    </message>
    <message>
        <source>the host&apos;s name and the port</source>
        <translation>имя компьютера и порт</translation>
    </message>
</context>
<context>
    <name>StationTile</name>
    <message>
        <source>waiting for a chip</source>
        <translation>ожидание микросхемы</translation>
    </message>
    <message>
        <source>ROM %1</source>
        <translation>ROM %1</translation>
    </message>
    <message>
        <source>programming</source>
        <translation>программирование</translation>
    </message>
    <message>
        <source>programming page %1 of %2</source>
        <translation>программирование страницы %1 из %2</translation>
    </message>
    <message>
        <source>PASS</source>
        <translation>ГОДЕН</translation>
    </message>
    <message>
        <source>FAIL</source>
        <translation>БРАК</translation>
    </message>
    <message>
        <source>serial %1</source>
        <translation>номер %1</translation>
    </message>
    <message>
        <source>lift the chip; waiting for the next one</source>
        <translation>снимите микросхему; ожидание следующей</translation>
    </message>
    <message>
        <source>a part read as %1 fails its CRC check (a bad contact or a damaged part): put it on again</source>
        <translation>деталь, прочитанная как %1, не проходит проверку CRC (плохой контакт или повреждённая деталь): установите её снова</translation>
    </message>
    <message>
        <source>Verdict on %1: %2</source>
        <translation>Результат на %1: %2</translation>
    </message>
    <message>
        <source>none yet</source>
        <translation>пока нет</translation>
    </message>
    <message>
        <source>ROM code on %1</source>
        <translation>ROM-код на %1</translation>
    </message>
    <message>
        <source>Serial number on %1</source>
        <translation>Серийный номер на %1</translation>
    </message>
    <message>
        <source>State of %1</source>
        <translation>Состояние %1</translation>
    </message>
    <message>
        <source>serial %1 (kept for this chip)</source>
        <translation>номер %1 (закреплён за этой микросхемой)</translation>
    </message>
    <message>
        <source>serial %1 (given back)</source>
        <translation>номер %1 (возвращён)</translation>
    </message>
    <message>
        <source>waiting for the database %1</source>
        <translation>ожидание базы данных %1</translation>
    </message>
</context>
<context>
    <name>StationWindow</name>
    <message>
        <source>a page reads differently every time (a noisy line or a bad contact)</source>
        <translation>страница каждый раз читается по-разному (помехи на линии или плохой контакт)</translation>
    </message>
    <message>
        <source>the chip does not hold the image after writing</source>
        <translation>после записи микросхема не содержит образ</translation>
    </message>
    <message>
        <source>stopped before the chip was finished</source>
        <translation>остановлено до завершения микросхемы</translation>
    </message>
    <message>
        <source>the chip stopped answering (lifted too early?)</source>
        <translation>микросхема перестала отвечать (снята слишком рано?)</translation>
    </message>
    <message>
        <source>the page at 0x%1 did not read back from the scratchpad, or the chip refused to store it (write-protected?)</source>
        <translation>страница по адресу 0x%1 не прочиталась из буфера, или микросхема отказалась её сохранить (защищена от записи?)</translation>
    </message>
    <message>
        <source>the gateway stopped answering</source>
        <translation>шлюз перестал отвечать</translation>
    </message>
    <message>
        <source>the 1-Wire bus failed</source>
        <translation>сбой шины 1-Wire</translation>
    </message>
    <message>
        <source>Production Station</source>
        <translation>Производственный пост</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Проблема</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Пуск</translation>
    </message>
    <message>
        <source>Asks the operator&apos;s name, then writes every chip put on a probe.</source>
        <translation>Спрашивает имя оператора и записывает каждую микросхему, установленную на зонд.</translation>
    </message>
    <message>
        <source>The set-up is locked while the station runs. Unlock ends the run first.</source>
        <translation>Пока пост работает, настройки заблокированы. «Разблокировать» сначала завершает работу.</translation>
    </message>
    <message>
        <source>Counts</source>
        <translation>Счётчики</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Итог</translation>
    </message>
    <message>
        <source>Last failures</source>
        <translation>Последний брак</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>&amp;Стоп</translation>
    </message>
    <message>
        <source>&amp;Unlock the set-up</source>
        <translation>&amp;Разблокировать настройки</translation>
    </message>
    <message>
        <source>Finishes the chips in progress, then stops and shows the summary.</source>
        <translation>Завершает микросхемы в работе, затем останавливается и показывает итог.</translation>
    </message>
    <message>
        <source>Ends the run (the chips in progress are finished first) and opens the set-up again.</source>
        <translation>Завершает работу (сначала микросхемы в работе) и снова открывает настройки.</translation>
    </message>
    <message>
        <source>Last failures:</source>
        <translation>Последний брак:</translation>
    </message>
    <message>
        <source>Operator&apos;s name:</source>
        <translation>Имя оператора:</translation>
    </message>
    <message>
        <source>Lot:</source>
        <translation>Партия:</translation>
    </message>
    <message>
        <source>Stopping: the chips in progress are finished first…</source>
        <translation>Остановка: сначала завершаются микросхемы в работе…</translation>
    </message>
    <message>
        <source>not a DS24B33 (family code 0x%1): left alone</source>
        <translation>не DS24B33 (код семейства 0x%1): не тронута</translation>
    </message>
    <message>
        <source>the serial number %1 does not fit its field; nothing was written</source>
        <translation>серийный номер %1 не помещается в поле; ничего не записано</translation>
    </message>
    <message>
        <source>the serial numbers cannot be recorded: %1</source>
        <translation>не удаётся сохранить серийные номера: %1</translation>
    </message>
    <message>
        <source>cannot connect to the gateway on this port</source>
        <translation>не удаётся подключиться к шлюзу на этом порту</translation>
    </message>
    <message>
        <source>the line to the gateway is gone</source>
        <translation>связь со шлюзом потеряна</translation>
    </message>
    <message>
        <source>passed %1   failed %2   yield %3%   %4 parts per hour</source>
        <translation>годных %1   брак %2   выход %3%   %4 шт. в час</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
    <message>
        <source>lot %1, operator %2</source>
        <translation>партия %1, оператор %2</translation>
    </message>
    <message>
        <source>Station stopped: %1 passed, %2 failed.</source>
        <translation>Пост остановлен: годных %1, брак %2.</translation>
    </message>
    <message>
        <source>Chips are being programmed. Finish them and close the station?</source>
        <translation>Микросхемы программируются. Завершить их и закрыть пост?</translation>
    </message>
    <message>
        <source>cannot write the log: %1</source>
        <translation>не удаётся записать журнал: %1</translation>
    </message>
    <message>
        <source>the database did not take the chip&apos;s record: %1</source>
        <translation>база данных не приняла запись микросхемы: %1</translation>
    </message>
    <message>
        <source>the records cannot be opened: %1</source>
        <translation>не удаётся открыть записи производства: %1</translation>
    </message>
    <message>
        <source>a record held for the database was refused: %1</source>
        <translation>запись, ожидавшая базу данных, отклонена: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n record(s) could not be written to the database %1.</source>
        <translation>
            <numerusform>%n запись не удалось записать в базу данных %1.</numerusform>
            <numerusform>%n записи не удалось записать в базу данных %1.</numerusform>
            <numerusform>%n записей не удалось записать в базу данных %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StructurePanel</name>
    <message>
        <source>Field</source>
        <translation>Поле</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Проверка</translation>
    </message>
    <message>
        <source>Fields of the layout</source>
        <translation>Поля разметки</translation>
    </message>
    <message>
        <source>The named fields of this page; choose one to select its bytes, type a value to write it.</source>
        <translation>Поля этой страницы по именам; выберите поле, чтобы выделить его байты, введите значение, чтобы записать его.</translation>
    </message>
    <message>
        <source>&amp;Fields of %1:</source>
        <translation>&amp;Поля разметки %1:</translation>
    </message>
    <message>
        <source>No layout: View ▸ Structure… opens one for this page.</source>
        <translation>Разметки нет: Вид ▸ Структура… открывает её для этой страницы.</translation>
    </message>
    <message>
        <source>Wrong: %1</source>
        <translation>Ошибка: %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Верно</translation>
    </message>
</context>
<context>
    <name>StructureWindow</name>
    <message>
        <source>Structure</source>
        <translation>Структура</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Structure…</source>
        <translation>&amp;Структура…</translation>
    </message>
    <message>
        <source>Open a layout file (.ksy) that names the fields of this page&apos;s data memory.</source>
        <translation>Открыть файл разметки (.ksy), который называет поля памяти данных этой страницы.</translation>
    </message>
    <message>
        <source>Data &amp;Inspector</source>
        <translation>&amp;Инспектор данных</translation>
    </message>
    <message>
        <source>Show the bytes at the caret as numbers and text.</source>
        <translation>Показать байты у курсора как числа и текст.</translation>
    </message>
    <message>
        <source>Layout files (*.ksy)</source>
        <translation>Файлы разметки (*.ksy)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
    <message>
        <source>The layout cannot be used:
%1</source>
        <translation>Эту разметку нельзя использовать:
%1</translation>
    </message>
    <message>
        <source>Set %1</source>
        <translation>Задать %1</translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>The port echoes back every byte it is sent: no gateway answers on it (its TX and RX joined: a loopback plug, or a cable with no gateway on it).</source>
        <translation>Порт возвращает каждый отправленный ему байт: шлюз на нём не отвечает (его TX и RX соединены: петлевая заглушка или кабель без шлюза).</translation>
    </message>
    <message>
        <source>Adapter replies %1 ms late: set its latency timer to 1 ms</source>
        <translation>Адаптер отвечает с задержкой %1 мс: задайте таймер 1 мс</translation>
    </message>
    <message>
        <source>The adapter delivers replies %1 ms late; set its latency timer to 1 ms: %2</source>
        <translation>Адаптер передаёт ответы с задержкой %1 мс; установите его таймер задержки (latency timer) в 1 мс: %2</translation>
    </message>
    <message>
        <source>write 1 into %1 (it holds %2 ms now)</source>
        <translation>запишите 1 в %1 (сейчас там %2 мс)</translation>
    </message>
    <message>
        <source>on Windows, Device Manager ▸ the port&apos;s Properties ▸ Port Settings ▸ Advanced ▸ Latency Timer (msec); on Linux, /sys/bus/usb-serial/devices/%1/latency_timer</source>
        <translation>в Windows: Диспетчер устройств ▸ Свойства порта ▸ Параметры порта ▸ Дополнительно ▸ Время ожидания (мс); в Linux: /sys/bus/usb-serial/devices/%1/latency_timer</translation>
    </message>
    <message>
        <source>DS24B33 Programmer</source>
        <translation>DS24B33 Programmer</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ошибка открытия порта</source>
        <translation>Ошибка открытия порта</translation>
    </message>
    <message>
        <source>Ошибка получения параметров порта</source>
        <translation>Ошибка получения параметров порта</translation>
    </message>
    <message>
        <source>Ошибка установки параметров порта</source>
        <translation>Ошибка установки параметров порта</translation>
    </message>
    <message>
        <source>Ошибка настройки шлюза</source>
        <translation>Ошибка настройки шлюза</translation>
    </message>
    <message>
        <source>На порту %1 ничего не ответило: проверьте, что шлюз подключён к этому порту и включён.</source>
        <translation>На порту %1 ничего не ответило: проверьте, что шлюз подключён к этому порту и включён.</translation>
    </message>
    <message>
        <source>Такого порта нет в системе.</source>
        <translation>Такого порта нет в системе.</translation>
    </message>
    <message>
        <source>Порт занят другой программой: закройте её и подключитесь снова.</source>
        <translation>Порт занят другой программой: закройте её и подключитесь снова.</translation>
    </message>
    <message>
        <source>Нет прав на доступ к порту: добавьте пользователя в группу, которой принадлежит устройство (обычно dialout), и войдите в систему заново.</source>
        <translation>Нет прав на доступ к порту: добавьте пользователя в группу, которой принадлежит устройство (обычно dialout), и войдите в систему заново.</translation>
    </message>
    <message>
        <source>Ошибка загрузки пакета</source>
        <translation>Ошибка загрузки пакета</translation>
    </message>
    <message>
        <source>Ошибка приёма пакета</source>
        <translation>Ошибка приёма пакета</translation>
    </message>
    <message>
        <source>Ошибка, с шины считаны две единицы</source>
        <translation>Ошибка, с шины считаны две единицы</translation>
    </message>
    <message>
        <source>Помехи на линии исказили поиск: повторные поиски нашли разные устройства</source>
        <translation>Помехи на линии исказили поиск: повторные поиски нашли разные устройства</translation>
    </message>
    <message>
        <source>Ошибка CRC</source>
        <translation>Ошибка CRC</translation>
    </message>
    <message>
        <source>Поиск завершён</source>
        <translation>Поиск завершён</translation>
    </message>
    <message>
        <source>Не выбрана строка, содержащая ROM</source>
        <translation>Не выбрана строка, содержащая ROM</translation>
    </message>
    <message>
        <source>Чтение завершено</source>
        <translation>Чтение завершено</translation>
    </message>
    <message>
        <source>Запись завершена</source>
        <translation>Запись завершена</translation>
    </message>
    <message>
        <source>Копирование завершено</source>
        <translation>Копирование завершено</translation>
    </message>
    <message>
        <source>Копирование не выполнено</source>
        <translation>Копирование не выполнено</translation>
    </message>
    <message>
        <source>Устройство не отвечает</source>
        <translation>Устройство не отвечает</translation>
    </message>
    <message>
        <source>Ошибка проверки записи, адрес %1</source>
        <translation>Ошибка проверки записи, адрес %1</translation>
    </message>
    <message>
        <source>До ошибки записано и скопировано страниц: %1 из %2.</source>
        <translation>До ошибки записано и скопировано страниц: %1 из %2.</translation>
    </message>
    <message>
        <source>Поле %1 должно начинаться с двух шестнадцатеричных цифр (например, 1F). Ничего не отправлено.</source>
        <translation>Поле %1 должно начинаться с двух шестнадцатеричных цифр (например, 1F). Ничего не отправлено.</translation>
    </message>
    <message>
        <source>Текущий файл будет перезаписан, продолжить?</source>
        <translation>Текущий файл будет перезаписан, продолжить?</translation>
    </message>
    <message>
        <source>Файл %1 уже существует.
Заменить его?</source>
        <translation>Файл %1 уже существует.
Заменить его?</translation>
    </message>
    <message>
        <source>Неправильный формат файла!</source>
        <translation>Неправильный формат файла!</translation>
    </message>
    <message>
        <source>Это HEX-файл от 8086/80186</source>
        <translation>Это HEX-файл от 8086/80186</translation>
    </message>
    <message>
        <source>Это HEX-файл от 80386</source>
        <translation>Это HEX-файл от 80386</translation>
    </message>
    <message>
        <source>Не найден конец файла</source>
        <translation>Не найден конец файла</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Не удаётся открыть файл %1</translation>
    </message>
    <message>
        <source>Cannot open file %1: nothing is writing to it</source>
        <translation>Не удаётся открыть файл %1: в него никто не пишет</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Не удаётся создать файл %1</translation>
    </message>
    <message>
        <source>Cannot write file %1</source>
        <translation>Не удаётся записать файл %1</translation>
    </message>
    <message>
        <source>Data Memory file: </source>
        <translation>Файл памяти данных: </translation>
    </message>
    <message>
        <source>Line %1: </source>
        <translation>Строка %1: </translation>
    </message>
    <message>
        <source>wrong checksum, the record is corrupted</source>
        <translation>неверная контрольная сумма, запись повреждена</translation>
    </message>
    <message>
        <source>unknown record type</source>
        <translation>неизвестный тип записи</translation>
    </message>
    <message>
        <source>longer than any Intel HEX record</source>
        <translation>длиннее любой записи Intel HEX</translation>
    </message>
    <message>
        <source>the stream goes on far beyond any memory image</source>
        <translation>данные идут далеко за пределы любого образа памяти</translation>
    </message>
    <message>
        <source>not a valid Intel HEX record</source>
        <translation>недопустимая запись Intel HEX</translation>
    </message>
    <message>
        <source>start segment address record, not a memory image</source>
        <translation>запись начального сегментного адреса, а не образ памяти</translation>
    </message>
    <message>
        <source>start linear address record, not a memory image</source>
        <translation>запись начального линейного адреса, а не образ памяти</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Typing</source>
        <translation>ввод</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>стирание</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>вставку</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>вырезание</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>заполнение</translation>
    </message>
    <message>
        <source>Read Data Memory</source>
        <translation>чтение памяти данных</translation>
    </message>
    <message>
        <source>Read Scratchpad</source>
        <translation>чтение буфера</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>открытие %1</translation>
    </message>
    <message>
        <source>%1 did not finish: the bytes it stored were taken back</source>
        <translation>Операция «%1» не завершена: занесённые ею байты возвращены</translation>
    </message>
    <message>
        <source>Changed since it was last read, opened or saved</source>
        <translation>Изменена после последнего чтения, открытия или сохранения</translation>
    </message>
    <message>
        <source>%1 has held no data since the program started: every byte is FF.
Write it to the chip anyway?</source>
        <translation>%1: с запуска программы данных не было, все байты равны FF.
Всё равно записать её в микросхему?</translation>
    </message>
    <message>
        <source>%1 has changes that are not saved.</source>
        <translation>%1: есть несохранённые изменения.</translation>
    </message>
    <message>
        <source>%1 have changes that are not saved.</source>
        <translation>%1: есть несохранённые изменения.</translation>
    </message>
    <message>
        <source>Save the changes before closing?</source>
        <translation>Сохранить изменения перед закрытием?</translation>
    </message>
    <message>
        <source>Nothing selected: select bytes with Shift+arrows or the mouse, or Ctrl+A</source>
        <translation>Ничего не выделено: выделите байты Shift+стрелками, мышью или Ctrl+A</translation>
    </message>
    <message>
        <source>Paste refused: &quot;%1&quot; is not a hexadecimal byte (expected pairs such as 12 34 AB)</source>
        <translation>Вставка отклонена: «%1» — не шестнадцатеричный байт (ожидаются пары вида 12 34 AB)</translation>
    </message>
    <message>
        <source>Paste refused: the clipboard holds no bytes</source>
        <translation>Вставка отклонена: в буфере обмена нет байтов</translation>
    </message>
    <message>
        <source>Paste refused: &quot;%1&quot; has no character in code page 1251</source>
        <translation>Вставка отклонена: для «%1» нет символа в кодовой странице 1251</translation>
    </message>
    <message>
        <source>Paste stopped at the end of the dump; bytes dropped: %1</source>
        <translation>Вставка остановлена в конце дампа; отброшено байтов: %1</translation>
    </message>
    <message>
        <source>Go to Address</source>
        <translation>Переход к адресу</translation>
    </message>
    <message>
        <source>Address (hexadecimal):</source>
        <translation>Адрес (шестнадцатеричный):</translation>
    </message>
    <message>
        <source>Address %1 is out of range: the dump holds addresses %2 to %3</source>
        <translation>Адрес %1 вне диапазона: в дампе адреса с %2 по %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a hexadecimal address (for example 1F0 or 0x1F0)</source>
        <translation>«%1» — не шестнадцатеричный адрес (например, 1F0 или 0x1F0)</translation>
    </message>
    <message>
        <source>Fill Selection</source>
        <translation>Заполнение выделенного</translation>
    </message>
    <message>
        <source>Byte value (hexadecimal):</source>
        <translation>Значение байта (шестнадцатеричное):</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a byte value: give two hexadecimal digits (00 to FF)</source>
        <translation>«%1» — не значение байта: введите две шестнадцатеричные цифры (от 00 до FF)</translation>
    </message>
    <message>
        <source>%1 bytes differ, first at %2</source>
        <translation>Отличается байтов: %1, первый по адресу %2</translation>
    </message>
    <message>
        <source>1 byte differs, at %1</source>
        <translation>Отличается 1 байт, по адресу %1</translation>
    </message>
    <message>
        <source>The chip holds exactly the bytes of the view</source>
        <translation>Микросхема содержит в точности байты дампа</translation>
    </message>
    <message>
        <source>Fell back to the standard pace at page %1</source>
        <translation>Переход на обычный режим на странице %1</translation>
    </message>
    <message>
        <source>The line is too noisy to read the chip: page %1 read differently every time</source>
        <translation>Линия слишком зашумлена, чтобы прочитать микросхему: страница %1 каждый раз читается по-разному</translation>
    </message>
    <message>
        <source>The write could not be verified on this noisy line: page %1 read back differently every time</source>
        <translation>Запись не удалось проверить на зашумлённой линии: страница %1 каждый раз читается по-разному</translation>
    </message>
    <message>
        <source>Write verification failed at %1: expected %2, read %3</source>
        <translation>Ошибка проверки записи, адрес %1: ожидалось %2, прочитано %3</translation>
    </message>
    <message>
        <source>Bytes that differ: %1</source>
        <translation>Отличающихся байтов: %1</translation>
    </message>
    <message>
        <source>Retries on a noisy line: %1</source>
        <translation>Повторов на зашумлённой линии: %1</translation>
    </message>
    <message>
        <source>%1 no longer exists; it is removed from the recent files</source>
        <translation>%1 больше не существует и удалён из последних файлов</translation>
    </message>
    <message>
        <source>Невозможно отобразить схему подключения,
(не найден файл картинки). Или подключайте
по даташиту, или скачайте полную версию
программы с сайта %1</source>
        <translation>Невозможно отобразить схему подключения,
(не найден файл картинки). Или подключайте
по даташиту, или скачайте полную версию
программы с сайта %1</translation>
    </message>
    <message>
        <source>A reply was lost. On a noisy line, Device ▸ Retry on a Noisy Line retries such steps and confirms every read.</source>
        <translation>Ответ потерян. На линии с помехами пункт Устройство ▸ Повторы при помехах на линии повторяет такие шаги и подтверждает каждое чтение.</translation>
    </message>
    <message>
        <source>the file is longer than the memory: its first %1 bytes were loaded, the rest left out</source>
        <translation>файл длиннее памяти: загружены первые %1 байт, остальное пропущено</translation>
    </message>
    <message>
        <source>the file is empty: no byte changed</source>
        <translation>файл пуст: ни один байт не изменён</translation>
    </message>
    <message>
        <source>the file set bytes %1 only; the others kept their values</source>
        <translation>файл задал только байты %1; остальные сохранили свои значения</translation>
    </message>
    <message>
        <source>%1 holds Intel HEX text, though its name opens it as raw bytes.
Read it as Intel HEX?</source>
        <translation>%1 содержит текст Intel HEX, хотя по имени открывается как двоичный файл.
Прочитать его как Intel HEX?</translation>
    </message>
    <message>
        <source>%1 was read from chip %2, but chip %3 is selected.
Write it to chip %3 anyway?</source>
        <translation>%1 прочитана из микросхемы %2, а выбрана микросхема %3.
Всё равно записать её в микросхему %3?</translation>
    </message>
    <message>
        <source>%1 was neither read from a chip nor opened from a file: its bytes were typed or pasted.
Write it to the chip anyway?</source>
        <translation>%1 не прочитана из микросхемы и не открыта из файла: её байты набраны или вставлены.
Всё равно записать её в микросхему?</translation>
    </message>
    <message>
        <source>%1 held only bytes %2 when it was opened.
OK writes the whole 512-byte image into it; Cancel keeps the file to those bytes.</source>
        <translation>При открытии файл %1 содержал только байты %2.
OK запишет в него весь образ из 512 байт; Отмена оставит в файле только эти байты.</translation>
    </message>
    <message>
        <source>Reading Data Memory into %1</source>
        <translation>Чтение памяти данных: %1</translation>
    </message>
    <message>
        <source>Writing Data Memory from %1</source>
        <translation>Запись памяти данных: %1</translation>
    </message>
    <message>
        <source>Comparing Data Memory of %1 with the Chip</source>
        <translation>Сравнение памяти данных (%1) с микросхемой</translation>
    </message>
    <message>
        <source>Reading Scratchpad into %1</source>
        <translation>Чтение буфера: %1</translation>
    </message>
    <message>
        <source>Writing Scratchpad from %1</source>
        <translation>Запись буфера: %1</translation>
    </message>
    <message>
        <source>Copying Scratchpad to Memory</source>
        <translation>Копирование буфера в память</translation>
    </message>
    <message>
        <source>Scanning the 1-Wire Network</source>
        <translation>Поиск на шине 1-Wire</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Страница %1 из %2</translation>
    </message>
    <message>
        <source>Byte %1 of %2</source>
        <translation>Байт %1 из %2</translation>
    </message>
    <message>
        <source>Cancelled before the first page: the chip is unchanged</source>
        <translation>Отменено до первой страницы: микросхема не изменена</translation>
    </message>
    <message>
        <source>All %2 pages written and copied; cancelled before they were read back</source>
        <translation>Все %2 страниц записаны и скопированы; отменено до обратного чтения</translation>
    </message>
    <message>
        <source>Read Data Memory cancelled: the tab is as it was before</source>
        <translation>Чтение памяти данных отменено: вкладка осталась прежней</translation>
    </message>
    <message>
        <source>Compare Data Memory with Chip cancelled: nothing compared</source>
        <translation>Сравнение памяти данных с микросхемой отменено: ничего не сравнивалось</translation>
    </message>
    <message>
        <source>Cancelled after %1 of %2 pages written: pages 0–%3 hold this tab&apos;s bytes</source>
        <translation>Отменено после записи %1 из %2 страниц: в страницах 0–%3 байты вкладки</translation>
    </message>
    <message>
        <source>Cancelled after 1 of %2 pages written: page 0 holds this tab&apos;s bytes</source>
        <translation>Отменено после записи 1 из %2 страниц: в странице 0 байты вкладки</translation>
    </message>
    <message>
        <source>Confirming page %1 of %2</source>
        <translation>Подтверждение страницы %1 из %2</translation>
    </message>
    <message>
        <source>Reading back page %1 of %2</source>
        <translation>Обратное чтение страницы %1 из %2</translation>
    </message>
</context>
</TS>
