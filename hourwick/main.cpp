// hourwick.exe: the time tracker's program body.
#include "UMain.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  classlib::Application->Initialize();
  classlib::Application->SetTitle("Hourwick");
  hourwick::TFMain* main = nullptr;
  classlib::Application->CreateForm(main);
  classlib::Application->Run();
  return 0;
}
