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

// Gives the controls, dumps and menu entries their help texts, then lets the menus show theirs.
// The pointers are used without a check, so the controls, the pages and all menus with their
// actions must exist before this runs. The texts are fixed and describe what the handlers do, so a
// change in a command's behaviour needs its sentence changed here as well.
void MainWindow::setToolTips()
{
    connectButton->setToolTip(
        QStringLiteral("Opens the port named beside it and checks that the gateway answers."));
    disconnectButton->setToolTip(QStringLiteral("Closes the port."));
    // The box takes typed text as well as list entries, which is also how restoreSettings brings
    // back a port that is no longer listed.
    portCombo->setToolTip(QStringLiteral("The gateway's serial port: choose it from the list or "
                                         "type a device path; DEMO is a simulated gateway."));
    connectionPicture->setToolTip(QStringLiteral("How the DS24B33 is wired to the gateway."));
    scanButton->setToolTip(
        QStringLiteral("Finds every device on the 1-Wire bus and lists its ROM code."));
    chipNameEdit->setToolTip(QStringLiteral("The chip this program reads and writes."));
    foundEdit->setToolTip(QStringLiteral("How many devices the last scan found."));
    // Both ways end in selectRom: buildMenus connects the menu entry and setUpKeyboard the
    // double-click. The field itself is read-only.
    selectedRomEdit->setToolTip(
        QStringLiteral("The chip that the commands address: right-click a ROM in the list and "
                       "choose Select ROM, or double-click it."));
    readDataMemoryButton->setToolTip(
        QStringLiteral("Reads the chip's 512 bytes into the data memory dump of the page shown."));
    writeDataMemoryButton->setToolTip(
        QStringLiteral("Writes the data memory dump of the page shown into the chip, checking "
                       "every page."));
    readScratchpadButton->setToolTip(QStringLiteral(
        "Reads TA1, TA2, E/S and the scratchpad into the fields and the scratchpad dump."));
    writeScratchpadButton->setToolTip(QStringLiteral(
        "Writes TA1, TA2 and the scratchpad dump of the page shown into the chip's scratchpad."));
    copyScratchpadButton->setToolTip(
        QStringLiteral("Copies the chip's scratchpad into its memory, with TA1, TA2 and E/S as "
                       "the authorization."));
    // The two fields together form one address: 1F0 is F0 in TA1 and 01 in TA2.
    ta1Edit->setToolTip(QStringLiteral("The target address's low byte, in hexadecimal."));
    ta2Edit->setToolTip(QStringLiteral("The target address's high byte, in hexadecimal."));
    esEdit->setToolTip(QStringLiteral("The chip's status byte E/S, as Read Scratchpad found it."));
    testEdit->setToolTip(QStringLiteral("The byte the last command read after its data."));
    romList->setToolTip(
        QStringLiteral("The devices the last scan found: double-click a row, or press Enter, to "
                       "address that chip."));
    // A widget without a tip passes the request to its parent, so this text also appears over the
    // tab bar and the captions on the pages. The dumps have tips of their own, which come first.
    pageTabs->setToolTip(
        QStringLiteral("Three independent images, each a data memory and a scratchpad."));
    // Each page has its own pair of views, so the same two texts are set once per page; a tip set
    // on one page's view would not show on another's.
    for (PageViews &views : m_pages) {
        views.dataMemoryView->setToolTip(
            QStringLiteral("The data memory image: type hexadecimal digits over the pairs or "
                           "characters over the character column."));
        views.scratchpadView->setToolTip(
            QStringLiteral("The scratchpad image: type hexadecimal digits over the pairs or "
                           "characters over the character column."));
    }
    // The line shows the statusText of the current page, which setPageStatus stores on a load or
    // save and showCurrentPageStatus brings back.
    statusLine->setToolTip(QStringLiteral("The file of the image on the page shown."));

    // The file's name decides how it is read, through kindForOpening. A load that fails is taken
    // back, and the page keeps its former file name.
    openAction->setToolTip(QStringLiteral(
        "Loads a raw binary or Intel HEX file into the data memory of the page shown."));
    // A page that has no file yet goes to Save Data Memory as... instead; otherwise the user is
    // asked before the file is overwritten.
    saveAction->setToolTip(
        QStringLiteral("Writes the data memory of the page shown into that page's file again."));
    // An extension typed by the user decides between raw binary and Intel HEX; without one the
    // chosen filter entry does.
    saveAsAction->setToolTip(
        QStringLiteral("Writes the data memory of the page shown into a file you name."));
    // A menu appears inside another menu as its menuAction, so the tip belongs on that action. The
    // entries inside have their own tips, the full paths set by updateRecentFilesMenu.
    recentFilesMenu->menuAction()->setToolTip(QStringLiteral(
        "The last files opened or saved: choose one to load it into the page shown."));
    exitAction->setToolTip(QStringLiteral("Closes the port and ends the program."));
    undoAction->setToolTip(QStringLiteral("Takes back the last change of the dump in use."));
    redoAction->setToolTip(QStringLiteral("Makes the change taken back again."));
    cutAction->setToolTip(
        QStringLiteral("Copies the selected bytes to the clipboard and erases them to FF."));
    copyAction->setToolTip(QStringLiteral(
        "Copies the selected bytes: hexadecimal pairs from the pairs, text from the characters."));
    pasteAction->setToolTip(QStringLiteral(
        "Writes the clipboard's bytes over the dump from the caret on, never past its end."));
    selectAllAction->setToolTip(QStringLiteral("Selects every byte of the dump in use."));
    fillAction->setToolTip(QStringLiteral("Stores one byte value into every selected byte."));
    // The chip's 512 bytes have the addresses 000 to 1FF, so three hexadecimal digits reach all of
    // them.
    goToAction->setToolTip(
        QStringLiteral("Puts the caret on the byte at a hexadecimal address, such as 1F0."));
    compareAction->setToolTip(QStringLiteral(
        "Reads the chip's data memory and marks the bytes of the page shown that differ."));
    fastPaceAction->setToolTip(
        QStringLiteral("Read and Write Data Memory wait only as long as the hardware needs; a "
                       "failed page is written again at the standard pace."));
    noisyLineAction->setToolTip(QStringLiteral(
        "The data memory commands and the scan retry failed steps and confirm every read."));
    aboutAction->setToolTip(QStringLiteral("What this program is, its version and its links."));
    selectRomAction->setToolTip(QStringLiteral("Makes this chip the one the commands address."));
    // A menu does not show the tips of its actions unless told to, so without this loop the action
    // texts above would stay hidden in the menus, as would the full paths of the recent files. The
    // setting does not pass to submenus, which is why recentFilesMenu is listed by itself; a new
    // menu has to be added here.
    for (QMenu *menu : {fileMenu, recentFilesMenu, editMenu, deviceMenu, helpMenu, romListMenu})
        menu->setToolTipsVisible(true);
}
