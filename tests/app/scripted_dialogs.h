#pragma once

#include "dialogs.h"

#include <QList>
#include <QPair>

// Records every box the window shows and answers the questions as the test says; never blocks.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString text;
        QString caption;
    };

    void message(const QString &text, const QString &caption) override
    {
        shown.append({text, caption});
    }
    bool confirmOverwrite(QWidget *owner, const QString &text) override
    {
        questions.append({text, owner != nullptr ? QStringLiteral("owned") : QString()});
        return confirmAnswer;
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

    QList<Shown> shown;
    QList<Shown> questions;
    QStringList lastFilters;
    bool confirmAnswer = true;
    QString openAnswer;
    SaveChoice saveAnswer;
};
