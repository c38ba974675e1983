#pragma once

#include "dialogs.h"

// The window's dialogs with the keyboard focus handed back: after every box and file dialog the
// widget that had the focus before has it again, so that the next digits typed go where the
// user was working (a box closing leaves the focus to the window system, which gives it to
// whatever comes first, often the scratchpad).
class RefocusingDialogs : public Dialogs {
public:
    explicit RefocusingDialogs(Dialogs &dialogs)
        : m_dialogs(dialogs)
    { }

    void message(const QString &text, const QString &caption) override;
    [[nodiscard]] bool confirmOverwrite(QWidget *owner, const QString &text) override;
    [[nodiscard]] bool confirmReplace(QWidget *owner, const QString &fileName) override;
    [[nodiscard]] QString openFileName(QWidget *owner, const QStringList &filters,
                                       const QString &folder) override;
    [[nodiscard]] SaveChoice saveFileName(QWidget *owner, const QStringList &filters,
                                          const QString &folder) override;
    [[nodiscard]] bool confirm(QWidget *owner, const QString &text) override;
    [[nodiscard]] UnsavedAnswer askUnsaved(QWidget *owner, const QString &text) override;
    [[nodiscard]] std::optional<QString> askText(QWidget *owner, const QString &title,
                                                 const QString &label,
                                                 const QString &initial) override;

private:
    Dialogs &m_dialogs;
};
