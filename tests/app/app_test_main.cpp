// The window's tests: one executable, one QtTest class per concern.
#include <QApplication>

int runShellTests(int argc, char *argv[]);
int runFileTests(int argc, char *argv[]);
int runDeviceTests(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int failures = 0;
    failures += runShellTests(argc, argv);
    failures += runFileTests(argc, argv);
    failures += runDeviceTests(argc, argv);
    return failures;
}
