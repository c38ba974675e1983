// The dump view widget: drawing, keys, pointer and accessibility, and its undo history.
#include "test_classes.h"

#include <QApplication>

std::unique_ptr<QObject> makeDumpViewTest();
std::unique_ptr<QObject> makeDumpUndoTest();

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    return runTestClasses(argc, argv, {makeDumpViewTest, makeDumpUndoTest});
}
