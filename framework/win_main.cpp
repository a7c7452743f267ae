// WinMain of every program built on the framework: the platform's entry hands over to AfxWinMain.
#include "framework/app.h"
#include "win16/entry/program.h"

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
