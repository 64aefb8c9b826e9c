#include "LanguageText.h"

#include <cctype>

namespace hourwick {

std::vector<std::string> LanguageModuleNames(std::string_view programPath, std::string_view abbreviation) {
  const std::size_t dot = programPath.find_last_of('.');
  const std::size_t slash = programPath.find_last_of("\\/:");
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash) || abbreviation.empty())
    return {};
  const std::string stem(programPath.substr(0, dot + 1));
  std::vector<std::string> names{stem + std::string(abbreviation)};
  if (abbreviation.size() > 2) names.push_back(stem + std::string(abbreviation.substr(0, 2)));
  return names;
}

std::string FormatDirectives(std::string_view f) {
  std::string kinds;
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%') continue;
    if (++i >= f.size()) return "?";
    if (f[i] == '%') continue;
    // Flags, width and precision; an explicit index reorders the arguments.
    for (; i < f.size(); ++i) {
      const char c = f[i];
      if (c == '*') {
        kinds += '*';
      } else if (c == ':') {
        return "?";
      } else if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.')) {
        break;
      }
    }
    if (i >= f.size()) return "?";
    switch (std::tolower(static_cast<unsigned char>(f[i]))) {
      case 'd': case 'u': case 'x': kinds += 'i'; break;
      case 'e': case 'f': case 'g': case 'n': case 'm': kinds += 'f'; break;
      case 's': kinds += 's'; break;
      case 'p': kinds += 'p'; break;
      default: return "?";
    }
  }
  return kinds;
}

std::string AcceptedText(const std::string& moduleText, const std::string& builtIn) {
  const std::string theirs = FormatDirectives(moduleText);
  return theirs != "?" && theirs == FormatDirectives(builtIn) ? moduleText : builtIn;
}

}  // namespace hourwick
