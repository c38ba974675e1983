#pragma once

#include <QFont>

// The fixed-width font of the dump grid, the selected ROM and the ROM list: Courier New, or
// Liberation Mono with the same metrics.
[[nodiscard]] QFont fixedFont(int pointSize);
