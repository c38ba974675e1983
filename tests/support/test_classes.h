#pragma once

#include <QObject>

#include <initializer_list>
#include <memory>

// Makes one QtTest class of an executable that holds several.
using TestClassFactory = std::unique_ptr<QObject> (*)();

// The factory of a class the main file can see.
template <typename TestClass> [[nodiscard]] std::unique_ptr<QObject> makeTestClass()
{
    return std::make_unique<TestClass>();
}

// Runs the classes one after another with the command line's QtTest options and returns 0 only
// when every one of them passed. (QTest::qExec returns the number of failed functions, and an
// exit status keeps only its low 8 bits: a sum of several results could read as success.)
[[nodiscard]] int runTestClasses(int argc, char **argv,
                                 std::initializer_list<TestClassFactory> classes);
