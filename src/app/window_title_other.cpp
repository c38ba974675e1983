// Platforms without a part of their own (macOS shows the title as it is given).
#include "window_title.h"

void clearNativeTitle(QWidget *)
{ }
