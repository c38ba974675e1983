#pragma once

#include <QList>
#include <QString>

// A manual page in the man(7) macros, written from plain text: the tools' help texts and option
// tables, so that the page says what --help says.
struct ManEntry {
    QString term; // "-p, --port PORT", "read FILE"
    QString text;
};

class ManPage {
public:
    ManPage(QString name, QString summary, QString date, QString version);

    // SYNOPSIS: the program's name in bold, then its arguments.
    void setSynopsis(const QString &arguments);
    // A section of paragraphs; a blank line in text starts a new paragraph, a line feed alone
    // does not (the help texts are wrapped for a terminal).
    void addParagraphs(const QString &title, const QString &text);
    // A section of terms, each with its text indented below it.
    void addEntries(const QString &title, const QList<ManEntry> &entries);
    // A section of example command lines, each after a sentence that says what it does.
    void addExamples(const QList<ManEntry> &examples); // term: the command line

    [[nodiscard]] QString roff() const;

private:
    QString m_name;
    QString m_summary;
    QString m_date;
    QString m_version;
    QString m_body;
};

// Text made safe for roff: backslashes, a dot or quote starting a line, and the hyphens that
// start an option (so that they print as the minus sign a shell needs).
[[nodiscard]] QString roffText(const QString &text);
// An option term in roff: the names in bold, the value name in italics.
[[nodiscard]] QString roffTerm(const QString &term);

// The paragraphs of a help text, each as one line.
[[nodiscard]] QStringList helpParagraphs(const QString &text);
