#pragma once

#include "fixed_font.h"

#include <QFont>

// The windows' two fonts: the form font (MS Sans Serif where it exists, a metric-compatible sans
// elsewhere) and the fixed-width font of the grid and the selected ROM, which comes with the dump
// view (fixed_font.h).
[[nodiscard]] QFont formFont(int pointSize);
