#pragma once

#include "data_file_result.h"

#include <QtGlobal>

// Turns "done of total" into the progress bar's 0..100 and passes it on only when it changes:
// a multi-megabyte HEX file has a million records, and the bar cannot show more than 101 steps.
class ProgressMeter {
public:
    explicit ProgressMeter(const ProgressCallback &callback)
        : m_callback(callback)
    { }

    void report(qint64 done, qint64 total)
    {
        if (!m_callback || total <= 0)
            return;
        const int percent = static_cast<int>(done * 100 / total);
        if (percent == m_last)
            return;
        m_last = percent;
        m_callback(percent);
    }

private:
    const ProgressCallback &m_callback;
    int m_last = -1;
};
