// ds24b33-docgen: writes the manual pages, the shell completion and the option tables of the
// manual from the tools' own option tables, so that none of them can say other than --help.
// Built and run by CMake; not installed.
//
//   ds24b33-docgen man-cli|man-sim|man-window|completion OUTPUT DATE VERSION
//   ds24b33-docgen chapter CHAPTER.md [--check]   the generated parts of a chapter of the manual

#include "option_markdown.h"
#include "shell_completion.h"
#include "tool_pages.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "ds24b33-docgen: %s\n", qPrintable(message));
    return 1;
}

int writeFile(const QString &path, const QString &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return 0;
}

// Brings a chapter's generated parts up to date, or (check) says whether they are.
int updateChapter(const QString &path, bool check)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    const QString old = QString::fromUtf8(file.readAll());
    QString text = withGeneratedPart(old, QStringLiteral("cli-options"), cliOptionMarkdown());
    text = withGeneratedPart(text, QStringLiteral("sim-options"), simOptionMarkdown());
    if (text == old)
        return 0;
    if (check)
        return fail(QStringLiteral("%1 is not up to date with the option tables: run cmake "
                                   "--build BUILD --target update_docs")
                        .arg(path));
    return writeFile(path, text);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("chapter"))
        return updateChapter(args[2], args.size() > 3 && args[3] == QLatin1String("--check"));
    if (args.size() != 5)
        return fail(QStringLiteral("usage: ds24b33-docgen man-cli|man-sim|man-window|completion "
                                   "OUTPUT DATE VERSION, or chapter FILE.md [--check]"));
    const QString &what = args[1];
    const QString &date = args[3];
    const QString &version = args[4];
    if (what == QLatin1String("man-cli"))
        return writeFile(args[2], cliManPage(date, version));
    if (what == QLatin1String("man-sim"))
        return writeFile(args[2], simManPage(date, version));
    if (what == QLatin1String("man-window"))
        return writeFile(args[2], windowManPage(date, version));
    if (what == QLatin1String("completion"))
        return writeFile(args[2], cliBashCompletion());
    return fail(QStringLiteral("unknown output \"%1\"").arg(what));
}
