// Help ▸ Language: the window built in the stored choice, as main() builds it, and switched while
// it runs. The settings live in a temporary folder, never the user's own.
#include "about_box.h"
#include "dump_view.h"
#include "main_window.h"
#include "port_combo.h"
#include "scripted_dialogs.h"
#include "window_language.h"
#include "window_test_support.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

// Checks the window's language from both ends: built from a stored key, and switched by the menu
// actions while it is open. The flow is that a key in the settings is applied first, the window is
// then built in that language, and triggering a language action renews the texts and writes the
// new key. The applied language belongs to the whole process and not to one window, so the tests
// put it back to AsDescribed, and the settings are renewed before each case. Captions and messages
// are checked apart, because the AsDescribed choice mixes English captions with Russian messages.
Q_DECLARE_METATYPE(WindowLanguage)

class LanguageTest : public QObject, StoredSettingsFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowStartsInTheStoredLanguage_data();
    void windowStartsInTheStoredLanguage();
    void switchingRetranslatesAtOnceAndIsRemembered_data();
    void switchingRetranslatesAtOnceAndIsRemembered();
    void switchingBackRestoresEveryText();
    void textsTheWindowMadeFollow();

private:
    // Built as main() builds it: the stored language first, then the window.
    [[nodiscard]] std::unique_ptr<MainWindow> makeWindow()
    {
        // The order matters: applied after the window was built, the language would come too late
        // for the texts set in its constructor.
        applyStoredWindowLanguage(m_settings.get());
        return makeWindowOnStoredSettings();
    }
    [[nodiscard]] static QAction *languageAction(const MainWindow &window, WindowLanguage language)
    {
        // There is no default label, so a compiler can warn when a language is added. AsDescribed
        // leaves the switch for the last return, which also keeps the function from ending without
        // a value.
        switch (language) {
        case WindowLanguage::English:
            return window.controls().englishAction;
        case WindowLanguage::Russian:
            return window.controls().russianAction;
        case WindowLanguage::AsDescribed:
            break;
        }
        return window.controls().asDescribedAction;
    }
    // Every text the window shows or tells a screen reader, one line per text.
    [[nodiscard]] static QStringList everyText(MainWindow &window)
    {
        // The lines follow the order in which Qt lists the children, so two results are meant to
        // be compared for the same window.
        QStringList texts{window.windowTitle()};
        for (QWidget *widget : window.findChildren<QWidget *>()) {
            const QString name = QString::fromLatin1(widget->metaObject()->className());
            QString text;
            if (auto *button = qobject_cast<QPushButton *>(widget))
                text = button->text();
            else if (auto *label = qobject_cast<QLabel *>(widget))
                text = label->text();
            else if (auto *line = qobject_cast<QLineEdit *>(widget))
                text = line->text();
            // The width is part of the line, so a control that stays wide after a longer caption
            // counts as a difference even when its text is back.
            texts << name + QStringLiteral(" | ") + text + QStringLiteral(" | ") + widget->toolTip()
                    + QStringLiteral(" | ") + widget->accessibleName() + QStringLiteral(" | ")
                    + widget->accessibleDescription() + QStringLiteral(" | ")
                    + QString::number(widget->size().width());
            // Menus are widgets and come up in this same loop, but their actions are not, so the
            // action texts are added here.
            if (auto *menu = qobject_cast<QMenu *>(widget)) {
                texts << menu->title() + QStringLiteral(" | ") + menu->menuAction()->toolTip();
                for (const QAction *action : menu->actions())
                    texts << action->text() + QStringLiteral(" | ") + action->toolTip();
            }
        }
        // Tab texts and tips are held by the tab widget, not by a child of their own, and the loop
        // above can't see them.
        for (int index = 0; index < window.controls().tabWidget->count(); ++index)
            texts << window.controls().tabWidget->tabText(index)
                    + window.controls().tabWidget->tabToolTip(index);
        // The header item is used without a null check, so the ROM list must have one for each
        // column.
        for (int column = 0; column < window.controls().romList->columnCount(); ++column)
            texts << window.controls().romList->horizontalHeaderItem(column)->text();
        return texts;
    }
};

// Runs before each data row as well, so a key stored by one row can't reach the next; the row with
// nothing stored depends on that.
void LanguageTest::init()
{
    startWithFreshSettings();
}

// Also runs after a failed check, so a test that stops halfway in Russian does not leave that
// language applied.
void LanguageTest::cleanup()
{
    // The other test classes of this program see the window as described.
    applyWindowLanguage(WindowLanguage::AsDescribed);
}

void LanguageTest::windowStartsInTheStoredLanguage_data()
{
    // An empty value means that the key is not written at all, which is a different case from
    // storing a word.
    QTest::addColumn<QString>("stored");
    // The enum can be a column, and be fetched again, because it is declared as a metatype above.
    QTest::addColumn<WindowLanguage>("language");
    QTest::addColumn<QString>("connect");
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("about");

    // The ampersands stay in: the test reads the raw action texts, so a translation that loses its
    // mnemonic fails too.
    const QStringList englishMenus{QStringLiteral("&File"), QStringLiteral("&Edit"),
                                   QStringLiteral("&Device"), QStringLiteral("&View"),
                                   QStringLiteral("&Help")};
    // Nothing stored is the choice as described: English captions, Russian messages.
    QTest::newRow("nothing stored")
        << QString() << WindowLanguage::AsDescribed << "Connect" << englishMenus
        << "Ошибка открытия порта\nТакого порта нет в системе."
        << "Error"
        << "Бесплатная программа, демонстрирующая";
    QTest::newRow("as described") << "as-described" << WindowLanguage::AsDescribed << "Connect"
                                  << englishMenus
                                  << "Ошибка открытия порта\nТакого порта нет в системе."
                                  << "Error"
                                  << "Бесплатная программа, демонстрирующая";
    // English differs from the first two rows only in the messages and the About text; the button,
    // the menus and the error caption are the same.
    QTest::newRow("English") << "en" << WindowLanguage::English << "Connect" << englishMenus
                             << "Cannot open the port\nThe system has no such port."
                             << "Error"
                             << "A free program that shows how to read";
    QTest::newRow("Russian") << "ru" << WindowLanguage::Russian << "Подключить"
                             << QStringList{QStringLiteral("&Файл"), QStringLiteral("&Правка"),
                                            QStringLiteral("&Устройство"), QStringLiteral("&Вид"),
                                            QStringLiteral("&Справка")}
                             << "Ошибка открытия порта\nТакого порта нет в системе."
                             << "Ошибка"
                             << "Бесплатная программа, демонстрирующая";
    // A word that names no language must act like no choice at all, with the As described action
    // checked, and not leave the menu without a mark.
    QTest::newRow("an unknown word")
        << "klingon" << WindowLanguage::AsDescribed << "Connect" << englishMenus
        << "Ошибка открытия порта\nТакого порта нет в системе."
        << "Error"
        << "Бесплатная программа, демонстрирующая";
}

void LanguageTest::windowStartsInTheStoredLanguage()
{
    QFETCH(QString, stored);
    QFETCH(WindowLanguage, language);
    QFETCH(QString, connect);
    QFETCH(QStringList, menus);
    QFETCH(QString, error);
    QFETCH(QString, caption);
    QFETCH(QString, about);

    // Written before makeWindow(), which reads the key once while it builds.
    if (!stored.isEmpty())
        m_settings->setValue(QStringLiteral("window/language"), stored);
    auto window = makeWindow();
    QCOMPARE(window->controls().connectButton->text(), connect);
    QStringList titles;
    for (const QAction *menu : window->menuBar()->actions())
        titles << menu->text();
    QCOMPARE(titles, menus);
    // Only the first line of the About text is compared, enough to tell which language the box was
    // built in.
    QCOMPARE(window->controls().aboutBox->purposeLine1->text(), about);
    QVERIFY(languageAction(*window, language)->isChecked());

    // Makes the fake line refuse to open, so connecting ends in exactly one message. Its text and
    // caption are checked apart, as AsDescribed takes them from different languages.
    m_line.openResult = PortOpenResult{PortFailure::NotFound, {}};
    window->device().connectGateway();
    // The size comes first because first() must not be called on an empty list.
    QCOMPARE(m_dialogs.shown.size(), 1);
    QCOMPARE(m_dialogs.shown.first().text, error);
    QCOMPARE(m_dialogs.shown.first().caption, caption);
}

void LanguageTest::switchingRetranslatesAtOnceAndIsRemembered_data()
{
    QTest::addColumn<WindowLanguage>("from");
    QTest::addColumn<WindowLanguage>("to");
    // The key expected in the settings after the switch. The starting key is not in the table; the
    // test derives it from the from column.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("connect");
    QTest::addColumn<QString>("viewName");
    QTest::addColumn<QString>("message");

    QTest::newRow("to English") << WindowLanguage::AsDescribed << WindowLanguage::English << "en"
                                << "Connect"
                                << "Page 1 EEPROM Data Memory"
                                << "Error: two ones were read from the bus";
    QTest::newRow("to Russian") << WindowLanguage::AsDescribed << WindowLanguage::Russian << "ru"
                                << "Подключить"
                                << "Страница 1, память данных EEPROM"
                                << "Ошибка, с шины считаны две единицы";
    QTest::newRow("Russian to English")
        << WindowLanguage::Russian << WindowLanguage::English << "en"
        << "Connect"
        << "Page 1 EEPROM Data Memory"
        << "Error: two ones were read from the bus";
    // Going back stores a key of its own instead of removing the entry, and the message stays
    // Russian while the captions turn English.
    QTest::newRow("back as described")
        << WindowLanguage::Russian << WindowLanguage::AsDescribed << "as-described"
        << "Connect"
        << "Page 1 EEPROM Data Memory"
        << "Ошибка, с шины считаны две единицы";
}

void LanguageTest::switchingRetranslatesAtOnceAndIsRemembered()
{
    QFETCH(WindowLanguage, from);
    QFETCH(WindowLanguage, to);
    QFETCH(QString, stored);
    QFETCH(QString, connect);
    QFETCH(QString, viewName);
    QFETCH(QString, message);

    // Starting through the settings brings the window up in from without using a menu action, so
    // the only switch tested is the one below.
    m_settings->setValue(QStringLiteral("window/language"), languageKey(from));
    auto window = makeWindow();
    languageAction(*window, to)->trigger();
    // At once: no event loop ran in between.
    QCOMPARE(window->controls().connectButton->text(), connect);
    QCOMPARE(window->tab(0).dataMemoryView->accessibleName(), viewName);
    QVERIFY(languageAction(*window, to)->isChecked());
    // Holds only because from and to differ in each row; a row with the same language twice would
    // fail here.
    QVERIFY(!languageAction(*window, from)->isChecked());
    QCOMPARE(m_settings->value(QStringLiteral("window/language")).toString(), stored);

    // The messages are translated when they are shown.
    window->device().connectGateway();
    // Drops whatever connecting may have shown, so the message checked below comes from the scan.
    m_dialogs.shown.clear();
    window->device().scanNetwork();
    QVERIFY(!m_dialogs.shown.isEmpty());
    QCOMPARE(m_dialogs.shown.last().text, message);

    // The next start is in the new choice.
    window.reset();
    // Takes the switched language out of the process, so the next window can know it only from the
    // settings. Without this the check would pass even if nothing had been stored.
    applyWindowLanguage(WindowLanguage::AsDescribed);
    auto next = makeWindow();
    QCOMPARE(next->controls().connectButton->text(), connect);
    QVERIFY(languageAction(*next, to)->isChecked());
}

void LanguageTest::switchingBackRestoresEveryText()
{
    // Setting the texts again must give the window exactly as it was built: a caption built
    // one way and set again another would change at the first switch.
    auto window = makeWindow();
    // Taken before any switch, as the reference for a window whose texts were set only while it
    // was built.
    const QStringList built = everyText(*window);
    window->controls().russianAction->trigger();
    // Guards the comparison below: if switching changed nothing, getting the same texts back would
    // prove nothing.
    QVERIFY(everyText(*window) != built);
    window->controls().asDescribedAction->trigger();
    QCOMPARE(everyText(*window), built);

    // The same round from the other side: a window built in Russian goes through English and must
    // match its own first state, widths included.
    m_settings->setValue(QStringLiteral("window/language"), QStringLiteral("ru"));
    auto russian = makeWindow();
    const QStringList builtRussian = everyText(*russian);
    russian->controls().englishAction->trigger();
    russian->controls().russianAction->trigger();
    QCOMPARE(everyText(*russian), builtRussian);
}

void LanguageTest::textsTheWindowMadeFollow()
{
    auto window = makeWindow();
    const QString image = m_dir.filePath(QStringLiteral("image.bin"));
    QFile file(image);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Four bytes of 01, so that filling with 00 later really changes the page.
    file.write(QByteArray(4, '\x01'));
    // Closed before loading, so the bytes are in the file and not still in the buffer.
    file.close();
    window->documents().loadDataMemory(image);
    // The answer must be waiting before fillSelection() asks for the value, and selectAll() must
    // come first so that there is a selection to fill.
    m_dialogs.textAnswers = {QStringLiteral("00")};
    window->documents().selectAll();
    window->documents().fillSelection(); // the page is changed since it was opened
    QVERIFY(window->controls().statusLine->text().startsWith(QStringLiteral("Data Memory file: ")
                                                             + image));
    // Makes sure the page counts as changed, since the tab's tip checked after the switch exists
    // only for a changed page.
    QVERIFY(window->tabChanged(0));
    // Opened before the switch, because an open box has to be renewed in place and stay visible.
    window->showAbout();

    window->controls().russianAction->trigger();
    // The line is put together from a phrase and a path: the phrase must change and the path must
    // stay. Equality also shows that nothing of the English text is left.
    QCOMPARE(window->controls().statusLine->text(), QStringLiteral("Файл памяти данных: ") + image);
    QCOMPARE(window->controls().tabWidget->tabToolTip(0),
             QStringLiteral("Изменена после последнего чтения, открытия или сохранения"));
    // Only the first word is compared, because the undo text goes on with the name of the step.
    QCOMPARE(window->controls().undoAction->text().section(QLatin1Char(' '), 0, 0),
             QStringLiteral("Отменить"));
    // The title reads the same in Russian, so the switch must leave it alone.
    QCOMPARE(window->windowTitle(), QStringLiteral("DS24B33 Programmer"));
    // The About box that was open is open in the new language.
    QVERIFY(window->controls().aboutBox->isVisible());
    QCOMPARE(window->controls().aboutBox->windowTitle(),
             QStringLiteral("О программе DS24B33 Programmer"));
}

// Hands the test over as a QObject that the caller owns, so the code that runs it needs no
// declaration of the class.
std::unique_ptr<QObject> makeLanguageTest()
{
    return std::make_unique<LanguageTest>();
}

#include "tst_app_language.moc"
