// What the window remembers between runs, kept in a settings file in a temporary folder (never
// the user's own settings): the port, the folder of the last file dialog, the recent files.
#include "dump_bytes.h"
#include "dump_view.h"
#include "main_window.h"
#include "main_window_controls.h"
#include "port_combo.h"
#include "scripted_dialogs.h"
#include "window_test_support.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using ControlAction = QAction *MainWindowControls::*;
// QTest keeps a data column's value in a QVariant, so this pointer-to-member type has to be known
// to Qt's meta-type system before addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(ControlAction)

class SettingsTest : public QObject, StoredSettingsFixture {
    Q_OBJECT

private slots:
    void init();
    void lastConnectedPortComesBack_data();
    void lastConnectedPortComesBack();
    void fileDialogsStartInTheLastFolder();
    void recentFilesKeepTheNewestEight();
    void missingRecentFileIsDropped();
    void deviceTicksAreOffUntilChosen_data();
    void deviceTicksAreOffUntilChosen();

private:
    // The single byte written is the file's mark: once an image is opened, the first byte of the
    // dump tells which file it was. The destructor of QFile flushes and closes it on return, so
    // the caller gets a path that is ready to open.
    [[nodiscard]] QString writeImage(const QString &name, char first) const
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(1, first));
        return path;
    }
    [[nodiscard]] static QStringList recentItems(const MainWindow &window)
    {
        QStringList texts;
        for (const QAction *item : window.controls().recentFilesMenu->actions())
            texts += item->text();
        return texts;
    }
};

// QTest calls this before each test function and again before each data row, so a port, folder or
// tick stored by one row cannot decide the next one.
void SettingsTest::init()
{
    startWithFreshSettings();
}

void SettingsTest::lastConnectedPortComesBack_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("restored");
    QTest::addColumn<int>("index");

    QTest::newRow("a listed port") << "DEMO" << true << "DEMO" << 1;
    QTest::newRow("a typed device path") << "/dev/pts/7" << true << "/dev/pts/7" << -1;
    // A port that failed to open must not be remembered: the next window falls back to ttyUSB0,
    // the port the first window also started with.
    QTest::newRow("a port that did not open") << "ttyS9" << false << "ttyUSB0" << 0;
}

// Two windows are made one after the other on the same settings. The inner block destroys the
// first before the second exists, so the port the second one shows has come through the stored
// settings. An expected index of -1 marks a typed path, for which only the text is compared.
void SettingsTest::lastConnectedPortComesBack()
{
    QFETCH(QString, port);
    QFETCH(bool, opens);
    QFETCH(QString, restored);
    QFETCH(int, index);

    if (!opens)
        m_line.openResult = PortOpenResult{PortFailure::NotFound, {}};
    {
        auto window = makeWindowOnStoredSettings();
        QCOMPARE(window->controls().portCombo->currentText(), QStringLiteral("ttyUSB0"));
        window->controls().portCombo->setEditText(port);
        window->device().connectGateway();
        QCOMPARE(window->link().isConnected(), opens);
    }
    auto window = makeWindowOnStoredSettings();
    QCOMPARE(window->controls().portCombo->currentText(), restored);
    if (index >= 0)
        QCOMPARE(window->controls().portCombo->currentIndex(), index);
    // Only the port's name comes back; the new window does not connect by itself.
    QVERIFY(!window->link().isConnected());
}

void SettingsTest::fileDialogsStartInTheLastFolder()
{
    QTemporaryDir other;
    const QString image = other.filePath(QStringLiteral("image.hex"));
    // An empty file is enough, as only its folder matters here; the temporary QFile closes it at
    // the end of the statement.
    QFile(image).open(QIODevice::WriteOnly);
    {
        auto window = makeWindowOnStoredSettings();
        m_dialogs.openAnswer = image;
        window->documents().openDataMemory();
        QCOMPARE(m_dialogs.lastFolder, QString()); // nothing remembered yet
        window->documents().saveDataMemoryAs(); // cancelled
        QCOMPARE(m_dialogs.lastFolder, other.path());
    }
    auto window = makeWindowOnStoredSettings();
    window->documents().openDataMemory();
    QCOMPARE(m_dialogs.lastFolder, other.path());
}

void SettingsTest::recentFilesKeepTheNewestEight()
{
    {
        auto window = makeWindowOnStoredSettings();
        QVERIFY(!window->controls().recentFilesMenu->isEnabled());
        // Nine images and the saved file make ten candidates for eight places. Newest first, that
        // is saved, 9, 8, 7, 6, 5, 4, 3, so image1 and image2 fall off the end; missing.bin takes
        // no place.
        for (int i = 1; i <= 9; ++i) {
            m_dialogs.openAnswer = writeImage(QStringLiteral("image%1.bin").arg(i), char(i));
            window->documents().openDataMemory();
        }
        m_dialogs.openAnswer = m_dir.filePath(QStringLiteral("missing.bin"));
        window->documents().openDataMemory(); // cannot be opened: not a recent file
        // Saving puts the file on top as well.
        m_dialogs.saveAnswer = {m_dir.filePath(QStringLiteral("saved.bin")), 1};
        window->documents().saveDataMemoryAs();
    }
    auto window = makeWindowOnStoredSettings();
    QCOMPARE(recentItems(*window),
             (QStringList{"&1 saved.bin", "&2 image9.bin", "&3 image8.bin", "&4 image7.bin",
                          "&5 image6.bin", "&6 image5.bin", "&7 image4.bin", "&8 image3.bin"}));

    // Choosing one opens it into the current page, as Open Data Memory does.
    window->controls().recentFilesMenu->actions().at(2)->trigger();
    // Action 2 is the third entry, image8.bin, whose only byte is char(8). Opening it from the
    // menu also moves it to the top, as any other opening does.
    QCOMPARE(bytesOf(window->currentTab().dataMemory, {0, 1}), QByteArray("\x08"));
    QCOMPARE(window->currentTab().fileName, m_dir.filePath(QStringLiteral("image8.bin")));
    QCOMPARE(recentItems(*window).first(), QStringLiteral("&1 image8.bin"));
}

void SettingsTest::missingRecentFileIsDropped()
{
    const QString kept = writeImage(QStringLiteral("kept.bin"), 'K');
    // The ampersand is deliberate: in a menu text a single one marks the shortcut key, so the
    // name's own must be doubled, while the number's stays single. This file is opened last and
    // therefore heads the list.
    const QString gone = writeImage(QStringLiteral("gone & lost.bin"), 'G');
    {
        auto window = makeWindowOnStoredSettings();
        for (const QString &file : {kept, gone}) {
            m_dialogs.openAnswer = file;
            window->documents().openDataMemory();
        }
    }
    QVERIFY(QFile::remove(gone));
    auto window = makeWindowOnStoredSettings();
    // A new window still lists the deleted file: the start does not drop it, only choosing it
    // does.
    QCOMPARE(recentItems(*window), (QStringList{"&1 gone && lost.bin", "&2 kept.bin"}));
    const QByteArray before = window->currentTab().dataMemory.text();

    window->controls().recentFilesMenu->actions().first()->trigger();
    QCOMPARE(m_dialogs.shown.size(), 1);
    QCOMPARE(m_dialogs.shown.first().text,
             gone
                 + " no longer exists; it is removed from the "
                   "recent files");
    QCOMPARE(window->currentTab().dataMemory.text(), before);
    QCOMPARE(recentItems(*window), QStringList{"&1 kept.bin"});
    // The window is still open here, so the shortened list is stored at once and not first on
    // closing. The settings hold full paths, where the menu shows file names.
    QCOMPARE(m_settings->value(QStringLiteral("files/recent")).toStringList(), QStringList{kept});
}

void SettingsTest::deviceTicksAreOffUntilChosen_data()
{
    QTest::addColumn<ControlAction>("tick");
    QTest::newRow("Fast Pace") << &MainWindowControls::fastPaceAction;
    QTest::newRow("Detailed Progress") << &MainWindowControls::detailedProgressAction;
}

// Three windows in turn: the first finds the tick off and sets it, the second finds it on and
// clears it, the third finds it off again. Clearing has to be stored just as setting is, or the
// third window would come up ticked.
void SettingsTest::deviceTicksAreOffUntilChosen()
{
    QFETCH(ControlAction, tick);
    {
        auto window = makeWindowOnStoredSettings();
        QVERIFY((window->controls().*tick)->isCheckable());
        QVERIFY(window->controls().deviceMenu->actions().contains(window->controls().*tick));
        QVERIFY(!(window->controls().*tick)->isChecked());
        (window->controls().*tick)->trigger();
    }
    {
        auto window = makeWindowOnStoredSettings();
        QVERIFY((window->controls().*tick)->isChecked());
        (window->controls().*tick)->trigger();
    }
    auto window = makeWindowOnStoredSettings();
    QVERIFY(!(window->controls().*tick)->isChecked());
}

std::unique_ptr<QObject> makeSettingsTest()
{
    return std::make_unique<SettingsTest>();
}

#include "tst_app_settings.moc"
