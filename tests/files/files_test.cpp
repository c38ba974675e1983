/*
 * Supplies main() for FilesTest, running it without a GUI application.
 */
#include "files_test.h"

#include <QTest>

QTEST_GUILESS_MAIN(FilesTest)
