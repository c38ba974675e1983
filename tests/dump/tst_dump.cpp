// The dump model without widgets: its coordinates, its text and byte access, the keyboard logic,
// runs of bytes for the clipboard and the Edit menu, a dump as a byte target, find and the
// differences.
#include "test_classes.h"

#include <QCoreApplication>

std::unique_ptr<QObject> makeDumpLayoutTest();
std::unique_ptr<QObject> makeDumpTextTest();
std::unique_ptr<QObject> makeDumpKeysTest();
std::unique_ptr<QObject> makeDumpBytesTest();
std::unique_ptr<QObject> makeDumpByteTargetTest();
std::unique_ptr<QObject> makeDumpFindTest();

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    return runTestClasses(argc, argv,
                          {makeDumpLayoutTest, makeDumpTextTest, makeDumpKeysTest,
                           makeDumpBytesTest, makeDumpByteTargetTest, makeDumpFindTest});
}
