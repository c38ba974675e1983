// The window's tests: one executable, one QtTest class per concern.
#include "test_classes.h"

#include <QApplication>

// Each factory is defined in the source file of its test class. Those classes can sit in unnamed
// namespaces, as BenchToolsTest does, so this function is all the linker sees of them.
std::unique_ptr<QObject> makeShellTest();
std::unique_ptr<QObject> makeFileCommandsTest();
std::unique_ptr<QObject> makeDeviceCommandsTest();
std::unique_ptr<QObject> makeKeyboardTest();
std::unique_ptr<QObject> makeEditCommandsTest();
std::unique_ptr<QObject> makeSettingsTest();
std::unique_ptr<QObject> makePacingTest();
std::unique_ptr<QObject> makeLanguageTest();
std::unique_ptr<QObject> makeStructureTest();
std::unique_ptr<QObject> makeBenchToolsTest();
std::unique_ptr<QObject> makeBenchWindowTest();
std::unique_ptr<QObject> makeProgressTest();

int main(int argc, char *argv[])
{
    // Widgets need the application object first, so the factories are passed on uncalled. A new
    // test class must be added to this list as well as declared above, or it does not run.
    QApplication app(argc, argv);
    return runTestClasses(argc, argv,
                          {makeShellTest, makeFileCommandsTest, makeDeviceCommandsTest,
                           makeKeyboardTest, makeEditCommandsTest, makeSettingsTest, makePacingTest,
                           makeLanguageTest, makeStructureTest, makeBenchToolsTest,
                           makeBenchWindowTest, makeProgressTest});
}
