// reminder.exe: the reminder's program body with the real effects of firing.
#include "ReminderBody.h"
#include "ReminderEffectsWin.h"
#include "classlib/WinApi.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // The one place that gives the program the real sound player, shell and
  // exit of Windows.
  reminder::TWindowsEffects effects;
  return reminder::RunReminderProgram(effects.Effects());
}
