// One test program for the simulator: the chip model, the gateway and the DEMO bench in process,
// then onewire-gateway-sim on a pseudo-terminal.

#include <QCoreApplication>

int runModelTests(int argc, char **argv);
int runGatewayTests(int argc, char **argv);
int runPtyTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    int failures = 0;
    failures += runModelTests(argc, argv);
    failures += runGatewayTests(argc, argv);
    failures += runPtyTests(argc, argv);
    return failures;
}
