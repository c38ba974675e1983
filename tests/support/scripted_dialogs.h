#pragma once

#include "dialogs.h"

#include <QList>

#include <functional>

// Records every box the window shows and answers the questions as the test says; never blocks.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString text;
        QString caption;
        bool progressShown = false; // whether a progress window was up while the box was
    };

    void message(const QString &text, const QString &caption) override
    {
        shown.append({text, caption, progressProbe && progressProbe()});
    }
    bool confirmOverwrite(QWidget *owner, const QString &text) override
    {
        questions.append({text, owner != nullptr ? QStringLiteral("owned") : QString()});
        return confirmAnswer;
    }
    bool confirmReplace(QWidget *, const QString &fileName) override
    {
        replaceAsked.append(fileName);
        return replaceAnswer;
    }
    QString openFileName(QWidget *, const QStringList &filters, const QString &folder) override
    {
        lastFilters = filters;
        lastFolder = folder;
        return openAnswer;
    }
    SaveChoice saveFileName(QWidget *, const QStringList &filters, const QString &folder) override
    {
        lastFilters = filters;
        lastFolder = folder;
        return saveAnswer;
    }
    bool confirm(QWidget *, const QString &text) override
    {
        confirmations.append(text);
        return confirmation;
    }
    UnsavedAnswer askUnsaved(QWidget *, const QString &text) override
    {
        unsavedAsked.append(text);
        return unsavedAnswer;
    }
    std::optional<QString> askText(QWidget *, const QString &title, const QString &,
                                   const QString &initial) override
    {
        asked.append({title, initial});
        if (textAnswers.isEmpty())
            return std::nullopt;
        return textAnswers.takeFirst();
    }

    // Tells whether a progress window exists; set by tests that care about the order.
    std::function<bool()> progressProbe;
    QList<Shown> shown;
    QList<Shown> questions;
    QStringList lastFilters;
    QString lastFolder;
    // The one-line questions asked (title and the text offered), and the answers to give in
    // turn; with none left the question is cancelled.
    QList<std::pair<QString, QString>> asked;
    QStringList textAnswers;
    bool confirmAnswer = true;
    QStringList replaceAsked;
    bool replaceAnswer = true;
    QStringList confirmations; // asked by confirm()
    bool confirmation = true;
    QStringList unsavedAsked;
    UnsavedAnswer unsavedAnswer = UnsavedAnswer::Discard;
    QString openAnswer;
    SaveChoice saveAnswer;
};
