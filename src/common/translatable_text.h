#pragma once

#include <QCoreApplication>
#include <QString>

#include <utility>

// A text of the window kept as its source and translated at the moment it is shown, so that a
// change of language reaches it. Declare one with QT_TRANSLATE_NOOP("messages", "…"), so that
// lupdate finds the source in the "messages" context this looks it up in.
struct TranslatableText {
    const char *source;

    // It stands wherever a QString is expected.
    operator QString() const { return QCoreApplication::translate("messages", source); }
    template <typename... Args> [[nodiscard]] QString arg(Args &&...args) const
    {
        return QString(*this).arg(std::forward<Args>(args)...);
    }
};
