#pragma once

#include <QFont>

// The windows' two fonts: the form font (MS Sans Serif where it exists, a metric-compatible sans
// elsewhere) and the fixed-width font of the grid and the selected ROM (Courier New, or
// Liberation Mono with the same metrics).
[[nodiscard]] QFont formFont(int pointSize);
[[nodiscard]] QFont fixedFont(int pointSize);
