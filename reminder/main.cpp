// reminder.exe: the reminder's program body.
#include "HintShadow.h"
#include "ReminderMain.h"
#include "XPTheme.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  reminder::InitXPTheme();
  classlib::Application->Initialize();
  classlib::Application->ShowMainForm = false;
  classlib::Application->SetTitle(reminder::kReminderTitle);
  classlib::Application->HelpFile = "Reminder.hlp";
  reminder::InstallShadowedHints();
  reminder::TReminderMainForm* main = nullptr;
  classlib::Application->CreateForm(main);
  ShowWindow(classlib::Application->Handle(), SW_HIDE);
  classlib::Application->Run();
  return 0;
}
