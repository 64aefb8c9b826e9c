#include "ReminderProgram.h"

namespace reminder {

std::string TrimBlanks(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

TCommandParts SplitCommandLine(const std::string& command) {
  TCommandParts parts{command, std::string()};
  std::size_t quote = command.find('"');
  if (quote == std::string::npos) {
    std::size_t blank = command.find(' ');
    if (blank != std::string::npos) {
      parts.Program = TrimBlanks(command.substr(0, blank));
      parts.Parameters = TrimBlanks(command.substr(blank + 1));
    }
    return parts;
  }
  std::string rest = command.substr(quote + 1);
  std::size_t closing = rest.find('"');
  if (closing != std::string::npos) {
    parts.Program = TrimBlanks(rest.substr(0, closing));
    parts.Parameters = TrimBlanks(rest.substr(closing + 1));
  }
  return parts;
}

namespace {
const TExitKeyword kExitKeywords[] = {
    {"SHUTDOWN", TExitWinType::ewPowerOff, false, 0},
    {"FORCESHUTDOWN", TExitWinType::ewPowerOff, true, 0},
    {"REBOOT", TExitWinType::ewReboot, false, 1},
    {"FORCEREBOOT", TExitWinType::ewReboot, true, 1},
    {"LOGOFF", TExitWinType::ewLogoff, false, 2},
    {"FORCELOGOFF", TExitWinType::ewLogoff, true, 2},
};
}  // namespace

std::optional<TExitKeyword> FindExitKeyword(const std::string& program) {
  for (const TExitKeyword& k : kExitKeywords)
    if (program == k.Keyword) return k;
  return std::nullopt;
}

}  // namespace reminder
