#pragma once

#include <QString>

// The option tables as the manual shows them, in Markdown, made from the same tables as --help.
[[nodiscard]] QString cliOptionMarkdown();
[[nodiscard]] QString simOptionMarkdown();

// A chapter of the manual with the text between its markers
//   <!-- generated: NAME -->  ...  <!-- end of generated: NAME -->
// replaced by content; the chapter unchanged when it has no such markers.
[[nodiscard]] QString withGeneratedPart(const QString &chapter, const QString &name,
                                        const QString &content);
