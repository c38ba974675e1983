#include "window_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

// The translations are built into the program (the resource prefix the build gives them), so it
// finds them wherever it runs.
const QString TranslationFolder = QStringLiteral(":/i18n");

// The translators of the choice in force; the application owns them, so they go with it.
QPointer<QTranslator> windowTranslator;
QPointer<QTranslator> qtTranslator;

void removeTranslators()
{
    for (QPointer<QTranslator> *translator : {&windowTranslator, &qtTranslator}) {
        if (*translator) {
            QCoreApplication::removeTranslator(*translator);
            delete translator->data();
        }
        *translator = nullptr;
    }
}

} // namespace

QString languageKey(WindowLanguage language)
{
    switch (language) {
    case WindowLanguage::English:
        return QStringLiteral("en");
    case WindowLanguage::Russian:
        return QStringLiteral("ru");
    case WindowLanguage::AsDescribed:
        break;
    }
    return QStringLiteral("as-described");
}

WindowLanguage languageFromKey(const QString &key)
{
    if (key == languageKey(WindowLanguage::English))
        return WindowLanguage::English;
    if (key == languageKey(WindowLanguage::Russian))
        return WindowLanguage::Russian;
    return WindowLanguage::AsDescribed;
}

bool applyWindowLanguage(WindowLanguage language)
{
    removeTranslators();
    if (language == WindowLanguage::AsDescribed)
        return true;
    auto *own = new QTranslator(QCoreApplication::instance());
    const QString name = QStringLiteral("ds24b33-programmer_") + languageKey(language);
    if (!own->load(name, TranslationFolder)) {
        delete own;
        return false;
    }
    if (language == WindowLanguage::Russian) {
        auto *qt = new QTranslator(QCoreApplication::instance());
        if (qt->load(QStringLiteral("qtbase_ru"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qt);
            qtTranslator = qt;
        } else {
            delete qt;
        }
    }
    QCoreApplication::installTranslator(own);
    windowTranslator = own;
    return true;
}
