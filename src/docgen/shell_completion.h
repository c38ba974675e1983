#pragma once

#include <QString>
#include <QStringList>

// The words the completion offers as the value of an option with a fixed set of them
// ("--format ihex"); empty for an option whose value is free.
[[nodiscard]] QStringList cliOptionChoices(const QString &longName);

// The bash completion of ds24b33-cli, made from its option table: the commands, the options that
// apply to the command on the line, their values (a fixed set, the ports, files), and files for
// the commands that take one.
[[nodiscard]] QString cliBashCompletion();
