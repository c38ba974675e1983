/*
 * Holds the entry point of the test program, which passes the factories of the test classes to a
 * common runner, and the reply sequence of a page written without error.
 */
#include "onewire_tests.h"
#include "test_classes.h"

#include <QCoreApplication>

void queueGoodPage(ScriptedPort &script, int page, const QByteArray &data)
{
    script.queueReplies({0x5C, 0x3A, 0xFF});
    // Page 9 starts at 288, giving 0x20 and 0x01.
    script.queueReplies(
        {static_cast<std::uint8_t>(page * 32 % 256), static_cast<std::uint8_t>(page / 8), 0x1F});
    for (char byte : data)
        script.queueReplies({static_cast<std::uint8_t>(byte)});
    script.queueReplies({0xFF, 0xAA});
}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    return runTestClasses(argc, argv,
                          {makeCodesTest, makeScanTest, makeDataMemoryTest, makeScratchpadTest,
                           makeTransferFailureTest, makeSimulatedChipTest, makePaceTest,
                           makeFastPaceTest});
}
