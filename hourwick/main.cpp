// hourwick.exe: the time tracker's program body.
#include "UMain.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Named before it is made, the application window takes its title with it.
  classlib::Application->SetTitle("Hourwick");
  classlib::Application->Initialize();
  hourwick::TFMain* main = nullptr;
  classlib::Application->CreateForm(main);
  classlib::Application->Run();
  return 0;
}
