// The device commands of the main window.
#include "Unit1.h"

void TForm1::Button1Click() {}
void TForm1::Button2Click() {}
void TForm1::Button5Click() {}
void TForm1::Button6Click() {}
void TForm1::Button7Click() {}
void TForm1::Button8Click() {}
void TForm1::Select1Click() {}
