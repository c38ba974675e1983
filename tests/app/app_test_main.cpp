// The window's tests: one executable, one QtTest class per concern.
#include "test_classes.h"

#include <QApplication>

// Declared by hand, so a name that differs from its definition shows up only when linking.
std::unique_ptr<QObject> makeShellTest();
std::unique_ptr<QObject> makeFilesTest();
std::unique_ptr<QObject> makeDeviceTest();
std::unique_ptr<QObject> makeKeyboardTest();
std::unique_ptr<QObject> makeEditTest();
std::unique_ptr<QObject> makeSettingsTest();
std::unique_ptr<QObject> makePacingTest();

int main(int argc, char *argv[])
{
    // Must come before the tests run: widgets need a live QApplication, and the factories are
    // passed uncalled.
    QApplication app(argc, argv);
    return runTestClasses(argc, argv,
                          {makeShellTest, makeFilesTest, makeDeviceTest, makeKeyboardTest,
                           makeEditTest, makeSettingsTest, makePacingTest});
}
