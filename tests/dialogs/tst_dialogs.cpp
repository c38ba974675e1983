// The real dialogs and the titles the user sees: every box is opened for real and answered by a
// timer, never left waiting for a user. The titles are read back from the X server, so that
// they are what the window manager shows, not what the program asked for; that part runs under
// Xvfb (the test's CTest entry starts it) and is skipped on other platforms.
#include "about_box.h"
#include "dialogs.h"
#include "main_window.h"
#include "progress_window.h"
#include "scripted_dialogs.h"
#include "window_language.h"
#include "window_test_support.h"
#include "window_title.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

// Lets the language be a test column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(WindowLanguage)

namespace {

// Asks for the platform in use at run time; the #if below only knows the system built for. A Unix
// build can run on another Qt platform, where the X11 interface is null, so nativeTitle may be
// called only after this check.
bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    // The 0 asks the server to create the atom if it does not exist yet. The request only returns
    // a cookie; the answer is waited for in the next call.
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // xcb hands the reply over to the caller, who must free it. After a failed request it is null,
    // which free() accepts, and the atom is XCB_ATOM_NONE.
    std::free(reply);
    return atom;
}

// The title the window manager shows: _NET_WM_NAME as the X server holds it.
QString nativeTitle(QWidget *window)
{
    // This is the connection Qt itself uses. The server handles the requests of one connection in
    // order, so a title that Qt has already sent is in place before it is read.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11->connection();
    // Reads from offset 0 without deleting the property. The 1024 counts units of four bytes, so
    // up to 4096 bytes of title come back.
    const auto cookie = xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()),
                                         internAtom(connection, "_NET_WM_NAME"),
                                         internAtom(connection, "UTF8_STRING"), 0, 1024);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    QString title;
    if (reply) {
        // The value has no terminating zero, so its length must be passed. A window without the
        // property gives length 0 and an empty title.
        title = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply)),
                                  xcb_get_property_value_length(reply));
        std::free(reply);
    }
    return title;
}
#else
QString nativeTitle(QWidget *window)
{
    return window->windowTitle();
}
#endif

// Opens a modal box with `open`, lets `inspect` look at it once it is shown, then closes it.
void whileModal(const std::function<void()> &open, const std::function<void(QWidget *)> &inspect)
{
    // open() does not return until the box is closed. The work is therefore done by a timer that
    // fires inside the box's own event loop, every 10 ms until a visible modal widget is found.
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        // Stopped before processEvents(), which could otherwise run this same handler again for
        // the same box.
        poll.stop();
        seen = true;
        // Lets pending events of the new box be handled before it is inspected.
        QApplication::processEvents();
        inspect(box);
        // Rejecting a dialog is the same as cancelling it, so the callers below see the answer of
        // a user who declined.
        if (auto *dialog = qobject_cast<QDialog *>(box))
            dialog->reject();
        else
            box->close();
    });
    // A box that never shows must not hang the test.
    QTimer::singleShot(10000, [&poll] {
        poll.stop();
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    poll.start();
    open();
    // A failure here leaves only this helper: the test is marked as failed, but the calling slot
    // goes on.
    QVERIFY2(seen, "the box was never shown");
}

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void titlesAreExactlyTheirCaptions();
    void boxesShowTextAsItIs();
    void fileDialogs();
    void textQuestion();
    void buttonsFollowTheLanguage_data();
    void buttonsFollowTheLanguage();

private:
    // The real dialogs under test. The main window in the title test is given ScriptedDialogs
    // instead, so it opens none of these by itself.
    QtDialogs m_dialogs;
};

// QTest runs this slot once, before all the others.
void DialogsTest::initTestCase()
{
    // As main() sets the program up.
    setApplicationIdentity();
}

// Qt can add the application's display name to a title on its way to the window system, and
// windowTitle() does not show that. Each title is therefore compared as the server holds it.
void DialogsTest::titlesAreExactlyTheirCaptions()
{
    if (!onX11())
        QSKIP("the titles are read back from an X server (the CTest entry runs this under Xvfb)");

    ScriptedDialogs scripted;
    RecordingPauser pauser;
    QTemporaryDir noPicture;
    // The port factory returns a null pointer, so no port is opened, and the folder given for
    // pictures is empty.
    const auto made =
        makeTestWindow(scripted, [](const QString &) { return std::unique_ptr<Port>(); }, pauser,
                       {{QStringLiteral("DEMO")}, {noPicture.path()}});
    MainWindow &window = *made;
    window.show();
    // The window must be on the screen before its title is read from the server.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(nativeTitle(&window), QStringLiteral("DS24B33 Programmer"));

    // The About box does not block the caller, so it is read directly and hidden by hand, without
    // whileModal.
    window.showAbout();
    QVERIFY(QTest::qWaitForWindowExposed(window.controls().aboutBox));
    QCOMPARE(nativeTitle(window.controls().aboutBox), QStringLiteral("About DS24B33 Programmer"));
    window.controls().aboutBox->hide();

    ProgressWindow progress(&window);
    progress.show();
    QVERIFY(QTest::qWaitForWindowExposed(&progress));
    QCOMPARE(nativeTitle(&progress), QString());

    QStringList titles;
    const auto record = [&titles](QWidget *box) { titles << nativeTitle(box); };
    // The text comes first and the caption second; only the caption may turn up in the title.
    whileModal(
        [this] { m_dialogs.message(QStringLiteral("Чтение завершено"), QStringLiteral("OK")); },
        record);
    whileModal(
        [this] {
            m_dialogs.message(QStringLiteral("Ошибка приёма пакета"), QStringLiteral("Error"));
        },
        record);
    whileModal(
        [this, &window] {
            static_cast<void>(m_dialogs.confirmOverwrite(&window, QStringLiteral("?")));
        },
        record);
    whileModal(
        [this, &window] {
            static_cast<void>(m_dialogs.confirmReplace(&window, QStringLiteral("/tmp/x.bin")));
        },
        record);
    // In the order of the four calls above. The two questions carry no caption, and their titles
    // must stay empty, without the program's name.
    QCOMPARE(titles,
             (QStringList{QStringLiteral("OK"), QStringLiteral("Error"), QString(), QString()}));
}

void DialogsTest::boxesShowTextAsItIs()
{
    // Left to guess the format, Qt would take the tags for markup, show "bold" in bold type and
    // hide the tags from the file name.
    const QString name = QStringLiteral("Cannot open file /tmp/<b>bold</b>.bin");
    QList<Qt::TextFormat> formats;
    QStringList texts;
    const auto record = [&](QWidget *widget) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        // Returns from this lambda only. The lists then stay short, and the comparison of the
        // formats fails too.
        QVERIFY(box);
        formats << box->textFormat();
        texts << box->text();
    };
    whileModal([&] { m_dialogs.message(name, QStringLiteral("Error")); }, record);
    whileModal([&] { static_cast<void>(m_dialogs.confirmReplace(nullptr, name)); }, record);
    QCOMPARE(formats, (QList<Qt::TextFormat>{Qt::PlainText, Qt::PlainText}));
    // The message shows the text unchanged, while the replace question puts the name into a
    // sentence of its own, so there it need only be contained.
    QCOMPARE(texts.first(), name);
    QVERIFY(texts.last().contains(name));
}

void DialogsTest::fileDialogs()
{
    // Both dialogs start in the folder they are given (the last one the user chose).
    QTemporaryDir folder;
    // The canonical path has its symbolic links resolved. The folder read from the dialog is
    // treated the same way, so the two compare equal even when the temporary folder is reached
    // through a link.
    const QString start = QDir(folder.path()).canonicalPath();
    QStringList openFilters;
    QString openFolder;
    whileModal(
        [&] {
            // whileModal rejects the dialog, and a cancelled choice must come back as an empty
            // name.
            QVERIFY(m_dialogs
                        .openFileName(nullptr,
                                      {QStringLiteral("*.hex"), QStringLiteral("*.bin"),
                                       QStringLiteral("All files (*)")},
                                      start)
                        .isEmpty());
        },
        [&](QWidget *widget) {
            auto *dialog = qobject_cast<QFileDialog *>(widget);
            QVERIFY(dialog);
            openFilters = dialog->nameFilters();
            openFolder = dialog->directory().canonicalPath();
        });
    QCOMPARE(openFilters.size(), 3);
    QCOMPARE(openFolder, start);

    // Starts as false, so the test also fails when the dialog was never inspected.
    bool asksBeforeReplacing = false;
    QString saveFolder;
    whileModal(
        [&] {
            QVERIFY(m_dialogs
                        .saveFileName(nullptr, {QStringLiteral("*.bin"), QStringLiteral("*.hex")},
                                      start)
                        .fileName.isEmpty());
        },
        [&](QWidget *widget) {
            auto *dialog = qobject_cast<QFileDialog *>(widget);
            QVERIFY(dialog);
            // Both halves are needed: QFileDialog asks about an existing file only when it is
            // saving and the option to skip the question is off.
            asksBeforeReplacing = !dialog->testOption(QFileDialog::DontConfirmOverwrite)
                && dialog->acceptMode() == QFileDialog::AcceptSave;
            saveFolder = dialog->directory().canonicalPath();
        });
    QVERIFY(asksBeforeReplacing);
    QCOMPARE(saveFolder, start);
}

void DialogsTest::textQuestion()
{
    QString title;
    QString offered;
    // Starts with a value, so that the empty answer at the end can only come from askText and not
    // from a call that never happened.
    std::optional<QString> answer = QStringLiteral("not asked");
    whileModal(
        [&] {
            answer =
                m_dialogs.askText(nullptr, QStringLiteral("Go to Address"),
                                  QStringLiteral("Address (hexadecimal):"), QStringLiteral("0009"));
        },
        [&](QWidget *widget) {
            auto *dialog = qobject_cast<QInputDialog *>(widget);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            offered = dialog->textValue();
        });
    QCOMPARE(title, QStringLiteral("Go to Address"));
    QCOMPARE(offered, QStringLiteral("0009"));
    QVERIFY(!answer); // closed without OK: cancelled
}

void DialogsTest::buttonsFollowTheLanguage_data()
{
    QTest::addColumn<WindowLanguage>("language");
    QTest::addColumn<QStringList>("buttons");

    // In sorted order, since the test sorts what it reads: the order of the buttons in the box
    // depends on the platform's style. The Russian list is sorted as well.
    const QStringList english{QStringLiteral("Cancel"), QStringLiteral("Discard"),
                              QStringLiteral("Save")};
    QTest::newRow("as described") << WindowLanguage::AsDescribed << english;
    QTest::newRow("English") << WindowLanguage::English << english;
    QTest::newRow("Russian") << WindowLanguage::Russian
                             << QStringList{QStringLiteral("Отклонить"), QStringLiteral("Отмена"),
                                            QStringLiteral("Сохранить")};
}

void DialogsTest::buttonsFollowTheLanguage()
{
    QFETCH(WindowLanguage, language);
    QFETCH(QStringList, buttons);
    // Only the Russian row needs this file. It is skipped before the language is changed, so
    // nothing has to be put back.
    if (language == WindowLanguage::Russian
        && !QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                          + QStringLiteral("/qtbase_ru.qm")))
        QSKIP("Qt's own Russian (qtbase_ru.qm, Debian's qt6-translations-l10n) is not installed");

    // Must come before the box is opened, since the buttons get their words when it is built.
    QVERIFY(applyWindowLanguage(language));
    QStringList texts;
    whileModal(
        [this] {
            static_cast<void>(m_dialogs.askUnsaved(nullptr, QStringLiteral("Page 1 has changes.")));
        },
        [&texts](QWidget *widget) {
            // A button's text can hold an & that marks its shortcut key: "&Save" is compared as
            // "Save".
            for (const QAbstractButton *button : widget->findChildren<QAbstractButton *>())
                texts << button->text().remove(QLatin1Char('&'));
        });
    // Put back before the comparison, because a failing QCOMPARE returns at once and would leave
    // the language set for whatever runs next.
    applyWindowLanguage(WindowLanguage::AsDescribed);
    texts.sort();
    QCOMPARE(texts, buttons);
}

// Creates a QApplication, which real widgets need; the other test programs here do without one.
QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
