#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// Texts are shown as plain text: a file name that looks like markup is never drawn as markup.
// Every message box and file dialog of the window goes through this seam, so that tests can
// script the answers and record what was shown instead of blocking on a modal box.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message box with an OK button only, no icon and no owner window.
    virtual void message(const QString &text, const QString &caption) = 0;
    // The overwrite question: owned by the window, empty caption, OK and Cancel, question icon.
    [[nodiscard]] virtual bool confirmOverwrite(QWidget *owner, const QString &text) = 0;
    // Whether an existing file that the file dialog did not ask about may be replaced.
    [[nodiscard]] virtual bool confirmReplace(QWidget *owner, const QString &fileName) = 0;
    // The chosen file name, or empty when cancelled. The dialog starts in `folder` (the folder of
    // the last file chosen; empty: the working directory).
    [[nodiscard]] virtual QString openFileName(QWidget *owner, const QStringList &filters,
                                               const QString &folder) = 0;
    // The chosen file name (empty when cancelled) and the 1-based number of the chosen filter.
    struct SaveChoice {
        QString fileName;
        int filterEntry = 1;
    };
    [[nodiscard]] virtual SaveChoice saveFileName(QWidget *owner, const QStringList &filters,
                                                  const QString &folder) = 0;
    // A question with OK and Cancel, owned by the window; Cancel is the default. True: OK.
    [[nodiscard]] virtual bool confirm(QWidget *owner, const QString &text) = 0;
    // Before the window closes with unsaved pages: save them, discard them, or stay.
    enum class UnsavedAnswer { Save, Discard, Cancel };
    [[nodiscard]] virtual UnsavedAnswer askUnsaved(QWidget *owner, const QString &text) = 0;
    // A one-line question (Go to Address, Fill Selection), owned by the window: the text typed,
    // or nothing when cancelled.
    [[nodiscard]] virtual std::optional<QString>
    askText(QWidget *owner, const QString &title, const QString &label, const QString &initial) = 0;
};

// The real thing: QMessageBox and QFileDialog.
class QtDialogs : public Dialogs {
public:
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
};
