/*
 * Builds a manual page as roff source from plain help texts. Each add method and setSynopsis()
 * appends a finished section to one body string, so the sections appear in the order of the calls,
 * and roff() puts the title and NAME section in front. Texts and terms pass through roffText() or
 * roffTerm() on the way in, so callers give them unescaped.
 */
#include "man_page.h"

#include <QRegularExpression>
#include <QStringList>

ManPage::ManPage(QString name, QString summary, QString date, QString version)
    : m_name(std::move(name)), m_summary(std::move(summary)), m_date(std::move(date)),
      m_version(std::move(version))
{
}

void ManPage::setSynopsis(const QString &arguments)
{
    m_body += QStringLiteral(".SH SYNOPSIS\n.B %1\n%2\n").arg(m_name, roffText(arguments));
}

void ManPage::addParagraphs(const QString &title, const QString &text)
{
    m_body += QStringLiteral(".SH %1\n").arg(title);
    bool first = true;
    for (const QString &paragraph : helpParagraphs(text)) {
        if (!first)
            m_body += QStringLiteral(".PP\n");
        m_body += roffText(paragraph) + QLatin1Char('\n');
        first = false;
    }
}

void ManPage::addEntries(const QString &title, const QList<ManEntry> &entries)
{
    m_body += QStringLiteral(".SH %1\n").arg(title);
    // The .TP macro takes the next line as the term and what follows as its indented text, so a
    // term must not contain a line feed.
    for (const ManEntry &entry : entries)
        m_body += QStringLiteral(".TP\n%1\n%2\n").arg(roffTerm(entry.term), roffText(entry.text));
}

void ManPage::addExamples(const QList<ManEntry> &examples)
{
    m_body += QStringLiteral(".SH EXAMPLES\n");
    for (const ManEntry &example : examples)
        m_body += QStringLiteral(".PP\n%1\n.PP\n.RS\n.EX\n%2\n.EE\n.RE\n")
                      .arg(roffText(example.text), roffText(example.term));
}

QString ManPage::roff() const
{
    // All values go into a single arg() call, so a "%1" inside one of them is not taken for a
    // placeholder.
    return QStringLiteral(".\\\" Made from the program's option table at build time.\n"
                          ".TH %1 1 %2 \"%3 %4\" \"User Commands\"\n"
                          ".SH NAME\n%5 \\- %6\n")
               .arg(roffText(m_name.toUpper()), m_date, m_name, m_version, roffText(m_name),
                    roffText(m_summary))
        + m_body;
}

QString roffText(const QString &text)
{
    QString escaped = text;
    // Must come first: the later steps add backslashes of their own, which this would escape
    // again.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    // A hyphen that starts a word, or follows one that does, is an option's or a minus sign.
    static const QRegularExpression optionHyphen(QStringLiteral("(^|[\\s(\\[\"'=,/|]|\\\\-)-"));
    // The first pass turns "--port" into "\--port", the second finds the hyphen after "\-" and
    // gives "\-\-port". The hyphen in "read-only" stays as it is.
    for (int pass = 0; pass < 2; ++pass)
        escaped.replace(optionHyphen, QStringLiteral("\\1\\-"));
    // A line starting with a dot or quote would be read as a request and not printed; "\&" prints
    // nothing but moves that character off the line start.
    if (escaped.startsWith(QLatin1Char('.')) || escaped.startsWith(QLatin1Char('\'')))
        escaped.prepend(QStringLiteral("\\&"));
    escaped.replace(QStringLiteral("\n."), QStringLiteral("\n\\&."));
    escaped.replace(QStringLiteral("\n'"), QStringLiteral("\n\\&'"));
    return escaped;
}

QString roffTerm(const QString &term)
{
    // "-p, --port PORT": the names in bold, the value in italics; "read FILE" likewise.
    QStringList parts;
    // Gives "\fB\-p\fR, \fB\-\-port\fR \fIPORT\fR" for the example above. Everything after a
    // piece's first space counts as the value.
    for (const QString &piece : term.split(QStringLiteral(", "))) {
        const qsizetype space = piece.indexOf(QLatin1Char(' '));
        const QString name = space < 0 ? piece : piece.left(space);
        QString part = QStringLiteral("\\fB%1\\fR").arg(roffText(name));
        if (space >= 0)
            part += QStringLiteral(" \\fI%1\\fR").arg(roffText(piece.mid(space + 1)));
        parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

QStringList helpParagraphs(const QString &text)
{
    QStringList paragraphs;
    // Lines holding only white space count as blank, and several in a row make one break:
    // "a\nb\n\n\nc" gives "a b" and "c".
    static const QRegularExpression blankLine(QStringLiteral("\\n\\s*\\n"));
    for (const QString &block : text.split(blankLine, Qt::SkipEmptyParts)) {
        QStringList lines;
        for (const QString &line : block.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            lines << line.trimmed();
        if (!lines.isEmpty())
            paragraphs << lines.join(QLatin1Char(' '));
    }
    return paragraphs;
}
