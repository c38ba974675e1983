#include "fixed_font.h"

#include <QStringList>

QFont fixedFont(int pointSize)
{
    QFont font;
    // Liberation Mono has the metrics of Courier New, so the grid looks the same on Linux.
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(pointSize);
    return font;
}
