// One short sentence on every control and menu item of the main window: what it does, or what it
// shows and where it comes from.
#include "main_window.h"

#include "dump_view.h"
#include "port_combo.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

void MainWindow::setToolTips()
{
    connectButton->setToolTip(
        tr("Opens the port named beside it and checks that the gateway answers."));
    disconnectButton->setToolTip(tr("Closes the port."));
    portCombo->setToolTip(tr("The gateway's serial port: choose it from the list or "
                             "type a device path; DEMO is a simulated gateway."));
    connectionPicture->setToolTip(tr("How the DS24B33 is wired to the gateway."));
    scanButton->setToolTip(tr("Finds every device on the 1-Wire bus and lists its ROM code."));
    chipNameEdit->setToolTip(tr("The chip this program reads and writes."));
    foundEdit->setToolTip(tr("How many devices the last scan found."));
    selectedRomEdit->setToolTip(
        tr("The chip that the commands address: right-click a ROM in the list and "
           "choose Select ROM, or double-click it."));
    readDataMemoryButton->setToolTip(
        tr("Reads the chip's 512 bytes into the data memory dump of the page shown."));
    writeDataMemoryButton->setToolTip(
        tr("Writes the data memory dump of the page shown into the chip, checking "
           "every page."));
    readScratchpadButton->setToolTip(
        tr("Reads TA1, TA2, E/S and the scratchpad into the fields and the scratchpad dump."));
    writeScratchpadButton->setToolTip(tr(
        "Writes TA1, TA2 and the scratchpad dump of the page shown into the chip's scratchpad."));
    copyScratchpadButton->setToolTip(
        tr("Copies the chip's scratchpad into its memory, with TA1, TA2 and E/S as "
           "the authorization."));
    ta1Edit->setToolTip(tr("The target address's low byte, in hexadecimal."));
    ta2Edit->setToolTip(tr("The target address's high byte, in hexadecimal."));
    esEdit->setToolTip(tr("The chip's status byte E/S, as Read Scratchpad found it."));
    testEdit->setToolTip(tr("The byte the last command read after its data."));
    romList->setToolTip(
        tr("The devices the last scan found: double-click a row, or press Enter, to "
           "address that chip."));
    pageTabs->setToolTip(tr("Three independent images, each a data memory and a scratchpad."));
    for (PageViews &views : m_pages) {
        views.dataMemoryView->setToolTip(
            tr("The data memory image: type hexadecimal digits over the pairs or "
               "characters over the character column."));
        views.scratchpadView->setToolTip(
            tr("The scratchpad image: type hexadecimal digits over the pairs or "
               "characters over the character column."));
    }
    statusLine->setToolTip(tr("The file of the image on the page shown."));

    openAction->setToolTip(
        tr("Loads a raw binary or Intel HEX file into the data memory of the page shown."));
    saveAction->setToolTip(
        tr("Writes the data memory of the page shown into that page's file again."));
    saveAsAction->setToolTip(tr("Writes the data memory of the page shown into a file you name."));
    recentFilesMenu->menuAction()->setToolTip(
        tr("The last files opened or saved: choose one to load it into the page shown."));
    exitAction->setToolTip(tr("Closes the port and ends the program."));
    undoAction->setToolTip(tr("Takes back the last change of the dump in use."));
    redoAction->setToolTip(tr("Makes the change taken back again."));
    cutAction->setToolTip(tr("Copies the selected bytes to the clipboard and erases them to FF."));
    copyAction->setToolTip(tr(
        "Copies the selected bytes: hexadecimal pairs from the pairs, text from the characters."));
    pasteAction->setToolTip(
        tr("Writes the clipboard's bytes over the dump from the caret on, never past its end."));
    selectAllAction->setToolTip(tr("Selects every byte of the dump in use."));
    fillAction->setToolTip(tr("Stores one byte value into every selected byte."));
    goToAction->setToolTip(tr("Puts the caret on the byte at a hexadecimal address, such as 1F0."));
    compareAction->setToolTip(
        tr("Reads the chip's data memory and marks the bytes of the page shown that differ."));
    fastPaceAction->setToolTip(
        tr("Read and Write Data Memory wait only as long as the hardware needs; a "
           "failed page is written again at the standard pace."));
    noisyLineAction->setToolTip(
        tr("The data memory commands and the scan retry failed steps and confirm every read."));
    aboutAction->setToolTip(tr("What this program is, its version and its links."));
    selectRomAction->setToolTip(tr("Makes this chip the one the commands address."));
    for (QMenu *menu : {fileMenu, recentFilesMenu, editMenu, deviceMenu, helpMenu, romListMenu})
        menu->setToolTipsVisible(true);
}
