#pragma once

#include <QString>

// The manual pages of the three programs, made from the tables and texts their --help shows.
// date: the release's (YYYY-MM-DD), version: the program's.
[[nodiscard]] QString cliManPage(const QString &date, const QString &version);
[[nodiscard]] QString simManPage(const QString &date, const QString &version);
[[nodiscard]] QString windowManPage(const QString &date, const QString &version);
