// What a fired reminder's program field asks for: a program with its
// parameters, or one of the keywords that make Windows exit.
#pragma once

#include <optional>
#include <string>

#include "ExitWin.h"

namespace reminder {

// Removes leading and trailing blanks (code 32 only; tabs stay).
std::string TrimBlanks(const std::string& text);

struct TCommandParts {
  std::string Program;
  std::string Parameters;
};

// Splits a reminder's command into the program and its parameters, which are
// handed to the shell apart: the text is never given to a command interpreter.
// A double-quoted program may hold blanks; an opening quote without its
// closing one leaves the whole command as the program.
TCommandParts SplitCommandLine(const std::string& command);

// The exit keywords, compared exactly (case matters: "shutdown" is a program).
struct TExitKeyword {
  const char* Keyword;
  TExitWinType ExitType;
  bool Immediate;      // the FORCE forms exit at once, unconditionally
  int CountdownKind;   // the countdown window's kind for the plain forms
};

std::optional<TExitKeyword> FindExitKeyword(const std::string& program);

}  // namespace reminder
