#include "refocusing_dialogs.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

// Runs a dialog and gives the focus back to the widget that had it, if it is still there and
// can take it.
template <typename Ask> auto refocused(Ask ask)
{
    const QPointer<QWidget> before = QApplication::focusWidget();
    const auto restore = [&before] {
        if (before && before->isVisible() && before->isEnabled()) {
            before->activateWindow();
            before->setFocus(Qt::OtherFocusReason);
        }
    };
    if constexpr (std::is_void_v<decltype(ask())>) {
        ask();
        restore();
    } else {
        auto answer = ask();
        restore();
        return answer;
    }
}

} // namespace

void RefocusingDialogs::message(const QString &text, const QString &caption)
{
    refocused([&] { m_dialogs.message(text, caption); });
}

bool RefocusingDialogs::confirmOverwrite(QWidget *owner, const QString &text)
{
    return refocused([&] { return m_dialogs.confirmOverwrite(owner, text); });
}

bool RefocusingDialogs::confirmReplace(QWidget *owner, const QString &fileName)
{
    return refocused([&] { return m_dialogs.confirmReplace(owner, fileName); });
}

QString RefocusingDialogs::openFileName(QWidget *owner, const QStringList &filters,
                                        const QString &folder)
{
    return refocused([&] { return m_dialogs.openFileName(owner, filters, folder); });
}

Dialogs::SaveChoice RefocusingDialogs::saveFileName(QWidget *owner, const QStringList &filters,
                                                    const QString &folder)
{
    return refocused([&] { return m_dialogs.saveFileName(owner, filters, folder); });
}

bool RefocusingDialogs::confirm(QWidget *owner, const QString &text)
{
    return refocused([&] { return m_dialogs.confirm(owner, text); });
}

Dialogs::UnsavedAnswer RefocusingDialogs::askUnsaved(QWidget *owner, const QString &text)
{
    return refocused([&] { return m_dialogs.askUnsaved(owner, text); });
}

std::optional<QString> RefocusingDialogs::askText(QWidget *owner, const QString &title,
                                                  const QString &label, const QString &initial)
{
    return refocused([&] { return m_dialogs.askText(owner, title, label, initial); });
}
