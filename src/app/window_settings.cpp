#include "window_settings.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString PortKey = QStringLiteral("connection/port");
const QString FolderKey = QStringLiteral("files/lastFolder");
const QString RecentKey = QStringLiteral("files/recent");
const QString FastPaceKey = QStringLiteral("device/fastPace");
const QString NoisyLineKey = QStringLiteral("device/retryOnNoisyLine");
const QString DetailedProgressKey = QStringLiteral("device/detailedProgress");
const QString LanguageKey = QStringLiteral("window/language");
const QString WideRowsKey = QStringLiteral("view/sixteenBytesPerRow");

} // namespace

WindowSettings::WindowSettings(QSettings *settings)
    : m_settings(settings)
{
    if (!m_settings)
        return;
    m_lastPort = m_settings->value(PortKey).toString();
    m_lastFolder = m_settings->value(FolderKey).toString();
    m_recentFiles = m_settings->value(RecentKey).toStringList().mid(0, RecentFileLimit);
    m_fastPace = m_settings->value(FastPaceKey, false).toBool();
    m_retryOnNoisyLine = m_settings->value(NoisyLineKey, false).toBool();
    m_detailedProgress = m_settings->value(DetailedProgressKey, false).toBool();
    m_language = languageFromKey(m_settings->value(LanguageKey).toString());
    m_wideRows = m_settings->value(WideRowsKey, false).toBool();
}

QString WindowSettings::lastPort() const
{
    return m_lastPort;
}

void WindowSettings::setLastPort(const QString &port)
{
    m_lastPort = port;
    setValue(PortKey, port);
}

QString WindowSettings::lastFolder() const
{
    return m_lastFolder;
}

void WindowSettings::setLastFolderOf(const QString &fileName)
{
    m_lastFolder = QFileInfo(fileName).absolutePath();
    setValue(FolderKey, m_lastFolder);
}

QStringList WindowSettings::recentFiles() const
{
    return m_recentFiles;
}

void WindowSettings::addRecentFile(const QString &fileName)
{
    // The absolute path makes a relative and a full name of one file the same entry. With eight
    // files listed, adding the third again moves it to the top and keeps eight; a new one pushes
    // out the last.
    const QString path = QFileInfo(fileName).absoluteFilePath();
    QStringList files = m_recentFiles;
    files.removeAll(path);
    files.prepend(path);
    setRecentFiles(files.mid(0, RecentFileLimit));
}

void WindowSettings::removeRecentFile(const QString &fileName)
{
    QStringList files = m_recentFiles;
    // Compares the text as given, without making it absolute, so pass an entry just as
    // recentFiles() returned it.
    files.removeAll(fileName);
    setRecentFiles(files);
}

bool WindowSettings::fastPace() const
{
    return m_fastPace;
}

void WindowSettings::setFastPace(bool on)
{
    m_fastPace = on;
    if (m_settings)
        m_settings->setValue(FastPaceKey, on);
}

bool WindowSettings::detailedProgress() const
{
    return m_detailedProgress;
}

void WindowSettings::setDetailedProgress(bool on)
{
    m_detailedProgress = on;
    if (m_settings)
        m_settings->setValue(DetailedProgressKey, on);
}

bool WindowSettings::retryOnNoisyLine() const
{
    return m_retryOnNoisyLine;
}

void WindowSettings::setRetryOnNoisyLine(bool on)
{
    m_retryOnNoisyLine = on;
    if (m_settings)
        m_settings->setValue(NoisyLineKey, on);
}

bool WindowSettings::wideRows() const
{
    return m_wideRows;
}

void WindowSettings::setWideRows(bool on)
{
    m_wideRows = on;
    if (m_settings)
        m_settings->setValue(WideRowsKey, on);
}

WindowLanguage WindowSettings::language() const
{
    return m_language;
}

void WindowSettings::setLanguage(WindowLanguage language)
{
    m_language = language;
    setValue(LanguageKey, languageKey(language));
}

void WindowSettings::setValue(const QString &key, const QString &value)
{
    if (m_settings)
        m_settings->setValue(key, value);
}

void WindowSettings::setRecentFiles(const QStringList &files)
{
    m_recentFiles = files;
    if (m_settings)
        m_settings->setValue(RecentKey, files);
}

WindowLanguage applyStoredWindowLanguage(QSettings *settings)
{
    const WindowLanguage language = WindowSettings(settings).language();
    applyWindowLanguage(language);
    return language;
}
