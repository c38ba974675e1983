#include "window_options.h"

QString windowDescription()
{
    return QStringLiteral("Programs DS24B33 1-Wire EEPROMs through a UART-to-1-Wire gateway.");
}

QList<OptionHelp> windowOptionDescriptions()
{
    return {
        {{QStringLiteral("h"), QStringLiteral("help")}, {}, QStringLiteral("show this text")},
        {{QStringLiteral("v"), QStringLiteral("version")}, {}, QStringLiteral("show the version")},
        {{QStringLiteral("station")},
         QStringLiteral("FILE"),
         QStringLiteral("open the production station running, writing FILE into every chip put "
                        "on a probe; with the options of ds24b33-cli station (-p, --pace, "
                        "--retries, --serial..., --rom-at, --date-at, --crc16-at)")},
    };
}
