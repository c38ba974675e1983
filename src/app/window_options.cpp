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
                        "--retries, --serial..., --rom-at, --date-at, --crc16-at and the four "
                        "below); a second --station NAME names the station in its records "
                        "(default the host name and the port)")},
        {{QStringLiteral("db")},
         QStringLiteral("DATABASE"),
         QStringLiteral("with --station: keep the serial numbers and every chip's record in "
                        "DATABASE, a file (SQLite) or postgresql://user@host[:port]/dbname (the "
                        "password from PGPASSWORD or ~/.pgpass, never from the window's "
                        "settings)")},
        {{QStringLiteral("log")},
         QStringLiteral("FILE"),
         QStringLiteral("with --station: append one JSON line per chip to FILE")},
        {{QStringLiteral("operator")},
         QStringLiteral("NAME"),
         QStringLiteral("with --station: the operator in the records, then not asked")},
        {{QStringLiteral("lot")},
         QStringLiteral("NAME"),
         QStringLiteral("with --station: the lot in the records, then not asked")},
    };
}
