#pragma once

#include "connection_diagnosis.h"

#include <QList>
#include <QString>

// The window's words for the checks of Help ▸ Diagnose Connection, in the language in force:
// one line per check, and the fix for this system under a check that failed or warned.
struct DiagnosisLine {
    CheckVerdict verdict = CheckVerdict::NotRun;
    QString text;
    QString fix; // empty when nothing is to be done
};

[[nodiscard]] QList<DiagnosisLine> diagnosisLines(const ConnectionDiagnosis &diagnosis);
// The last line: whether the port could program a chip.
[[nodiscard]] QString diagnosisSummary(const ConnectionDiagnosis &diagnosis);
