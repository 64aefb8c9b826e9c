// birthday.exe: the birthday reminder's program body.
#include "BirthdayApp.h"

CBirthdayApp theApp;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  return AfxWinMain(instance, previous, commandLine, show);
}
