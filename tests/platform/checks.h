#pragma once

#include <cstdio>
#include <string>

// The platform test builds without Qt (it is cross-built for Windows and run under Wine), so it
// keeps its own small tally instead of QtTest: every check is counted, every failure printed
// with its case, and the last line says "N passed, N failed".
class Checks {
public:
    void expect(bool ok, const std::string &what)
    {
        if (ok) {
            ++m_passed;
            return;
        }
        ++m_failed;
        std::printf("FAIL: %s\n", what.c_str());
        std::fflush(stdout);
    }

    [[nodiscard]] int finish() const
    {
        std::printf("%d passed, %d failed\n", m_passed, m_failed);
        return m_failed == 0 ? 0 : 1;
    }

private:
    int m_passed = 0;
    int m_failed = 0;
};
