#pragma once

#include <QString>

// The language the window speaks. As described, its captions, menus and tips are English and its
// messages Russian, as the program has always been; English and Russian put the whole window in
// one language, for a user who reads only that one.
enum class WindowLanguage { AsDescribed, English, Russian };

// The word a language is kept under in the settings, and back; anything unknown is As described.
[[nodiscard]] QString languageKey(WindowLanguage language);
[[nodiscard]] WindowLanguage languageFromKey(const QString &key);

// Puts the window's translation for the language on the application, and with Russian Qt's own
// (the buttons of message boxes and file dialogs), taking off what an earlier choice put there.
// Qt then tells every window that the language changed. As described installs nothing. Qt's own
// Russian is taken from the system's Qt translations; where they are not installed those buttons
// stay English. Returns false only if the window's own translation could not be loaded.
bool applyWindowLanguage(WindowLanguage language);
