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
    QString openFileName(QWidget *, const QStringList &filters) override
    {
        lastFilters = filters;
        return openAnswer;
    }
    SaveChoice saveFileName(QWidget *, const QStringList &filters) override
    {
        lastFilters = filters;
        return saveAnswer;
    }

    // Tells whether a progress window exists; set by tests that care about the order.
    std::function<bool()> progressProbe;
    QList<Shown> shown;
    QList<Shown> questions;
    QStringList lastFilters;
    bool confirmAnswer = true;
    QStringList replaceAsked;
    bool replaceAnswer = true;
    QString openAnswer;
    SaveChoice saveAnswer;
};
