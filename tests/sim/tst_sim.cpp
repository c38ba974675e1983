// One test program for the simulator: the chip model, the gateway and the DEMO bench in process,
// then onewire-gateway-sim on a pseudo-terminal.
#include "test_classes.h"

#include <QCoreApplication>

std::unique_ptr<QObject> makeModelTest();
std::unique_ptr<QObject> makeGatewayTest();
std::unique_ptr<QObject> makePtyTest();
std::unique_ptr<QObject> makeTimingModelTest();

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    return runTestClasses(argc, argv,
                          {makeModelTest, makeGatewayTest, makeTimingModelTest, makePtyTest});
}
