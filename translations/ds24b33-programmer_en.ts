<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AboutBox</name>
    <message>
        <source>About %1</source>
        <translation>About %1</translation>
    </message>
    <message>
        <source>Бесплатная программа, демонстрирующая</source>
        <translation>A free program that shows how to read</translation>
    </message>
    <message>
        <source>возможности чтения/записи микросхем</source>
        <translation>and write DS24B33 EEPROM chips</translation>
    </message>
    <message>
        <source>EEPROM DS24B33 (с интерфейсом 1-Wire)</source>
        <translation>(with the 1-Wire interface)</translation>
    </message>
    <message>
        <source>с помощью</source>
        <translation>through the</translation>
    </message>
    <message>
        <source>шлюза UART to I2C/SPI/1W</source>
        <translation>UART to I2C/SPI/1W gateway</translation>
    </message>
    <message>
        <source>Автор: команда DS24B33 Programmer</source>
        <translation>By the DS24B33 Programmer team</translation>
    </message>
    <message>
        <source>Онлайн-консультация по программе</source>
        <translation>Online help with the program</translation>
    </message>
    <message>
        <source>у бота в мессенджере:</source>
        <translation>from the messenger bot:</translation>
    </message>
    <message>
        <source>Версия 2.0</source>
        <translation>Version 2.0</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Closes this box.</source>
        <translation>Closes this box.</translation>
    </message>
    <message>
        <source>Opens %1 in your browser.</source>
        <translation>Opens %1 in your browser.</translation>
    </message>
</context>
<context>
    <name>BenchTools</name>
    <message>
        <source>Nothing to find: type the bytes in hexadecimal, or the text.</source>
        <translation>Nothing to find: type the bytes in hexadecimal, or the text.</translation>
    </message>
    <message>
        <source>Not a hexadecimal byte: %1</source>
        <translation>Not a hexadecimal byte: %1</translation>
    </message>
    <message>
        <source>Code page 1251 has no character %1</source>
        <translation>Code page 1251 has no character %1</translation>
    </message>
    <message>
        <source>Found at %1</source>
        <translation>Found at %1</translation>
    </message>
    <message>
        <source>Found at %1, going on from the start of the dump</source>
        <translation>Found at %1, going on from the start of the dump</translation>
    </message>
    <message>
        <source>Found at %1, going on from the end of the dump</source>
        <translation>Found at %1, going on from the end of the dump</translation>
    </message>
    <message>
        <source>Not found: %1</source>
        <translation>Not found: %1</translation>
    </message>
    <message>
        <source>%1 could not be read to the end: nothing was compared.</source>
        <translation>%1 could not be read to the end: nothing was compared.</translation>
    </message>
    <message>
        <source>No differences from %1</source>
        <translation>No differences from %1</translation>
    </message>
    <message>
        <source>Differences from %1: %2 — F6 goes to the next</source>
        <translation>Differences from %1: %2 — F6 goes to the next</translation>
    </message>
    <message>
        <source>Difference %1 of %2 at %3: %4 here, %5 there</source>
        <translation>Difference %1 of %2 at %3: %4 here, %5 there</translation>
    </message>
</context>
<context>
    <name>ChecksumDialog</name>
    <message>
        <source>Checksum</source>
        <translation>Checksum</translation>
    </message>
    <message>
        <source>%1, the whole dump (length %2)</source>
        <translation>%1, the whole dump (length %2)</translation>
    </message>
    <message>
        <source>%1, the selection (length %2)</source>
        <translation>%1, the selection (length %2)</translation>
    </message>
    <message>
        <source>Bytes:</source>
        <translation>Bytes:</translation>
    </message>
    <message>
        <source>CRC-16 (1-Wire):</source>
        <translation>CRC-16 (1-Wire):</translation>
    </message>
    <message>
        <source>The CRC inverted, low byte first: the two bytes the chip sends after a Write Scratchpad, and those ds24b33-cli --crc16-at writes. As a number: %1.</source>
        <translation>The CRC inverted, low byte first: the two bytes the chip sends after a Write Scratchpad, and those ds24b33-cli --crc16-at writes. As a number: %1.</translation>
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
        <translation>Copy All</translation>
    </message>
</context>
<context>
    <name>DataInspector</name>
    <message>
        <source>Little-endian</source>
        <translation>Little-endian</translation>
    </message>
    <message>
        <source>Big-endian</source>
        <translation>Big-endian</translation>
    </message>
    <message>
        <source>Data inspector</source>
        <translation>Data inspector</translation>
    </message>
    <message>
        <source>The bytes at the caret as numbers, both byte orders; type a value to write it.</source>
        <translation>The bytes at the caret as numbers, both byte orders; type a value to write it.</translation>
    </message>
    <message>
        <source>&amp;Inspector at %1:</source>
        <translation>&amp;Inspector at %1:</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not one character of code page 1251</source>
        <translation>&quot;%1&quot; is not one character of code page 1251</translation>
    </message>
</context>
<context>
    <name>DiagnoseDialog</name>
    <message>
        <source>The window is connected: press Disconnect, then check again.</source>
        <translation>The window is connected: press Disconnect, then check again.</translation>
    </message>
    <message>
        <source>Checking %1…</source>
        <translation>Checking %1…</translation>
    </message>
    <message>
        <source>Fix:</source>
        <translation>Fix:</translation>
    </message>
    <message>
        <source>Diagnose Connection</source>
        <translation>Diagnose Connection</translation>
    </message>
    <message>
        <source>Checks what stands between a port and a programmed chip: the device, your right to open it, other programs holding it, the adapter, an echo, the gateway and the bus. Nothing is written to a chip.</source>
        <translation>Checks what stands between a port and a programmed chip: the device, your right to open it, other programs holding it, the adapter, an echo, the gateway and the bus. Nothing is written to a chip.</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>&amp;Check</source>
        <translation>&amp;Check</translation>
    </message>
    <message>
        <source>Runs the checks on the port.</source>
        <translation>Runs the checks on the port.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>The serial port to check, such as ttyUSB0 or COM3.</source>
        <translation>The serial port to check, such as ttyUSB0 or COM3.</translation>
    </message>
    <message>
        <source>What the checks found; the fixes can be selected and copied.</source>
        <translation>What the checks found; the fixes can be selected and copied.</translation>
    </message>
</context>
<context>
    <name>DiagnosisWords</name>
    <message>
        <source>%1 is in the group %2, but this login is not yet: log out and in again.</source>
        <translation>%1 is in the group %2, but this login is not yet: log out and in again.</translation>
    </message>
    <message>
        <source>In a terminal: sudo usermod -aG %1 $USER, then log out and in again.</source>
        <translation>In a terminal: sudo usermod -aG %1 $USER, then log out and in again.</translation>
    </message>
    <message>
        <source>Ask the administrator for read and write access to %1.</source>
        <translation>Ask the administrator for read and write access to %1.</translation>
    </message>
    <message>
        <source>Port: %1 is the built-in simulated gateway.</source>
        <translation>Port: %1 is the built-in simulated gateway.</translation>
    </message>
    <message>
        <source>Port: not looked at on this system.</source>
        <translation>Port: not looked at on this system.</translation>
    </message>
    <message>
        <source>Port: %1 does not exist.</source>
        <translation>Port: %1 does not exist.</translation>
    </message>
    <message>
        <source>Plug the adapter in, then open the port list again.</source>
        <translation>Plug the adapter in, then open the port list again.</translation>
    </message>
    <message>
        <source>Port: %1 is not a device.</source>
        <translation>Port: %1 is not a device.</translation>
    </message>
    <message>
        <source>Name the adapter&apos;s device, such as /dev/ttyUSB0.</source>
        <translation>Name the adapter&apos;s device, such as /dev/ttyUSB0.</translation>
    </message>
    <message>
        <source>Port: %1 is a serial device.</source>
        <translation>Port: %1 is a serial device.</translation>
    </message>
    <message>
        <source>Access: nothing to open.</source>
        <translation>Access: nothing to open.</translation>
    </message>
    <message>
        <source>Access: %1 may read and write it (%2, group %3).</source>
        <translation>Access: %1 may read and write it (%2, group %3).</translation>
    </message>
    <message>
        <source>Access: %1 may not open it (%2, group %3).</source>
        <translation>Access: %1 may not open it (%2, group %3).</translation>
    </message>
    <message>
        <source>Access: not checked.</source>
        <translation>Access: not checked.</translation>
    </message>
    <message>
        <source>Other programs: none holds it.</source>
        <translation>Other programs: none holds it.</translation>
    </message>
    <message>
        <source>Other programs: not checked.</source>
        <translation>Other programs: not checked.</translation>
    </message>
    <message>
        <source>Close that program, or end it: kill %1.</source>
        <translation>Close that program, or end it: kill %1.</translation>
    </message>
    <message>
        <source>%1 (process %2)</source>
        <translation>%1 (process %2)</translation>
    </message>
    <message>
        <source>brltty, the braille display daemon, grabs USB serial adapters: sudo systemctl stop brltty, or remove it when no braille display is used.</source>
        <translation>brltty, the braille display daemon, grabs USB serial adapters: sudo systemctl stop brltty, or remove it when no braille display is used.</translation>
    </message>
    <message>
        <source>Other programs: held by %1.</source>
        <translation>Other programs: held by %1.</translation>
    </message>
    <message>
        <source>Adapter: none, built in.</source>
        <translation>Adapter: none, built in.</translation>
    </message>
    <message>
        <source>Adapter: %1 %2, USB %3:%4, driver %5.</source>
        <translation>Adapter: %1 %2, USB %3:%4, driver %5.</translation>
    </message>
    <message>
        <source>Adapter: none, a pseudo-terminal (a simulator).</source>
        <translation>Adapter: none, a pseudo-terminal (a simulator).</translation>
    </message>
    <message>
        <source>Adapter: not a USB adapter, driver %1.</source>
        <translation>Adapter: not a USB adapter, driver %1.</translation>
    </message>
    <message>
        <source>Adapter: unknown.</source>
        <translation>Adapter: unknown.</translation>
    </message>
    <message>
        <source>Latency: not measured, nothing answered.</source>
        <translation>Latency: not measured, nothing answered.</translation>
    </message>
    <message>
        <source>Latency timer: %1 ms.</source>
        <translation>Latency timer: %1 ms.</translation>
    </message>
    <message>
        <source>Latency timer: %1 ms, every reply waits that long.</source>
        <translation>Latency timer: %1 ms, every reply waits that long.</translation>
    </message>
    <message>
        <source>In a terminal: echo 1 | sudo tee %1</source>
        <translation>In a terminal: echo 1 | sudo tee %1</translation>
    </message>
    <message>
        <source>Latency: replies come %1 ms after their command.</source>
        <translation>Latency: replies come %1 ms after their command.</translation>
    </message>
    <message>
        <source>Latency: replies come %1 ms late: the adapter holds them back.</source>
        <translation>Latency: replies come %1 ms late: the adapter holds them back.</translation>
    </message>
    <message>
        <source>Set the adapter&apos;s latency timer to 1 ms in its driver&apos;s settings.</source>
        <translation>Set the adapter&apos;s latency timer to 1 ms in its driver&apos;s settings.</translation>
    </message>
    <message>
        <source>Echo: none, the bytes sent do not come back.</source>
        <translation>Echo: none, the bytes sent do not come back.</translation>
    </message>
    <message>
        <source>Echo: every byte sent comes straight back: the adapter&apos;s TX is joined to its RX, and no gateway is there.</source>
        <translation>Echo: every byte sent comes straight back: the adapter&apos;s TX is joined to its RX, and no gateway is there.</translation>
    </message>
    <message>
        <source>Echo: not tried.</source>
        <translation>Echo: not tried.</translation>
    </message>
    <message>
        <source>Gateway: answers the set-up and the probe.</source>
        <translation>Gateway: answers the set-up and the probe.</translation>
    </message>
    <message>
        <source>Gateway: not tried.</source>
        <translation>Gateway: not tried.</translation>
    </message>
    <message>
        <source>Gateway: no reply to the probe on %1.</source>
        <translation>Gateway: no reply to the probe on %1.</translation>
    </message>
    <message>
        <source>Check the gateway&apos;s power and cable, and that %1 is its adapter.</source>
        <translation>Check the gateway&apos;s power and cable, and that %1 is its adapter.</translation>
    </message>
    <message>
        <source>Gateway: the port could not be opened (%1).</source>
        <translation>Gateway: the port could not be opened (%1).</translation>
    </message>
    <message>
        <source>Bus: not searched.</source>
        <translation>Bus: not searched.</translation>
    </message>
    <message>
        <source>Bus: no DS24B33</source>
        <translation>Bus: no DS24B33</translation>
    </message>
    <message>
        <source>Bus: %1 DS24B33 (%2)</source>
        <translation>Bus: %1 DS24B33 (%2)</translation>
    </message>
    <message>
        <source>not a DS24B33: %1</source>
        <translation>not a DS24B33: %1</translation>
    </message>
    <message>
        <source>Take the other devices off the bus.</source>
        <translation>Take the other devices off the bus.</translation>
    </message>
    <message>
        <source>a ROM code with a bad CRC: %1</source>
        <translation>a ROM code with a bad CRC: %1</translation>
    </message>
    <message>
        <source>A damaged device or a bad contact: check the wiring and the probe.</source>
        <translation>A damaged device or a bad contact: check the wiring and the probe.</translation>
    </message>
    <message>
        <source>Put a chip on the probe and check the 1-Wire data and ground wires.</source>
        <translation>Put a chip on the probe and check the 1-Wire data and ground wires.</translation>
    </message>
    <message>
        <source>%1 can program a chip.</source>
        <translation>%1 can program a chip.</translation>
    </message>
    <message>
        <source>%1 cannot program a chip.</source>
        <translation>%1 cannot program a chip.</translation>
    </message>
    <message>
        <source>Connect the gateway: the adapter&apos;s TX to the gateway&apos;s RX, RX to TX, and ground.</source>
        <translation>Connect the gateway: the adapter&apos;s TX to the gateway&apos;s RX, RX to TX, and ground.</translation>
    </message>
</context>
<context>
    <name>DifferencesPanel</name>
    <message>
        <source>Differences</source>
        <translation>Differences</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>%1 and %2 are the same.</source>
        <translation>%1 and %2 are the same.</translation>
    </message>
    <message>
        <source>Bytes that differ: %1</source>
        <translation>Bytes that differ: %1</translation>
    </message>
</context>
<context>
    <name>DumpView</name>
    <message>
        <source>Differs from the chip at %1</source>
        <translation>Differs from the chip at %1</translation>
    </message>
</context>
<context>
    <name>FindDialog</name>
    <message>
        <source>Find</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Hexadecimal bytes</source>
        <translation>Hexadecimal bytes</translation>
    </message>
    <message>
        <source>Text (code page 1251)</source>
        <translation>Text (code page 1251)</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>As:</source>
        <translation>As:</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Find Next</translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation>Find Previous</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Page %1</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Fill Selection...</source>
        <translation>Fill Selection...</translation>
    </message>
    <message>
        <source>Go to Address...</source>
        <translation>Go to Address...</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>&amp;Device</translation>
    </message>
    <message>
        <source>Compare Data Memory with Chip</source>
        <translation>Compare Data Memory with Chip</translation>
    </message>
    <message>
        <source>&amp;Fast Pace</source>
        <translation>&amp;Fast Pace</translation>
    </message>
    <message>
        <source>&amp;Retry on a Noisy Line</source>
        <translation>&amp;Retry on a Noisy Line</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>The language of the window&apos;s texts.</source>
        <translation>The language of the window&apos;s texts.</translation>
    </message>
    <message>
        <source>As described</source>
        <translation>As described</translation>
    </message>
    <message>
        <source>Captions, menus and tips in English, messages in Russian, as the program always was.</source>
        <translation>Captions, menus and tips in English, messages in Russian, as the program always was.</translation>
    </message>
    <message>
        <source>Every text of the window in English.</source>
        <translation>Every text of the window in English.</translation>
    </message>
    <message>
        <source>Every text of the window in Russian.</source>
        <translation>Every text of the window in Russian.</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Connection diagram</source>
        <translation>Connection diagram</translation>
    </message>
    <message>
        <source>Scan 1-Wire Network</source>
        <translation>Scan 1-Wire Network</translation>
    </message>
    <message>
        <source>Chip</source>
        <translation>Chip</translation>
    </message>
    <message>
        <source>Founded:</source>
        <translation>Founded:</translation>
    </message>
    <message>
        <source>Founded</source>
        <translation>Founded</translation>
    </message>
    <message>
        <source>Selected:</source>
        <translation>Selected:</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Selected</translation>
    </message>
    <message>
        <source>Read Data Memory</source>
        <translation>Read Data Memory</translation>
    </message>
    <message>
        <source>Write Data Memory</source>
        <translation>Write Data Memory</translation>
    </message>
    <message>
        <source>Read Scratchpad</source>
        <translation>Read Scratchpad</translation>
    </message>
    <message>
        <source>Write Scratchpad</source>
        <translation>Write Scratchpad</translation>
    </message>
    <message>
        <source>Copy Scratchpad to Memory</source>
        <translation>Copy Scratchpad to Memory</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>ROM Number</source>
        <translation>ROM Number</translation>
    </message>
    <message>
        <source>ROM list</source>
        <translation>ROM list</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>EEPROM Data Memory:</source>
        <translation>EEPROM Data Memory:</translation>
    </message>
    <message>
        <source>Scratchpad:</source>
        <translation>Scratchpad:</translation>
    </message>
    <message>
        <source>%1 EEPROM Data Memory</source>
        <translation>%1 EEPROM Data Memory</translation>
    </message>
    <message>
        <source>%1 Scratchpad</source>
        <translation>%1 Scratchpad</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Open Data Memory...</source>
        <translation>Open Data Memory...</translation>
    </message>
    <message>
        <source>Save Data Memory</source>
        <translation>Save Data Memory</translation>
    </message>
    <message>
        <source>Save Data Memory as...</source>
        <translation>Save Data Memory as...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Select ROM</source>
        <translation>Select ROM</translation>
    </message>
    <message>
        <source>Opens the port named beside it and checks that the gateway answers.</source>
        <translation>Opens the port named beside it and checks that the gateway answers.</translation>
    </message>
    <message>
        <source>Closes the port.</source>
        <translation>Closes the port.</translation>
    </message>
    <message>
        <source>The gateway&apos;s serial port: choose it from the list or type a device path; DEMO is a simulated gateway.</source>
        <translation>The gateway&apos;s serial port: choose it from the list or type a device path; DEMO is a simulated gateway.</translation>
    </message>
    <message>
        <source>How the DS24B33 is wired to the gateway.</source>
        <translation>How the DS24B33 is wired to the gateway.</translation>
    </message>
    <message>
        <source>Finds every device on the 1-Wire bus and lists its ROM code.</source>
        <translation>Finds every device on the 1-Wire bus and lists its ROM code.</translation>
    </message>
    <message>
        <source>The chip this program reads and writes.</source>
        <translation>The chip this program reads and writes.</translation>
    </message>
    <message>
        <source>How many devices the last scan found.</source>
        <translation>How many devices the last scan found.</translation>
    </message>
    <message>
        <source>The chip that the commands address: right-click a ROM in the list and choose Select ROM, or double-click it.</source>
        <translation>The chip that the commands address: right-click a ROM in the list and choose Select ROM, or double-click it.</translation>
    </message>
    <message>
        <source>Reads the chip&apos;s 512 bytes into the data memory dump of the page shown.</source>
        <translation>Reads the chip&apos;s 512 bytes into the data memory dump of the page shown.</translation>
    </message>
    <message>
        <source>Writes the data memory dump of the page shown into the chip, checking every page.</source>
        <translation>Writes the data memory dump of the page shown into the chip, checking every page.</translation>
    </message>
    <message>
        <source>Reads TA1, TA2, E/S and the scratchpad into the fields and the scratchpad dump.</source>
        <translation>Reads TA1, TA2, E/S and the scratchpad into the fields and the scratchpad dump.</translation>
    </message>
    <message>
        <source>Writes TA1, TA2 and the scratchpad dump of the page shown into the chip&apos;s scratchpad.</source>
        <translation>Writes TA1, TA2 and the scratchpad dump of the page shown into the chip&apos;s scratchpad.</translation>
    </message>
    <message>
        <source>Copies the chip&apos;s scratchpad into its memory, with TA1, TA2 and E/S as the authorization.</source>
        <translation>Copies the chip&apos;s scratchpad into its memory, with TA1, TA2 and E/S as the authorization.</translation>
    </message>
    <message>
        <source>The target address&apos;s low byte, in hexadecimal.</source>
        <translation>The target address&apos;s low byte, in hexadecimal.</translation>
    </message>
    <message>
        <source>The target address&apos;s high byte, in hexadecimal.</source>
        <translation>The target address&apos;s high byte, in hexadecimal.</translation>
    </message>
    <message>
        <source>The chip&apos;s status byte E/S, as Read Scratchpad found it.</source>
        <translation>The chip&apos;s status byte E/S, as Read Scratchpad found it.</translation>
    </message>
    <message>
        <source>The byte the last command read after its data.</source>
        <translation>The byte the last command read after its data.</translation>
    </message>
    <message>
        <source>The devices the last scan found: double-click a row, or press Enter, to address that chip.</source>
        <translation>The devices the last scan found: double-click a row, or press Enter, to address that chip.</translation>
    </message>
    <message>
        <source>Three independent images, each a data memory and a scratchpad.</source>
        <translation>Three independent images, each a data memory and a scratchpad.</translation>
    </message>
    <message>
        <source>The data memory image: type hexadecimal digits over the pairs or characters over the character column.</source>
        <translation>The data memory image: type hexadecimal digits over the pairs or characters over the character column.</translation>
    </message>
    <message>
        <source>The scratchpad image: type hexadecimal digits over the pairs or characters over the character column.</source>
        <translation>The scratchpad image: type hexadecimal digits over the pairs or characters over the character column.</translation>
    </message>
    <message>
        <source>The file of the image on the page shown.</source>
        <translation>The file of the image on the page shown.</translation>
    </message>
    <message>
        <source>Loads a raw binary or Intel HEX file into the data memory of the page shown.</source>
        <translation>Loads a raw binary or Intel HEX file into the data memory of the page shown.</translation>
    </message>
    <message>
        <source>Writes the data memory of the page shown into that page&apos;s file again.</source>
        <translation>Writes the data memory of the page shown into that page&apos;s file again.</translation>
    </message>
    <message>
        <source>Writes the data memory of the page shown into a file you name.</source>
        <translation>Writes the data memory of the page shown into a file you name.</translation>
    </message>
    <message>
        <source>The last files opened or saved: choose one to load it into the page shown.</source>
        <translation>The last files opened or saved: choose one to load it into the page shown.</translation>
    </message>
    <message>
        <source>Closes the port and ends the program.</source>
        <translation>Closes the port and ends the program.</translation>
    </message>
    <message>
        <source>Takes back the last change of the dump in use.</source>
        <translation>Takes back the last change of the dump in use.</translation>
    </message>
    <message>
        <source>Makes the change taken back again.</source>
        <translation>Makes the change taken back again.</translation>
    </message>
    <message>
        <source>Copies the selected bytes to the clipboard and erases them to FF.</source>
        <translation>Copies the selected bytes to the clipboard and erases them to FF.</translation>
    </message>
    <message>
        <source>Copies the selected bytes: hexadecimal pairs from the pairs, text from the characters.</source>
        <translation>Copies the selected bytes: hexadecimal pairs from the pairs, text from the characters.</translation>
    </message>
    <message>
        <source>Writes the clipboard&apos;s bytes over the dump from the caret on, never past its end.</source>
        <translation>Writes the clipboard&apos;s bytes over the dump from the caret on, never past its end.</translation>
    </message>
    <message>
        <source>Selects every byte of the dump in use.</source>
        <translation>Selects every byte of the dump in use.</translation>
    </message>
    <message>
        <source>Stores one byte value into every selected byte.</source>
        <translation>Stores one byte value into every selected byte.</translation>
    </message>
    <message>
        <source>Puts the caret on the byte at a hexadecimal address, such as 1F0.</source>
        <translation>Puts the caret on the byte at a hexadecimal address, such as 1F0.</translation>
    </message>
    <message>
        <source>Reads the chip&apos;s data memory and marks the bytes of the page shown that differ.</source>
        <translation>Reads the chip&apos;s data memory and marks the bytes of the page shown that differ.</translation>
    </message>
    <message>
        <source>Read and Write Data Memory wait only as long as the hardware needs; a failed page is written again at the standard pace.</source>
        <translation>Read and Write Data Memory wait only as long as the hardware needs; a failed page is written again at the standard pace.</translation>
    </message>
    <message>
        <source>The data memory commands and the scan retry failed steps and confirm every read.</source>
        <translation>The data memory commands and the scan retry failed steps and confirm every read.</translation>
    </message>
    <message>
        <source>What this program is, its version and its links.</source>
        <translation>What this program is, its version and its links.</translation>
    </message>
    <message>
        <source>Makes this chip the one the commands address.</source>
        <translation>Makes this chip the one the commands address.</translation>
    </message>
    <message>
        <source>&amp;Diagnose Connection...</source>
        <translation>&amp;Diagnose Connection...</translation>
    </message>
    <message>
        <source>Checks step by step why a port will not program a chip, and says how to fix it.</source>
        <translation>Checks step by step why a port will not program a chip, and says how to fix it.</translation>
    </message>
    <message>
        <source>Production Station...</source>
        <translation>Production Station...</translation>
    </message>
    <message>
        <source>Opens the production station: a verdict for every chip put on each gateway&apos;s probe.</source>
        <translation>Opens the production station: a verdict for every chip put on each gateway&apos;s probe.</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>Find...</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Find Next</translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation>Find Previous</translation>
    </message>
    <message>
        <source>Checksum...</source>
        <translation>Checksum...</translation>
    </message>
    <message>
        <source>Compare Tab with</source>
        <translation>Compare Tab with</translation>
    </message>
    <message>
        <source>File...</source>
        <translation>File...</translation>
    </message>
    <message>
        <source>Next Difference</source>
        <translation>Next Difference</translation>
    </message>
    <message>
        <source>Previous Difference</source>
        <translation>Previous Difference</translation>
    </message>
    <message>
        <source>16 Bytes per Row</source>
        <translation>16 Bytes per Row</translation>
    </message>
    <message>
        <source>Looks for hexadecimal bytes or text in the dump in use; the match is selected.</source>
        <translation>Looks for hexadecimal bytes or text in the dump in use; the match is selected.</translation>
    </message>
    <message>
        <source>The 1-Wire CRC-16 and CRC-8 and the SHA-256 of the selection, or of the whole dump.</source>
        <translation>The 1-Wire CRC-16 and CRC-8 and the SHA-256 of the selection, or of the whole dump.</translation>
    </message>
    <message>
        <source>Lists the bytes in which this page differs from another page or a file.</source>
        <translation>Lists the bytes in which this page differs from another page or a file.</translation>
    </message>
    <message>
        <source>Finds the same again, further on.</source>
        <translation>Finds the same again, further on.</translation>
    </message>
    <message>
        <source>Finds the same again, further back.</source>
        <translation>Finds the same again, further back.</translation>
    </message>
    <message>
        <source>Compares this page&apos;s data memory with that of %1.</source>
        <translation>Compares this page&apos;s data memory with that of %1.</translation>
    </message>
    <message>
        <source>Compares this page&apos;s data memory with the bytes a file holds.</source>
        <translation>Compares this page&apos;s data memory with the bytes a file holds.</translation>
    </message>
    <message>
        <source>Selects the next byte of the last comparison&apos;s differences.</source>
        <translation>Selects the next byte of the last comparison&apos;s differences.</translation>
    </message>
    <message>
        <source>Selects the previous byte of the last comparison&apos;s differences.</source>
        <translation>Selects the previous byte of the last comparison&apos;s differences.</translation>
    </message>
    <message>
        <source>The data memory in lines of sixteen bytes, a rule between the chip&apos;s pages; the window can then be resized.</source>
        <translation>The data memory in lines of sixteen bytes, a rule between the chip&apos;s pages; the window can then be resized.</translation>
    </message>
    <message>
        <source>&amp;Detailed Progress</source>
        <translation>&amp;Detailed Progress</translation>
    </message>
    <message>
        <source>The progress window names the operation and the page, shows the time left, and cancels at the end of a page.</source>
        <translation>The progress window names the operation and the page, shows the time left, and cancels at the end of a page.</translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
    <message>
        <source>Progress</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Stops at the end of the page under way: a page is never left half written.</source>
        <translation>Stops at the end of the page under way: a page is never left half written.</translation>
    </message>
    <message>
        <source>This operation is too short to stop part-way.</source>
        <translation>This operation is too short to stop part-way.</translation>
    </message>
    <message>
        <source>Stopping at the end of the page…</source>
        <translation>Stopping at the end of the page…</translation>
    </message>
    <message>
        <source>Estimating the time left…</source>
        <translation>Estimating the time left…</translation>
    </message>
    <message>
        <source>About %1 s left</source>
        <translation>About %1 s left</translation>
    </message>
    <message>
        <source>About %1 min %2 s left</source>
        <translation>About %1 min %2 s left</translation>
    </message>
</context>
<context>
    <name>StationController</name>
    <message>
        <source>Cannot open the log %1: %2</source>
        <translation>Cannot open the log %1: %2</translation>
    </message>
    <message>
        <source>The database: %1</source>
        <translation>The database: %1</translation>
    </message>
    <message>
        <source>The station cannot start: %1</source>
        <translation>The station cannot start: %1</translation>
    </message>
</context>
<context>
    <name>StationSetup</name>
    <message>
        <source>serial number</source>
        <translation>serial number</translation>
    </message>
    <message>
        <source>ROM code</source>
        <translation>ROM code</translation>
    </message>
    <message>
        <source>date</source>
        <translation>date</translation>
    </message>
    <message>
        <source>CRC-16</source>
        <translation>CRC-16</translation>
    </message>
    <message>
        <source>The %1 at %2 does not fit inside the chip&apos;s memory.</source>
        <translation>The %1 at %2 does not fit inside the chip&apos;s memory.</translation>
    </message>
    <message>
        <source>The %1 and the %2 share bytes.</source>
        <translation>The %1 and the %2 share bytes.</translation>
    </message>
    <message>
        <source>The CRC-16&apos;s range %1-%2 is not inside the memory.</source>
        <translation>The CRC-16&apos;s range %1-%2 is not inside the memory.</translation>
    </message>
    <message>
        <source>The CRC-16 at %1 lies inside the range it sums.</source>
        <translation>The CRC-16 at %1 lies inside the range it sums.</translation>
    </message>
    <message>
        <source>Name at least one gateway port.</source>
        <translation>Name at least one gateway port.</translation>
    </message>
    <message>
        <source>Choose the image file to write.</source>
        <translation>Choose the image file to write.</translation>
    </message>
    <message>
        <source>The image %1 cannot be read.</source>
        <translation>The image %1 cannot be read.</translation>
    </message>
</context>
<context>
    <name>StationSetupPage</name>
    <message>
        <source>&amp;Serial number at</source>
        <translation>&amp;Serial number at</translation>
    </message>
    <message>
        <source>&amp;ROM code at</source>
        <translation>&amp;ROM code at</translation>
    </message>
    <message>
        <source>&amp;Date at</source>
        <translation>&amp;Date at</translation>
    </message>
    <message>
        <source>&amp;CRC-16 at</source>
        <translation>&amp;CRC-16 at</translation>
    </message>
    <message>
        <source>S&amp;ound: one beep for PASS, two for FAIL</source>
        <translation>S&amp;ound: one beep for PASS, two for FAIL</translation>
    </message>
    <message>
        <source> bytes</source>
        <translation> bytes</translation>
    </message>
    <message>
        <source>binary, least significant byte first</source>
        <translation>binary, least significant byte first</translation>
    </message>
    <message>
        <source>binary, most significant byte first</source>
        <translation>binary, most significant byte first</translation>
    </message>
    <message>
        <source>BCD</source>
        <translation>BCD</translation>
    </message>
    <message>
        <source>decimal digits (ASCII)</source>
        <translation>decimal digits (ASCII)</translation>
    </message>
    <message>
        <source>standard</source>
        <translation>standard</translation>
    </message>
    <message>
        <source>fast</source>
        <translation>fast</translation>
    </message>
    <message>
        <source>not given</source>
        <translation>not given</translation>
    </message>
    <message>
        <source>one or several, apart by commas: /dev/ttyUSB0, /dev/ttyUSB1</source>
        <translation>one or several, apart by commas: /dev/ttyUSB0, /dev/ttyUSB1</translation>
    </message>
    <message>
        <source>&amp;Browse…</source>
        <translation>&amp;Browse…</translation>
    </message>
    <message>
        <source>&amp;Image file:</source>
        <translation>&amp;Image file:</translation>
    </message>
    <message>
        <source>First serial, step:</source>
        <translation>First serial, step:</translation>
    </message>
    <message>
        <source>Serial &amp;state file:</source>
        <translation>Serial &amp;state file:</translation>
    </message>
    <message>
        <source>&amp;Pace:</source>
        <translation>&amp;Pace:</translation>
    </message>
    <message>
        <source>Re&amp;tries:</source>
        <translation>Re&amp;tries:</translation>
    </message>
    <message>
        <source>&amp;Gateway ports:</source>
        <translation>&amp;Gateway ports:</translation>
    </message>
    <message>
        <source>&amp;Lot:</source>
        <translation>&amp;Lot:</translation>
    </message>
    <message>
        <source>Lot si&amp;ze:</source>
        <translation>Lot si&amp;ze:</translation>
    </message>
    <message>
        <source>CRC-16 address</source>
        <translation>CRC-16 address</translation>
    </message>
    <message>
        <source>CRC-16 range from</source>
        <translation>CRC-16 range from</translation>
    </message>
    <message>
        <source>CRC-16 range to</source>
        <translation>CRC-16 range to</translation>
    </message>
    <message>
        <source>Serial number address</source>
        <translation>Serial number address</translation>
    </message>
    <message>
        <source>First serial number</source>
        <translation>First serial number</translation>
    </message>
    <message>
        <source>Serial number step</source>
        <translation>Serial number step</translation>
    </message>
    <message>
        <source>Memory images (*.bin *.hex)</source>
        <translation>Memory images (*.bin *.hex)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Data&amp;base:</source>
        <translation>Data&amp;base:</translation>
    </message>
    <message>
        <source>An SQLite file, or postgresql://user@host[:port]/dbname. The password is never kept in the settings: give it in PGPASSWORD or a password file (~/.pgpass, or the one PGPASSFILE names).</source>
        <translation>An SQLite file, or postgresql://user@host[:port]/dbname. The password is never kept in the settings: give it in PGPASSWORD or a password file (~/.pgpass, or the one PGPASSFILE names).</translation>
    </message>
    <message>
        <source>Run lo&amp;g (JSON lines):</source>
        <translation>Run lo&amp;g (JSON lines):</translation>
    </message>
    <message>
        <source>Statio&amp;n name:</source>
        <translation>Statio&amp;n name:</translation>
    </message>
    <message>
        <source>none: the serial state file, or numbers of this run</source>
        <translation>none: the serial state file, or numbers of this run</translation>
    </message>
    <message>
        <source>the host&apos;s name and the port</source>
        <translation>the host&apos;s name and the port</translation>
    </message>
</context>
<context>
    <name>StationTile</name>
    <message>
        <source>waiting for a chip</source>
        <translation>waiting for a chip</translation>
    </message>
    <message>
        <source>ROM %1</source>
        <translation>ROM %1</translation>
    </message>
    <message>
        <source>programming</source>
        <translation>programming</translation>
    </message>
    <message>
        <source>programming page %1 of %2</source>
        <translation>programming page %1 of %2</translation>
    </message>
    <message>
        <source>PASS</source>
        <translation>PASS</translation>
    </message>
    <message>
        <source>FAIL</source>
        <translation>FAIL</translation>
    </message>
    <message>
        <source>serial %1</source>
        <translation>serial %1</translation>
    </message>
    <message>
        <source>lift the chip; waiting for the next one</source>
        <translation>lift the chip; waiting for the next one</translation>
    </message>
    <message>
        <source>a part read as %1 fails its CRC check (a bad contact or a damaged part): put it on again</source>
        <translation>a part read as %1 fails its CRC check (a bad contact or a damaged part): put it on again</translation>
    </message>
    <message>
        <source>Verdict on %1: %2</source>
        <translation>Verdict on %1: %2</translation>
    </message>
    <message>
        <source>none yet</source>
        <translation>none yet</translation>
    </message>
    <message>
        <source>ROM code on %1</source>
        <translation>ROM code on %1</translation>
    </message>
    <message>
        <source>Serial number on %1</source>
        <translation>Serial number on %1</translation>
    </message>
    <message>
        <source>State of %1</source>
        <translation>State of %1</translation>
    </message>
    <message>
        <source>serial %1 (kept for this chip)</source>
        <translation>serial %1 (kept for this chip)</translation>
    </message>
    <message>
        <source>serial %1 (given back)</source>
        <translation>serial %1 (given back)</translation>
    </message>
    <message>
        <source>waiting for the database %1</source>
        <translation>waiting for the database %1</translation>
    </message>
</context>
<context>
    <name>StationWindow</name>
    <message>
        <source>a page reads differently every time (a noisy line or a bad contact)</source>
        <translation>a page reads differently every time (a noisy line or a bad contact)</translation>
    </message>
    <message>
        <source>the chip does not hold the image after writing</source>
        <translation>the chip does not hold the image after writing</translation>
    </message>
    <message>
        <source>stopped before the chip was finished</source>
        <translation>stopped before the chip was finished</translation>
    </message>
    <message>
        <source>the chip stopped answering (lifted too early?)</source>
        <translation>the chip stopped answering (lifted too early?)</translation>
    </message>
    <message>
        <source>the page at 0x%1 did not read back from the scratchpad, or the chip refused to store it (write-protected?)</source>
        <translation>the page at 0x%1 did not read back from the scratchpad, or the chip refused to store it (write-protected?)</translation>
    </message>
    <message>
        <source>the gateway stopped answering</source>
        <translation>the gateway stopped answering</translation>
    </message>
    <message>
        <source>the 1-Wire bus failed</source>
        <translation>the 1-Wire bus failed</translation>
    </message>
    <message>
        <source>Production Station</source>
        <translation>Production Station</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>Asks the operator&apos;s name, then writes every chip put on a probe.</source>
        <translation>Asks the operator&apos;s name, then writes every chip put on a probe.</translation>
    </message>
    <message>
        <source>The set-up is locked while the station runs. Unlock ends the run first.</source>
        <translation>The set-up is locked while the station runs. Unlock ends the run first.</translation>
    </message>
    <message>
        <source>Counts</source>
        <translation>Counts</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Last failures</source>
        <translation>Last failures</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>&amp;Unlock the set-up</source>
        <translation>&amp;Unlock the set-up</translation>
    </message>
    <message>
        <source>Finishes the chips in progress, then stops and shows the summary.</source>
        <translation>Finishes the chips in progress, then stops and shows the summary.</translation>
    </message>
    <message>
        <source>Ends the run (the chips in progress are finished first) and opens the set-up again.</source>
        <translation>Ends the run (the chips in progress are finished first) and opens the set-up again.</translation>
    </message>
    <message>
        <source>Last failures:</source>
        <translation>Last failures:</translation>
    </message>
    <message>
        <source>Operator&apos;s name:</source>
        <translation>Operator&apos;s name:</translation>
    </message>
    <message>
        <source>Lot:</source>
        <translation>Lot:</translation>
    </message>
    <message>
        <source>Stopping: the chips in progress are finished first…</source>
        <translation>Stopping: the chips in progress are finished first…</translation>
    </message>
    <message>
        <source>not a DS24B33 (family code 0x%1): left alone</source>
        <translation>not a DS24B33 (family code 0x%1): left alone</translation>
    </message>
    <message>
        <source>the serial number %1 does not fit its field; nothing was written</source>
        <translation>the serial number %1 does not fit its field; nothing was written</translation>
    </message>
    <message>
        <source>the serial numbers cannot be recorded: %1</source>
        <translation>the serial numbers cannot be recorded: %1</translation>
    </message>
    <message>
        <source>cannot connect to the gateway on this port</source>
        <translation>cannot connect to the gateway on this port</translation>
    </message>
    <message>
        <source>the line to the gateway is gone</source>
        <translation>the line to the gateway is gone</translation>
    </message>
    <message>
        <source>passed %1   failed %2   yield %3%   %4 parts per hour</source>
        <translation>passed %1   failed %2   yield %3%   %4 parts per hour</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>lot %1, operator %2</source>
        <translation>lot %1, operator %2</translation>
    </message>
    <message>
        <source>Station stopped: %1 passed, %2 failed.</source>
        <translation>Station stopped: %1 passed, %2 failed.</translation>
    </message>
    <message>
        <source>Chips are being programmed. Finish them and close the station?</source>
        <translation>Chips are being programmed. Finish them and close the station?</translation>
    </message>
    <message>
        <source>cannot write the log: %1</source>
        <translation>cannot write the log: %1</translation>
    </message>
    <message>
        <source>the database did not take the chip&apos;s record: %1</source>
        <translation>the database did not take the chip&apos;s record: %1</translation>
    </message>
    <message>
        <source>the records cannot be opened: %1</source>
        <translation>the records cannot be opened: %1</translation>
    </message>
    <message>
        <source>a record held for the database was refused: %1</source>
        <translation>a record held for the database was refused: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n record(s) could not be written to the database %1.</source>
        <translation>
            <numerusform>%n record could not be written to the database %1.</numerusform>
            <numerusform>%n records could not be written to the database %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StructurePanel</name>
    <message>
        <source>Field</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Fields of the layout</source>
        <translation>Fields of the layout</translation>
    </message>
    <message>
        <source>The named fields of this page; choose one to select its bytes, type a value to write it.</source>
        <translation>The named fields of this page; choose one to select its bytes, type a value to write it.</translation>
    </message>
    <message>
        <source>&amp;Fields of %1:</source>
        <translation>&amp;Fields of %1:</translation>
    </message>
    <message>
        <source>No layout: View ▸ Structure… opens one for this page.</source>
        <translation>No layout: View ▸ Structure… opens one for this page.</translation>
    </message>
    <message>
        <source>Wrong: %1</source>
        <translation>Wrong: %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>StructureWindow</name>
    <message>
        <source>Structure</source>
        <translation>Structure</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Structure…</source>
        <translation>&amp;Structure…</translation>
    </message>
    <message>
        <source>Open a layout file (.ksy) that names the fields of this page&apos;s data memory.</source>
        <translation>Open a layout file (.ksy) that names the fields of this page&apos;s data memory.</translation>
    </message>
    <message>
        <source>Data &amp;Inspector</source>
        <translation>Data &amp;Inspector</translation>
    </message>
    <message>
        <source>Show the bytes at the caret as numbers and text.</source>
        <translation>Show the bytes at the caret as numbers and text.</translation>
    </message>
    <message>
        <source>Layout files (*.ksy)</source>
        <translation>Layout files (*.ksy)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>The layout cannot be used:
%1</source>
        <translation>The layout cannot be used:
%1</translation>
    </message>
    <message>
        <source>Set %1</source>
        <translation>Set %1</translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>The port echoes back every byte it is sent: no gateway answers on it (its TX and RX joined: a loopback plug, or a cable with no gateway on it).</source>
        <translation>The port echoes back every byte it is sent: no gateway answers on it (its TX and RX joined: a loopback plug, or a cable with no gateway on it).</translation>
    </message>
    <message>
        <source>Adapter replies %1 ms late: set its latency timer to 1 ms</source>
        <translation>Adapter replies %1 ms late: set its latency timer to 1 ms</translation>
    </message>
    <message>
        <source>The adapter delivers replies %1 ms late; set its latency timer to 1 ms: %2</source>
        <translation>The adapter delivers replies %1 ms late; set its latency timer to 1 ms: %2</translation>
    </message>
    <message>
        <source>write 1 into %1 (it holds %2 ms now)</source>
        <translation>write 1 into %1 (it holds %2 ms now)</translation>
    </message>
    <message>
        <source>on Windows, Device Manager ▸ the port&apos;s Properties ▸ Port Settings ▸ Advanced ▸ Latency Timer (msec); on Linux, /sys/bus/usb-serial/devices/%1/latency_timer</source>
        <translation>on Windows, Device Manager ▸ the port&apos;s Properties ▸ Port Settings ▸ Advanced ▸ Latency Timer (msec); on Linux, /sys/bus/usb-serial/devices/%1/latency_timer</translation>
    </message>
    <message>
        <source>DS24B33 Programmer</source>
        <translation>DS24B33 Programmer</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ошибка открытия порта</source>
        <translation>Cannot open the port</translation>
    </message>
    <message>
        <source>Ошибка получения параметров порта</source>
        <translation>Cannot read the port&apos;s settings</translation>
    </message>
    <message>
        <source>Ошибка установки параметров порта</source>
        <translation>Cannot set the port&apos;s settings</translation>
    </message>
    <message>
        <source>Ошибка настройки шлюза</source>
        <translation>Cannot set up the gateway</translation>
    </message>
    <message>
        <source>На порту %1 ничего не ответило: проверьте, что шлюз подключён к этому порту и включён.</source>
        <translation>Nothing answered on port %1: check that the gateway is connected to this port and switched on.</translation>
    </message>
    <message>
        <source>Такого порта нет в системе.</source>
        <translation>The system has no such port.</translation>
    </message>
    <message>
        <source>Порт занят другой программой: закройте её и подключитесь снова.</source>
        <translation>Another program is using the port: close it and connect again.</translation>
    </message>
    <message>
        <source>Нет прав на доступ к порту: добавьте пользователя в группу, которой принадлежит устройство (обычно dialout), и войдите в систему заново.</source>
        <translation>No permission to use the port: add the user to the group that owns the device (usually dialout) and log in again.</translation>
    </message>
    <message>
        <source>Ошибка загрузки пакета</source>
        <translation>Cannot send the packet</translation>
    </message>
    <message>
        <source>Ошибка приёма пакета</source>
        <translation>Cannot receive the packet</translation>
    </message>
    <message>
        <source>Ошибка, с шины считаны две единицы</source>
        <translation>Error: two ones were read from the bus</translation>
    </message>
    <message>
        <source>Помехи на линии исказили поиск: повторные поиски нашли разные устройства</source>
        <translation>The line garbled the search: repeated searches found different devices</translation>
    </message>
    <message>
        <source>Ошибка CRC</source>
        <translation>CRC error</translation>
    </message>
    <message>
        <source>Поиск завершён</source>
        <translation>Scan complete</translation>
    </message>
    <message>
        <source>Не выбрана строка, содержащая ROM</source>
        <translation>No row with a ROM is selected</translation>
    </message>
    <message>
        <source>Чтение завершено</source>
        <translation>Read complete</translation>
    </message>
    <message>
        <source>Запись завершена</source>
        <translation>Write complete</translation>
    </message>
    <message>
        <source>Копирование завершено</source>
        <translation>Copy complete</translation>
    </message>
    <message>
        <source>Копирование не выполнено</source>
        <translation>The copy was not done</translation>
    </message>
    <message>
        <source>Устройство не отвечает</source>
        <translation>The device does not answer</translation>
    </message>
    <message>
        <source>Ошибка проверки записи, адрес %1</source>
        <translation>Write check failed at address %1</translation>
    </message>
    <message>
        <source>До ошибки записано и скопировано страниц: %1 из %2.</source>
        <translation>Pages written and copied before the error: %1 of %2.</translation>
    </message>
    <message>
        <source>Поле %1 должно начинаться с двух шестнадцатеричных цифр (например, 1F). Ничего не отправлено.</source>
        <translation>The %1 field must begin with two hexadecimal digits (for example 1F). Nothing was sent.</translation>
    </message>
    <message>
        <source>Текущий файл будет перезаписан, продолжить?</source>
        <translation>The current file will be overwritten. Continue?</translation>
    </message>
    <message>
        <source>Файл %1 уже существует.
Заменить его?</source>
        <translation>The file %1 already exists.
Replace it?</translation>
    </message>
    <message>
        <source>Неправильный формат файла!</source>
        <translation>Wrong file format!</translation>
    </message>
    <message>
        <source>Это HEX-файл от 8086/80186</source>
        <translation>This is an 8086/80186 HEX file</translation>
    </message>
    <message>
        <source>Это HEX-файл от 80386</source>
        <translation>This is an 80386 HEX file</translation>
    </message>
    <message>
        <source>Не найден конец файла</source>
        <translation>The end-of-file record is missing</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Cannot open file %1</translation>
    </message>
    <message>
        <source>Cannot open file %1: nothing is writing to it</source>
        <translation>Cannot open file %1: nothing is writing to it</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Cannot create file %1</translation>
    </message>
    <message>
        <source>Cannot write file %1</source>
        <translation>Cannot write file %1</translation>
    </message>
    <message>
        <source>Data Memory file: </source>
        <translation>Data Memory file: </translation>
    </message>
    <message>
        <source>Line %1: </source>
        <translation>Line %1: </translation>
    </message>
    <message>
        <source>wrong checksum, the record is corrupted</source>
        <translation>wrong checksum, the record is corrupted</translation>
    </message>
    <message>
        <source>unknown record type</source>
        <translation>unknown record type</translation>
    </message>
    <message>
        <source>longer than any Intel HEX record</source>
        <translation>longer than any Intel HEX record</translation>
    </message>
    <message>
        <source>the stream goes on far beyond any memory image</source>
        <translation>the stream goes on far beyond any memory image</translation>
    </message>
    <message>
        <source>not a valid Intel HEX record</source>
        <translation>not a valid Intel HEX record</translation>
    </message>
    <message>
        <source>start segment address record, not a memory image</source>
        <translation>start segment address record, not a memory image</translation>
    </message>
    <message>
        <source>start linear address record, not a memory image</source>
        <translation>start linear address record, not a memory image</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Typing</source>
        <translation>Typing</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Erase</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>Read Data Memory</source>
        <translation>Read Data Memory</translation>
    </message>
    <message>
        <source>Read Scratchpad</source>
        <translation>Read Scratchpad</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>Open %1</translation>
    </message>
    <message>
        <source>%1 did not finish: the bytes it stored were taken back</source>
        <translation>%1 did not finish: the bytes it stored were taken back</translation>
    </message>
    <message>
        <source>Changed since it was last read, opened or saved</source>
        <translation>Changed since it was last read, opened or saved</translation>
    </message>
    <message>
        <source>%1 has held no data since the program started: every byte is FF.
Write it to the chip anyway?</source>
        <translation>%1 has held no data since the program started: every byte is FF.
Write it to the chip anyway?</translation>
    </message>
    <message>
        <source>%1 has changes that are not saved.</source>
        <translation>%1 has changes that are not saved.</translation>
    </message>
    <message>
        <source>%1 have changes that are not saved.</source>
        <translation>%1 have changes that are not saved.</translation>
    </message>
    <message>
        <source>Save the changes before closing?</source>
        <translation>Save the changes before closing?</translation>
    </message>
    <message>
        <source>Nothing selected: select bytes with Shift+arrows or the mouse, or Ctrl+A</source>
        <translation>Nothing selected: select bytes with Shift+arrows or the mouse, or Ctrl+A</translation>
    </message>
    <message>
        <source>Paste refused: &quot;%1&quot; is not a hexadecimal byte (expected pairs such as 12 34 AB)</source>
        <translation>Paste refused: &quot;%1&quot; is not a hexadecimal byte (expected pairs such as 12 34 AB)</translation>
    </message>
    <message>
        <source>Paste refused: the clipboard holds no bytes</source>
        <translation>Paste refused: the clipboard holds no bytes</translation>
    </message>
    <message>
        <source>Paste refused: &quot;%1&quot; has no character in code page 1251</source>
        <translation>Paste refused: &quot;%1&quot; has no character in code page 1251</translation>
    </message>
    <message>
        <source>Paste stopped at the end of the dump; bytes dropped: %1</source>
        <translation>Paste stopped at the end of the dump; bytes dropped: %1</translation>
    </message>
    <message>
        <source>Go to Address</source>
        <translation>Go to Address</translation>
    </message>
    <message>
        <source>Address (hexadecimal):</source>
        <translation>Address (hexadecimal):</translation>
    </message>
    <message>
        <source>Address %1 is out of range: the dump holds addresses %2 to %3</source>
        <translation>Address %1 is out of range: the dump holds addresses %2 to %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a hexadecimal address (for example 1F0 or 0x1F0)</source>
        <translation>&quot;%1&quot; is not a hexadecimal address (for example 1F0 or 0x1F0)</translation>
    </message>
    <message>
        <source>Fill Selection</source>
        <translation>Fill Selection</translation>
    </message>
    <message>
        <source>Byte value (hexadecimal):</source>
        <translation>Byte value (hexadecimal):</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a byte value: give two hexadecimal digits (00 to FF)</source>
        <translation>&quot;%1&quot; is not a byte value: give two hexadecimal digits (00 to FF)</translation>
    </message>
    <message>
        <source>%1 bytes differ, first at %2</source>
        <translation>%1 bytes differ, first at %2</translation>
    </message>
    <message>
        <source>1 byte differs, at %1</source>
        <translation>1 byte differs, at %1</translation>
    </message>
    <message>
        <source>The chip holds exactly the bytes of the view</source>
        <translation>The chip holds exactly the bytes of the view</translation>
    </message>
    <message>
        <source>Fell back to the standard pace at page %1</source>
        <translation>Fell back to the standard pace at page %1</translation>
    </message>
    <message>
        <source>The line is too noisy to read the chip: page %1 read differently every time</source>
        <translation>The line is too noisy to read the chip: page %1 read differently every time</translation>
    </message>
    <message>
        <source>The write could not be verified on this noisy line: page %1 read back differently every time</source>
        <translation>The write could not be verified on this noisy line: page %1 read back differently every time</translation>
    </message>
    <message>
        <source>Write verification failed at %1: expected %2, read %3</source>
        <translation>Write verification failed at %1: expected %2, read %3</translation>
    </message>
    <message>
        <source>Bytes that differ: %1</source>
        <translation>Bytes that differ: %1</translation>
    </message>
    <message>
        <source>Retries on a noisy line: %1</source>
        <translation>Retries on a noisy line: %1</translation>
    </message>
    <message>
        <source>%1 no longer exists; it is removed from the recent files</source>
        <translation>%1 no longer exists; it is removed from the recent files</translation>
    </message>
    <message>
        <source>Невозможно отобразить схему подключения,
(не найден файл картинки). Или подключайте
по даташиту, или скачайте полную версию
программы с сайта %1</source>
        <translation>The connection diagram cannot be shown
(its picture file was not found). Either wire
the chip by its datasheet, or download the full
version of the program from %1</translation>
    </message>
    <message>
        <source>A reply was lost. On a noisy line, Device ▸ Retry on a Noisy Line retries such steps and confirms every read.</source>
        <translation>A reply was lost. On a noisy line, Device ▸ Retry on a Noisy Line retries such steps and confirms every read.</translation>
    </message>
    <message>
        <source>the file is longer than the memory: its first %1 bytes were loaded, the rest left out</source>
        <translation>the file is longer than the memory: its first %1 bytes were loaded, the rest left out</translation>
    </message>
    <message>
        <source>the file is empty: no byte changed</source>
        <translation>the file is empty: no byte changed</translation>
    </message>
    <message>
        <source>the file set bytes %1 only; the others kept their values</source>
        <translation>the file set bytes %1 only; the others kept their values</translation>
    </message>
    <message>
        <source>%1 holds Intel HEX text, though its name opens it as raw bytes.
Read it as Intel HEX?</source>
        <translation>%1 holds Intel HEX text, though its name opens it as raw bytes.
Read it as Intel HEX?</translation>
    </message>
    <message>
        <source>%1 was read from chip %2, but chip %3 is selected.
Write it to chip %3 anyway?</source>
        <translation>%1 was read from chip %2, but chip %3 is selected.
Write it to chip %3 anyway?</translation>
    </message>
    <message>
        <source>%1 was neither read from a chip nor opened from a file: its bytes were typed or pasted.
Write it to the chip anyway?</source>
        <translation>%1 was neither read from a chip nor opened from a file: its bytes were typed or pasted.
Write it to the chip anyway?</translation>
    </message>
    <message>
        <source>%1 held only bytes %2 when it was opened.
OK writes the whole 512-byte image into it; Cancel keeps the file to those bytes.</source>
        <translation>%1 held only bytes %2 when it was opened.
OK writes the whole 512-byte image into it; Cancel keeps the file to those bytes.</translation>
    </message>
    <message>
        <source>Reading Data Memory into %1</source>
        <translation>Reading Data Memory into %1</translation>
    </message>
    <message>
        <source>Writing Data Memory from %1</source>
        <translation>Writing Data Memory from %1</translation>
    </message>
    <message>
        <source>Comparing Data Memory of %1 with the Chip</source>
        <translation>Comparing Data Memory of %1 with the Chip</translation>
    </message>
    <message>
        <source>Reading Scratchpad into %1</source>
        <translation>Reading Scratchpad into %1</translation>
    </message>
    <message>
        <source>Writing Scratchpad from %1</source>
        <translation>Writing Scratchpad from %1</translation>
    </message>
    <message>
        <source>Copying Scratchpad to Memory</source>
        <translation>Copying Scratchpad to Memory</translation>
    </message>
    <message>
        <source>Scanning the 1-Wire Network</source>
        <translation>Scanning the 1-Wire Network</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Byte %1 of %2</source>
        <translation>Byte %1 of %2</translation>
    </message>
    <message>
        <source>Cancelled before the first page: the chip is unchanged</source>
        <translation>Cancelled before the first page: the chip is unchanged</translation>
    </message>
    <message>
        <source>All %2 pages written and copied; cancelled before they were read back</source>
        <translation>All %2 pages written and copied; cancelled before they were read back</translation>
    </message>
    <message>
        <source>Read Data Memory cancelled: the tab is as it was before</source>
        <translation>Read Data Memory cancelled: the tab is as it was before</translation>
    </message>
    <message>
        <source>Compare Data Memory with Chip cancelled: nothing compared</source>
        <translation>Compare Data Memory with Chip cancelled: nothing compared</translation>
    </message>
    <message>
        <source>Cancelled after %1 of %2 pages written: pages 0–%3 hold this tab&apos;s bytes</source>
        <translation>Cancelled after %1 of %2 pages written: pages 0–%3 hold this tab&apos;s bytes</translation>
    </message>
    <message>
        <source>Cancelled after 1 of %2 pages written: page 0 holds this tab&apos;s bytes</source>
        <translation>Cancelled after 1 of %2 pages written: page 0 holds this tab&apos;s bytes</translation>
    </message>
    <message>
        <source>Confirming page %1 of %2</source>
        <translation>Confirming page %1 of %2</translation>
    </message>
    <message>
        <source>Reading back page %1 of %2</source>
        <translation>Reading back page %1 of %2</translation>
    </message>
</context>
</TS>
