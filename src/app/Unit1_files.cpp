// The file commands of the main window.
#include "Unit1.h"

void TForm1::Open1Click() {}
void TForm1::Save1Click() {}
void TForm1::Saveas1Click() {}
