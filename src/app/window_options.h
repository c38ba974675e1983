#pragma once

#include "help_text.h"

#include <QList>
#include <QString>

// The window's own command line: what --help says of the program, and its options in the order
// of --help (Qt's own, such as -platform and -style, come on top). The manual page is made from
// the same table.
[[nodiscard]] QString windowDescription();
[[nodiscard]] QList<OptionHelp> windowOptionDescriptions();
