// reminder.exe: the reminder's program body.
#include "HintShadow.h"
#include "ReminderEffectsWin.h"
#include "ReminderMain.h"
#include "XPTheme.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  reminder::InitXPTheme();
  classlib::Application->Initialize();
  classlib::Application->ShowMainForm = false;
  classlib::Application->SetTitle(reminder::kReminderTitle);
  classlib::Application->HelpFile = "Reminder.hlp";
  reminder::InstallShadowedHints();
  // The one place that gives the program the real sound player, shell and
  // exit of Windows.
  reminder::TWindowsEffects effects;
  const reminder::TReminderEffects real = effects.Effects();
  reminder::ReminderStart().Effects = &real;
  reminder::TReminderMainForm* main = nullptr;
  classlib::Application->CreateForm(main);
  ShowWindow(classlib::Application->Handle(), SW_HIDE);
  classlib::Application->Run();
  return 0;
}
