// The reminder's program body, shared by the program and its test build:
// they differ only in the effects of firing they give it.
#pragma once

#include "ReminderEffects.h"

namespace reminder {

// Runs the reminder with these effects until it ends; gives the exit code.
int RunReminderProgram(const TReminderEffects& effects);

}  // namespace reminder
