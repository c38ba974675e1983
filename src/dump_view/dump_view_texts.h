#pragma once

#include "translatable_text.h"

// The undo steps the dump view records by itself, for a keystroke; the Edit menu shows them
// ("Undo Typing"). The window's own texts, and the names of the steps it records, are in its
// messages.
namespace messages {

inline constexpr TranslatableText EditTyping{QT_TRANSLATE_NOOP("messages", "Typing")};
inline constexpr TranslatableText EditErase{QT_TRANSLATE_NOOP("messages", "Erase")};

} // namespace messages
