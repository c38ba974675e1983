#pragma once

#include <QString>

// The undo steps the dump view records by itself, for a keystroke; the Edit menu shows them
// ("Undo Typing"). The window's own texts, and the names of the steps it records, are in its
// messages.
namespace messages {

inline const QString EditTyping = QStringLiteral("Typing");
inline const QString EditErase = QStringLiteral("Erase");

} // namespace messages
