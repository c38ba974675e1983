#pragma once

class QWidget;

// The program's names as the window system and the desktop see them. The display name is left
// unset on purpose: Qt appends it to every window title ("Error — DS24B33 Programmer"), and a
// message box's title must be exactly its caption. The main window names the program itself.
void setApplicationIdentity();

// Keeps a window's title bar empty (the progress window, the overwrite question). Qt never hands
// an empty title to the window system: it writes the program's name there instead. This writes
// the empty title to the native window whenever it is created or shown.
void keepTitleEmpty(QWidget *window);

// The platform part: writes an empty title to the window's native window, if it has one. On a
// platform without such a part it does nothing.
void clearNativeTitle(QWidget *window);
