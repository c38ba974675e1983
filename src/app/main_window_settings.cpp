// What the main window remembers between runs: the port, the last folder, the recent files.
#include "main_window.h"

#include "busy_guard.h"
#include "messages.h"
#include "port_combo.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

// Works whether or not the port list still contains the remembered name.
void MainWindow::restoreSettings()
{
    const QString port = m_settings.lastPort();
    if (port.isEmpty())
        return;
    // findText() gives -1 for a name not in the list, such as that of an unplugged adapter. The
    // field is editable, so the name then goes in as plain text.
    const int listed = m_ui.portCombo->findText(port);
    if (listed >= 0)
        m_ui.portCombo->setCurrentIndex(listed);
    else
        m_ui.portCombo->setEditText(port);
}

void MainWindow::updateRecentFilesMenu()
{
    m_ui.recentFilesMenu->clear();
    const QStringList files = m_settings.recentFiles();
    for (int index = 0; index < files.size(); ++index) {
        // The number goes in first, so a percent sign in a file name is not taken for a marker:
        // entry 0, "R&D %1.bin", becomes "&1 R&&D %1.bin". The doubled ampersand shows as one and
        // makes no shortcut.
        const QString &fileName = files[index];
        // "&1 image.bin": a number to choose it by keyboard, the name, and the folder as a tip.
        QAction *item = m_ui.recentFilesMenu->addAction(
            QStringLiteral("&%1 %2").arg(index + 1).arg(
                QFileInfo(fileName).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"))),
            this, [this, fileName] { openRecentFile(fileName); });
        item->setToolTip(QDir::toNativeSeparators(fileName));
        item->setStatusTip(QDir::toNativeSeparators(fileName));
    }
    m_ui.recentFilesMenu->setEnabled(!files.isEmpty());
}

void MainWindow::openRecentFile(const QString &fileName)
{
    if (BusyGuard::isBusy(this))
        return;
    // The file may have gone since the menu was built. The entry is dropped before the message
    // appears.
    if (!QFileInfo::exists(fileName)) {
        m_settings.removeRecentFile(fileName);
        updateRecentFilesMenu();
        m_env.dialogs.message(messages::RecentFileMissing.arg(QDir::toNativeSeparators(fileName)),
                              messages::CaptionError);
        return;
    }
    loadDataMemory(fileName);
}
