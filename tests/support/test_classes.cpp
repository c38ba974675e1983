/*
 * Builds, runs and destroys one test object at a time; a failure is remembered but does not stop
 * the classes after it.
 */
#include "test_classes.h"

#include <QTest>

int runTestClasses(int argc, char **argv, std::initializer_list<TestClassFactory> classes)
{
    bool allPassed = true;
    for (const TestClassFactory make : classes) {
        const std::unique_ptr<QObject> test = make();
        if (QTest::qExec(test.get(), argc, argv) != 0)
            allPassed = false;
    }
    return allPassed ? 0 : 1;
}
