// Windows: the title bar shows the window text. Qt sets the program's name there when the title
// is empty.
#include "window_title.h"

#include <QWidget>

#include <windows.h>

void clearNativeTitle(QWidget *window)
{
    if (!window->testAttribute(Qt::WA_WState_Created))
        return;
    SetWindowTextW(reinterpret_cast<HWND>(window->winId()), L"");
}
