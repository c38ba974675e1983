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

// Needs the controls, the menus and all the tabs to exist already, since it reaches through their
// pointers. Each text is translated at the moment of the call, so a language installed later shows
// only after another call; calling again merely replaces the texts. Adjacent literals inside one
// tr() form a single string, which is also the key of its translation: rewording any piece leaves
// the old translation unmatched.
void MainWindow::setToolTips()
{
    m_ui.connectButton->setToolTip(
        tr("Opens the port named beside it and checks that the gateway answers."));
    m_ui.disconnectButton->setToolTip(tr("Closes the port."));
    // This tip belongs to the combo box as a whole. PortCombo gives the line edit inside it a tip
    // of its own, the full port name, so over the text this one appears only while the field is
    // empty.
    m_ui.portCombo->setToolTip(tr("The gateway's serial port: choose it from the list or "
                                  "type a device path; DEMO is a simulated gateway."));
    m_ui.connectionPicture->setToolTip(tr("How the DS24B33 is wired to the gateway."));
    m_ui.scanButton->setToolTip(tr("Finds every device on the 1-Wire bus and lists its ROM code."));
    m_ui.chipNameEdit->setToolTip(tr("The chip this program reads and writes."));
    m_ui.foundEdit->setToolTip(tr("How many devices the last scan found."));
    m_ui.selectedRomEdit->setToolTip(
        tr("The chip that the commands address: right-click a ROM in the list and "
           "choose Select ROM, or double-click it."));
    // The size is written into the text, not taken from a constant, so it has to be kept in step
    // by hand.
    m_ui.readDataMemoryButton->setToolTip(
        tr("Reads the chip's 512 bytes into the data memory dump of the page shown."));
    m_ui.writeDataMemoryButton->setToolTip(
        tr("Writes the data memory dump of the page shown into the chip, checking "
           "every page."));
    m_ui.readScratchpadButton->setToolTip(
        tr("Reads TA1, TA2, E/S and the scratchpad into the fields and the scratchpad dump."));
    m_ui.writeScratchpadButton->setToolTip(tr(
        "Writes TA1, TA2 and the scratchpad dump of the page shown into the chip's scratchpad."));
    m_ui.copyScratchpadButton->setToolTip(
        tr("Copies the chip's scratchpad into its memory, with TA1, TA2 and E/S as "
           "the authorization."));
    // The two fields split one address: 01F0 is F0 here and 01 in TA2.
    m_ui.ta1Edit->setToolTip(tr("The target address's low byte, in hexadecimal."));
    m_ui.ta2Edit->setToolTip(tr("The target address's high byte, in hexadecimal."));
    m_ui.esEdit->setToolTip(tr("The chip's status byte E/S, as Read Scratchpad found it."));
    m_ui.testEdit->setToolTip(tr("The byte the last command read after its data."));
    m_ui.romList->setToolTip(
        tr("The devices the last scan found: double-click a row, or press Enter, to "
           "address that chip."));
    // The word "Three" is fixed text, while the loops below run to TabCount; a change of that
    // constant needs this sentence changed too.
    m_ui.tabWidget->setToolTip(
        tr("Three independent images, each a data memory and a scratchpad."));
    // Every tab has its own pair of views, so the same two texts are set once per tab and not only
    // on the page shown.
    for (int index = 0; index < TabCount; ++index) {
        const TabViews &views = tab(index);
        views.dataMemoryView->setToolTip(
            tr("The data memory image: type hexadecimal digits over the pairs or "
               "characters over the character column."));
        views.scratchpadView->setToolTip(
            tr("The scratchpad image: type hexadecimal digits over the pairs or "
               "characters over the character column."));
    }
    m_ui.statusLine->setToolTip(tr("The file of the image on the page shown."));

    m_ui.openAction->setToolTip(
        tr("Loads a raw binary or Intel HEX file into the data memory of the page shown."));
    m_ui.saveAction->setToolTip(
        tr("Writes the data memory of the page shown into that page's file again."));
    m_ui.saveAsAction->setToolTip(
        tr("Writes the data memory of the page shown into a file you name."));
    // A submenu's entry in its parent menu is the action that menuAction() returns, so the tip
    // goes there and not on the QMenu itself. Choosing a file ends in loadDataMemory(), by way of
    // openRecentFile().
    m_ui.recentFilesMenu->menuAction()->setToolTip(
        tr("The last files opened or saved: choose one to load it into the page shown."));
    m_ui.stationAction->setToolTip(
        tr("Opens the production station: a verdict for every chip put on each gateway's probe."));
    m_ui.exitAction->setToolTip(tr("Closes the port and ends the program."));
    m_ui.undoAction->setToolTip(tr("Takes back the last change of the dump in use."));
    m_ui.redoAction->setToolTip(tr("Makes the change taken back again."));
    // Cut overwrites and does not close the gap: the image has a fixed size, and FF is also what a
    // page holds before any data is put in it.
    m_ui.cutAction->setToolTip(
        tr("Copies the selected bytes to the clipboard and erases them to FF."));
    m_ui.copyAction->setToolTip(tr(
        "Copies the selected bytes: hexadecimal pairs from the pairs, text from the characters."));
    // With the caret on 1FE of the 512-byte data memory, four pasted bytes would fill 1FE and 1FF,
    // and the other two would be dropped.
    m_ui.pasteAction->setToolTip(
        tr("Writes the clipboard's bytes over the dump from the caret on, never past its end."));
    m_ui.selectAllAction->setToolTip(tr("Selects every byte of the dump in use."));
    m_ui.fillAction->setToolTip(tr("Stores one byte value into every selected byte."));
    // The example lies inside the data memory, whose addresses run from 000 to 1FF.
    m_ui.goToAction->setToolTip(
        tr("Puts the caret on the byte at a hexadecimal address, such as 1F0."));
    m_ui.findAction->setToolTip(
        tr("Looks for hexadecimal bytes or text in the dump in use; the match is selected."));
    m_ui.checksumAction->setToolTip(tr("The 1-Wire CRC-16 and CRC-8 and the SHA-256 of the "
                                       "selection, or of the whole dump."));
    m_ui.compareTabMenu->menuAction()->setToolTip(
        tr("Lists the bytes in which this page differs from another page or a file."));
    m_ui.findNextAction->setToolTip(tr("Finds the same again, further on."));
    m_ui.findPreviousAction->setToolTip(tr("Finds the same again, further back."));
    // The tip names the other page, so it is built per action from tabName(). The name is copied
    // into the text here: a page renamed later would keep its old name in the tip until the next
    // call.
    for (int index = 0; index < TabCount; ++index)
        m_ui.compareTabActions[index]->setToolTip(
            tr("Compares this page's data memory with that of %1.").arg(tabName(index)));
    m_ui.compareFileAction->setToolTip(
        tr("Compares this page's data memory with the bytes a file holds."));
    m_ui.nextDifferenceAction->setToolTip(
        tr("Selects the next byte of the last comparison's differences."));
    m_ui.previousDifferenceAction->setToolTip(
        tr("Selects the previous byte of the last comparison's differences."));
    m_ui.wideRowsAction->setToolTip(
        tr("The data memory in lines of sixteen bytes, a rule between the chip's pages; the "
           "window can then be resized."));
    m_ui.compareAction->setToolTip(
        tr("Reads the chip's data memory and marks the bytes of the page shown that differ."));
    // The fallback described here is what messages::FellBack reports in the status line, with the
    // page where it happened.
    m_ui.fastPaceAction->setToolTip(
        tr("Read and Write Data Memory wait only as long as the hardware needs; a "
           "failed page is written again at the standard pace."));
    m_ui.noisyLineAction->setToolTip(
        tr("The data memory commands and the scan retry failed steps and confirm every read."));
    // The promise about cancelling matches the tip on the Cancel button in ProgressWindow; keep
    // the two in agreement.
    m_ui.detailedProgressAction->setToolTip(
        tr("The progress window names the operation and the page, shows the time left, and "
           "cancels at the end of a page."));
    m_ui.aboutAction->setToolTip(tr("What this program is, its version and its links."));
    m_ui.diagnoseAction->setToolTip(
        tr("Checks step by step why a port will not program a chip, and says how to fix it."));
    // The same result as a double-click in the ROM list, whose tip and that of the selected ROM
    // field describe the other ways to it.
    m_ui.selectRomAction->setToolTip(tr("Makes this chip the one the commands address."));
}
