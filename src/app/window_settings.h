#pragma once

#include "window_language.h"

#include <QString>
#include <QStringList>

class QSettings;

// What the window remembers between runs: the last port that connected, the folder of the last
// file dialog, and the recently used data memory files, newest first. Without a QSettings (tests,
// or a system without a writable configuration) it remembers for this run only.
class WindowSettings {
public:
    static constexpr int RecentFileLimit = 8;

    explicit WindowSettings(QSettings *settings);

    [[nodiscard]] QString lastPort() const;
    void setLastPort(const QString &port);

    [[nodiscard]] QString lastFolder() const;
    // Remembers the folder a chosen file lies in.
    void setLastFolderOf(const QString &fileName);

    [[nodiscard]] QStringList recentFiles() const;
    // Puts the file at the top of the list, once, and drops the oldest beyond the limit.
    void addRecentFile(const QString &fileName);
    void removeRecentFile(const QString &fileName);

    // Device ▸ Fast Pace for Read and Write Data Memory; off until the user turns it on.
    [[nodiscard]] bool fastPace() const;
    void setFastPace(bool on);
    // Device ▸ Retry on a Noisy Line; off until the user turns it on.
    [[nodiscard]] bool retryOnNoisyLine() const;
    void setRetryOnNoisyLine(bool on);
    // Device ▸ Detailed Progress; off (the standard progress window) until the user turns it on.
    [[nodiscard]] bool detailedProgress() const;
    void setDetailedProgress(bool on);
    // View ▸ 16 Bytes per Row; off (eight, the standard layout) until the user turns it on.
    [[nodiscard]] bool wideRows() const;
    void setWideRows(bool on);
    // Help ▸ Language; As described until the user chooses another.
    [[nodiscard]] WindowLanguage language() const;
    void setLanguage(WindowLanguage language);

private:
    void setValue(const QString &key, const QString &value);
    void setRecentFiles(const QStringList &files);

    QSettings *m_settings = nullptr;
    QString m_lastPort;
    QString m_lastFolder;
    QStringList m_recentFiles;
    bool m_fastPace = false;
    bool m_retryOnNoisyLine = false;
    bool m_detailedProgress = false;
    bool m_wideRows = false;
    WindowLanguage m_language = WindowLanguage::AsDescribed;
};

// The choice kept in the settings (As described without them), applied before the window is
// built; returns the language applied.
WindowLanguage applyStoredWindowLanguage(QSettings *settings);
