#include "ReminderBody.h"

#include "HintShadow.h"
#include "ReminderMain.h"
#include "XPTheme.h"

namespace reminder {

int RunReminderProgram(const TReminderEffects& effects) {
  InitXPTheme();
  // Named before it is made: the application window takes its title with
  // it, instead of a change of title that the display hears of too.
  classlib::Application->SetTitle(kReminderTitle);
  classlib::Application->Initialize();
  classlib::Application->ShowMainForm = false;
  classlib::Application->HelpFile = "Reminder.hlp";
  InstallShadowedHints();
  ReminderStart().Effects = &effects;
  TReminderMainForm* main = nullptr;
  classlib::Application->CreateForm(main);
  ShowWindow(classlib::Application->Handle(), SW_HIDE);
  classlib::Application->Run();
  return 0;
}

}  // namespace reminder
