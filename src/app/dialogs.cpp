/*
 * Asks the user questions through Qt's modal message boxes, file dialogs and text prompt, and
 * turns each result into a plain value. The calls block until the user answers, and each builds
 * its dialog afresh, so nothing is remembered between them; a caller that wants the last folder
 * again has to pass it in. Cancelling comes back as false, an empty file name,
 * UnsavedAnswer::Cancel or an empty optional, depending on the question.
 */
#include "dialogs.h"

#include "messages.h"
#include "window_title.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

void QtDialogs::message(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtDialogs::confirmOverwrite(QWidget *owner, const QString &text)
{
    // No default button is chosen here, unlike in confirmReplace, so Qt picks the one that Enter
    // presses.
    QMessageBox box(QMessageBox::Question, QString(), text, QMessageBox::Ok | QMessageBox::Cancel,
                    owner);
    box.setTextFormat(Qt::PlainText);
    keepTitleEmpty(&box);
    return box.exec() == QMessageBox::Ok;
}

bool QtDialogs::confirmReplace(QWidget *owner, const QString &fileName)
{
    QMessageBox box(QMessageBox::Question, QString(), messages::ReplaceQuestion.arg(fileName),
                    QMessageBox::Ok | QMessageBox::Cancel, owner);
    box.setTextFormat(Qt::PlainText);
    // Enter pressed without reading keeps the existing file.
    box.setDefaultButton(QMessageBox::Cancel);
    keepTitleEmpty(&box);
    return box.exec() == QMessageBox::Ok;
}

bool QtDialogs::confirm(QWidget *owner, const QString &text)
{
    QMessageBox box(QMessageBox::Question, messages::ProgramName, text,
                    QMessageBox::Ok | QMessageBox::Cancel, owner);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

Dialogs::UnsavedAnswer QtDialogs::askUnsaved(QWidget *owner, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, messages::ProgramName, text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(messages::UnsavedSaveQuestion);
    box.setDefaultButton(QMessageBox::Save);
    // Escape or closing the box counts as Cancel and ends in the default branch, so unsaved pages
    // are dropped only on an explicit Discard.
    switch (box.exec()) {
    case QMessageBox::Save:
        return UnsavedAnswer::Save;
    case QMessageBox::Discard:
        return UnsavedAnswer::Discard;
    default:
        break;
    }
    return UnsavedAnswer::Cancel;
}

namespace {

// Both file dialogs leave the working directory alone, hide the read-only box and resize.
void setCommonOptions(QFileDialog &dialog, const QStringList &filters, const QString &folder)
{
    dialog.setNameFilters(filters);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setSizeGripEnabled(true);
}

// Turns the chosen filter into its 1-based place in the list: the second filter has index 1 and
// gives 2. A filter text that is not in the list gives index -1 and falls back to 1.
int filterEntryOf(const QFileDialog &dialog, const QStringList &filters)
{
    const int index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    return index < 0 ? 1 : index + 1;
}

} // namespace

QString QtDialogs::openFileName(QWidget *owner, const QStringList &filters, const QString &folder)
{
    QFileDialog dialog(owner);
    setCommonOptions(dialog, filters, folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The typed name need not exist: a missing file is reported when it is opened.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

Dialogs::SaveChoice QtDialogs::saveFileName(QWidget *owner, const QStringList &filters,
                                            const QString &folder)
{
    QFileDialog dialog(owner);
    setCommonOptions(dialog, filters, folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets the chosen entry's before the dialog asks about
    // replacing a file, so the question names the file that will be written ("x.bin", not
    // "x"); a typed extension is kept.
    const auto suffixOf = [](const QString &filter) {
        // Takes what follows the last dot and drops the bracket: "Data (*.bin)" gives "bin)" and
        // then "bin". If a filter lists several patterns, the last one counts.
        return filter.section(QLatin1Char('.'), -1).remove(QLatin1Char(')'));
    };
    // The signal below reports only later changes of filter, so the first entry's suffix is set by
    // hand. For an empty list, value(0) gives an empty string instead of failing.
    dialog.setDefaultSuffix(suffixOf(filters.value(0)));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog, suffixOf](const QString &filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    // The file dialog asks before replacing an existing file, as every desktop program does.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().constFirst(), filterEntryOf(dialog, filters)};
}

// An accepted but empty text is returned as an empty string and a cancelled prompt as nullopt.
// getText returns an empty string in both cases, so the accepted flag has to tell them apart.
std::optional<QString> QtDialogs::askText(QWidget *owner, const QString &title,
                                          const QString &label, const QString &initial)
{
    bool accepted = false;
    const QString text =
        QInputDialog::getText(owner, title, label, QLineEdit::Normal, initial, &accepted);
    if (!accepted)
        return std::nullopt;
    return text;
}
