// The one door through which the address book hands a target to the shell's
// "open": the program installs the real one, tests a recorder, and without
// one nothing is started. Windows only.
#pragma once

#include <functional>
#include <string>

namespace dialora {

// Opens `target` (one argument, never a command line) in the normal show
// mode; the result is the shell's, above 32 for success.
using TShellOpen = std::function<int(const std::string& target)>;

// Installs an opener and returns the one it replaces.
TShellOpen SetShellOpen(TShellOpen opener);
int ShellOpen(const std::string& target);
// The shell's own "open": what the program's main installs.
int SystemShellOpen(const std::string& target);

// Starts a program of ours with its parameters (built by the caller, every
// outside text in them quoted); the same door for the same reasons.
using TShellRun = std::function<int(const std::string& program, const std::string& parameters)>;
TShellRun SetShellRun(TShellRun runner);
int ShellRun(const std::string& program, const std::string& parameters);
int SystemShellRun(const std::string& program, const std::string& parameters);

}  // namespace dialora
