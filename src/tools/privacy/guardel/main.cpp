#include "ui/app.h"
int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) { return 0; }
